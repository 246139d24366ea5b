# What `cmake --install` puts where (GNU layout under the prefix): the game as bin/drift-garage, its
# courses, cars and icons in share/drift-garage/, the menu entry, the icon at every size, the software
# centre's metainfo, the manual page, and the licence with the third-party notices. The Debian
# package is made from the same rules (cmake/package.cmake).
include(GNUInstallDirs)

set(GAME_INSTALL_NAME drift-garage)
set(GAME_DATA_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/${GAME_INSTALL_NAME})
set(GAME_ICON_SIZES 16 22 24 32 48 64 128 256 512)
set(dist ${PROJECT_SOURCE_DIR}/dist)
set(out ${CMAKE_BINARY_DIR}/dist)

# The executable keeps its build name in the build tree (the tests and scripts start it there); only
# the installed copy is called drift-garage, as desktop programs are.
install(PROGRAMS $<TARGET_FILE:drift_garage> DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME ${GAME_INSTALL_NAME})
# A renamed program is not a target's install, so `cmake --install --strip` and the package's stripping
# pass it by: the installed copy is stripped here, or a build with debug information ships it all.
if(CMAKE_STRIP)
  install(CODE "if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\"
      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${GAME_INSTALL_NAME}\")
  endif()")
endif()

# The data the game reads at run time, in the same folders as in the source tree's content.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/content/courses/data/ DESTINATION ${GAME_DATA_INSTALL_DIR}/courses
        FILES_MATCHING PATTERN "*.toml")
install(DIRECTORY ${PROJECT_SOURCE_DIR}/content/cars/data/ DESTINATION ${GAME_DATA_INSTALL_DIR}/cars
        FILES_MATCHING PATTERN "*.toml")
install(DIRECTORY ${PROJECT_SOURCE_DIR}/content/pictures/data/ DESTINATION ${GAME_DATA_INSTALL_DIR}/pictures
        FILES_MATCHING PATTERN "*.toml")
install(DIRECTORY ${PROJECT_SOURCE_DIR}/content/screens/data/ DESTINATION ${GAME_DATA_INSTALL_DIR}/screens
        FILES_MATCHING PATTERN "*.toml")

# The menu entry and the metainfo, named after the application's identifier.
configure_file(${dist}/drift-garage.desktop.in ${out}/${GAME_APP_IDENTIFIER}.desktop @ONLY)
configure_file(${dist}/drift-garage.metainfo.xml.in ${out}/${GAME_APP_IDENTIFIER}.metainfo.xml @ONLY)
install(FILES ${out}/${GAME_APP_IDENTIFIER}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${out}/${GAME_APP_IDENTIFIER}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icon, painted by the game's own painter at each size the desktop asks for.
pkg_check_modules(ICON_ZLIB REQUIRED IMPORTED_TARGET zlib)
add_executable(paint_icons ${dist}/paint_icons.cpp)
target_link_libraries(paint_icons PRIVATE content PkgConfig::ICON_ZLIB game_warnings)
set(icon_files)
foreach(size IN LISTS GAME_ICON_SIZES)
  list(APPEND icon_files ${out}/icons/${size}x${size}/apps/${GAME_APP_IDENTIFIER}.png)
endforeach()
add_custom_command(OUTPUT ${icon_files}
  COMMAND paint_icons ${out}/icons ${GAME_APP_IDENTIFIER} ${GAME_ICON_SIZES}
  DEPENDS paint_icons
  COMMENT "Painting the game's icon at ${GAME_ICON_SIZES} pixels")

# Painted with the game, so an install after building only the game finds them.
add_custom_target(game_icons DEPENDS ${icon_files})
add_dependencies(drift_garage game_icons)
install(DIRECTORY ${out}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)

# The manual page, written at install time from the game's own --help (so it needs the game built,
# which installing needs anyway).
install(CODE "execute_process(COMMAND \"${CMAKE_COMMAND}\" -DGAME=$<TARGET_FILE:drift_garage>
  -DOUT=${out}/${GAME_INSTALL_NAME}.6 -DVERSION=${PROJECT_VERSION} \"-DPRODUCT=${GAME_PRODUCT_NAME}\"
  -P ${dist}/make_man_page.cmake COMMAND_ERROR_IS_FATAL ANY)")
install(FILES ${out}/${GAME_INSTALL_NAME}.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/THIRD_PARTY ${PROJECT_SOURCE_DIR}/README.md
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${GAME_INSTALL_NAME})

if(BUILD_TESTING)
  # Installs into a fresh prefix and runs the desktop's validators on what it put there.
  add_test(NAME install.DesktopFilesInstallAndValidate
           COMMAND ${PROJECT_SOURCE_DIR}/tests/dist/install_test.sh ${CMAKE_BINARY_DIR} ${GAME_APP_IDENTIFIER})
  set_tests_properties(install.DesktopFilesInstallAndValidate PROPERTIES LABELS install)
endif()
