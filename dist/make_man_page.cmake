# Writes the game's manual page from its own --help, so the page lists exactly the options the game
# takes. cmake -DGAME=<binary> -DOUT=<file.6> -DVERSION=<x.y.z> -DPRODUCT=<name> -P make_man_page.cmake
execute_process(COMMAND ${GAME} --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${GAME} --help failed (${status})")
endif()
string(REPLACE "\\" "\\\\" help "${help}")
string(REPLACE "-" "\\-" help "${help}")
string(REGEX REPLACE "\n$" "" help "${help}")
# Semicolons in the text would split CMake's list of lines; they come back as the list is read.
string(REPLACE ";" "<semicolon>" help "${help}")
string(REPLACE "\n" ";" lines "${help}")
set(options "")
set(tail "")
set(in_tail OFF)
foreach(line IN LISTS lines)
  string(REPLACE "<semicolon>" ";" line "${line}")
  if(line MATCHES "^Usage:")
    continue()
  elseif(line MATCHES "^  \\\\-\\\\-")
    # "  --flag ARG     text": the flag and its argument, then the text.
    string(REGEX REPLACE "^  ([^ ]+( [A-Z][A-Za-z]*)?) +(.*)$" "\\1" flag "${line}")
    string(REGEX REPLACE "^  ([^ ]+( [A-Z][A-Za-z]*)?) +(.*)$" "\\3" text "${line}")
    string(REGEX REPLACE "^(\\\\-\\\\-[^ ]+) (.+)$" "\\\\fB\\1\\\\fR \\\\fI\\2\\\\fR" flag "${flag}")
    if(NOT flag MATCHES "fB")
      set(flag "\\fB${flag}\\fR")
    endif()
    string(APPEND options ".TP\n${flag}\n${text}\n")
  elseif(line MATCHES "^ +")
    string(STRIP "${line}" text)
    string(APPEND options "${text}\n")
  elseif(line STREQUAL "")
    set(in_tail ON)
  elseif(in_tail)
    string(APPEND tail "${line}\n")
  endif()
endforeach()
string(TIMESTAMP today "%Y-%m-%d" UTC)
file(WRITE ${OUT} ".TH DRIFT\\-GARAGE 6 \"${today}\" \"${PRODUCT} ${VERSION}\" \"Games\"
.SH NAME
drift\\-garage \\- a car game: drive, drift and tune two cars through ten obstacle courses
.SH SYNOPSIS
.B drift\\-garage
[\\fIoptions\\fR]
.SH DESCRIPTION
A single\\-player car game. Two cars wait in a garage, where coins buy engine, top\\-speed and brake
steps, paint, rims, stickers, a drive type, driving aids and nitro; then the chosen car drives
through ten courses with moving obstacles, diamonds, checkpoints and a goal pad.
.PP
Keys: arrows or W A S D drive and steer, Space is the handbrake, Shift the nitro, C the camera,
R back to the last checkpoint, F lifts the car upright, H the horn, M switches simulator and drift
handling, Escape goes back and pauses, F11 toggles fullscreen and F3 the frame counter.
.SH OPTIONS
${options}.SH EXIT STATUS
${tail}.SH FILES
.TP
.I ~/.local/share/Drift Garage/
the saved game (preferences.db) and the log (game.log), unless \\fB\\-\\-data\\-dir\\fR says otherwise
.TP
.I /usr/share/drift\\-garage/
the courses, cars, icons, screens and palette the game reads (most reloaded as they change with \\fB\\-\\-watch\\fR)
.SH COPYRIGHT
The game is under the MIT licence; the libraries and the typeface it uses are listed with their
licences in /usr/share/doc/drift\\-garage/THIRD_PARTY.
")
