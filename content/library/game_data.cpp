// Finding the game's data folder and reading everything in it once at the start.
#include "content/library/game_data.hpp"

#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "content/cars/car_file.hpp"
#include "content/courses/course_reader.hpp"
#include "content/pictures/icon_file.hpp"
#include "content/screens/screen_builder.hpp"
#include "platform/engine/core/log.hpp"

namespace content {

namespace {

// Works out where each data folder lies and tests at the start that the game's files can be used.
// A folder's own variable comes first, then the share variable, then a path derived from the
// executable; an unset or empty variable falls through to the next choice. Nothing is cached here,
// so each call reads the environment again. check_game_data returns the first problem as text,
// while DataFaults gathers those met later.
std::filesystem::path from_variable(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? std::filesystem::path(value) : std::filesystem::path();
}

// Where a folder came from, for messages: the player (or packager) must know what to fix.
std::string origin(const char* part_variable) {
    // Tests the variables in the order the folder functions use them, so the message names the one
    // that took effect.
    if (!from_variable(part_variable).empty()) return std::string(" (set by ") + part_variable + ")";
    if (!from_variable(kShareDirVariable).empty()) return std::string(" (set by ") + kShareDirVariable + ")";
    return " (the game looks in ../share/drift-garage beside the folder it runs from; " +
           std::string(kShareDirVariable) + " names another)";
}

// Why a folder of data cannot be read, or empty.
std::string folder_problem(const std::filesystem::path& folder, const char* what, const char* part_variable) {
    std::error_code ec;
    // With an error_code a failed lookup does not throw; it shows in the status and becomes a
    // message below.
    const auto status = std::filesystem::status(folder, ec);
    std::string problem;
    // The first problem that holds is reported. Read permission is needed to list the folder, and
    // execute permission to open the files in it.
    if (!std::filesystem::exists(status))
        problem = "is missing";
    else if (!std::filesystem::is_directory(status))
        problem = "is not a folder";
    else if (::access(folder.c_str(), R_OK | X_OK) != 0)
        problem = "cannot be read";
    if (problem.empty()) return {};
    return std::string("the ") + what + " folder " + folder.string() + " " + problem + origin(part_variable);
}

}  // namespace

std::filesystem::path executable_file() {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : self;
}

std::filesystem::path game_data_folder() {
    if (auto dir = from_variable(kShareDirVariable); !dir.empty()) return dir;
#ifdef __EMSCRIPTEN__
    // The page's files are packed into the browser's file system at this folder (cmake/web.cmake).
    return "/share/drift-garage";
#endif
    const std::filesystem::path self = executable_file();
    // Without /proc the game's folder is unknown; the current folder's share/ is the last guess.
    if (self.empty()) return std::filesystem::path("share") / "drift-garage";
    // Goes up twice, once for the file name and once for its folder: /usr/bin/drift_garage gives
    // /usr, then /usr/share/drift-garage.
    return (self.parent_path().parent_path() / "share" / "drift-garage").lexically_normal();
}

std::filesystem::path game_course_folder() {
    // The variable names the courses folder itself, so nothing is appended: /data here means
    // /data, while /data as the share folder means /data/courses.
    if (auto dir = from_variable(kCourseDirVariable); !dir.empty()) return dir;
    return game_data_folder() / "courses";
}

std::filesystem::path game_car_folder() {
    if (auto dir = from_variable(kCarDirVariable); !dir.empty()) return dir;
    return game_data_folder() / "cars";
}

std::filesystem::path game_picture_folder() {
    return game_data_folder() / "pictures";
}

std::filesystem::path game_screen_folder() {
    if (auto dir = from_variable(kScreenDirVariable); !dir.empty()) return dir;
    return game_data_folder() / "screens";
}

std::string check_game_data() {
    // Folders come before files, so a wrong location is reported with the variable that set it and
    // not as a failure to read the first course.
    if (std::string p = folder_problem(game_course_folder(), "courses", kCourseDirVariable); !p.empty()) return p;
    if (std::string p = folder_problem(game_car_folder(), "cars", kCarDirVariable); !p.empty()) return p;
    if (std::string p = folder_problem(game_screen_folder(), "screens", kScreenDirVariable); !p.empty()) return p;
    try {
        // The loaded courses are dropped; loading is the test. Only CourseError becomes text here,
        // and other exceptions go on to the caller.
        for (int level = 1; level <= 10; ++level) load_course(game_course_folder(), course_id(level));
    } catch (const CourseError& e) {
        return std::string("a course cannot be used: ") + e.what() + " (in " + game_course_folder().string() + ")";
    }
    try {
        shipped_car(1);
        shipped_car(2);
        shipped_shop();
    } catch (const CarFileError& e) {
        return std::string("a car file cannot be used: ") + e.what() + " (in " + game_car_folder().string() + ")";
    }
    try {
        load_icon_file(game_picture_folder());
    } catch (const IconFileError& e) {
        return std::string("the icon file cannot be used: ") + e.what() + " (in " + game_picture_folder().string() +
               ")";
    }
    try {
        check_screen_files(game_screen_folder());
    } catch (const ScreenError& e) {
        return std::string("a screen file cannot be used: ") + e.what() + " (in " + game_screen_folder().string() + ")";
    }
    return {};
}

void DataFaults::note(const std::string& fault) {
    engine::debug_log().line("Data error: " + fault);
    // Kept in the order noted, repeats included. There is no lock, so calls from several threads
    // must not overlap.
    faults_.push_back(fault);
}

}  // namespace content
