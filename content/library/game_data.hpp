#pragma once
// Where the game's own data files are, whether they can be read, and the faults found in them while
// the game runs.
//
// The layout, installed and in the build tree alike:
//   <prefix>/bin/drift_garage              the game (any executable one folder below <prefix>)
//   <prefix>/share/drift-garage/courses/   level_01.toml ... level_10.toml
//   <prefix>/share/drift-garage/cars/      car_1.toml, car_2.toml, shop.toml
//   <prefix>/share/drift-garage/pictures/  icons.toml
//   <prefix>/share/drift-garage/screens/   palette.toml, menu.toml, level.toml (content/screens/screen_file.hpp)
// The game finds the folder from its own executable: "../share/drift-garage" beside the folder the
// executable is in. An installed copy has it there (/usr/bin and /usr/share/drift-garage); the build
// tree makes build/share/drift-garage, whose folders link to content/courses/data, content/cars/data
// and content/pictures/data, so build/app/drift_garage and build/tests/unit_tests find the source tree's files.
// DRIFT_GARAGE_SHARE_DIR names the folder instead (a copy unpacked somewhere else, tests), and
// DRIFT_GARAGE_COURSE_DIR, DRIFT_GARAGE_CAR_DIR and DRIFT_GARAGE_SCREEN_DIR name its courses, cars or
// screens folder alone.

#include <filesystem>
#include <string>
#include <vector>

namespace content {

inline constexpr const char* kShareDirVariable = "DRIFT_GARAGE_SHARE_DIR";
inline constexpr const char* kCourseDirVariable = "DRIFT_GARAGE_COURSE_DIR";
inline constexpr const char* kCarDirVariable = "DRIFT_GARAGE_CAR_DIR";
inline constexpr const char* kScreenDirVariable = "DRIFT_GARAGE_SCREEN_DIR";

// The running program's own file (from /proc/self/exe), or empty when the system does not say.
std::filesystem::path executable_file();
// The game's data folder: $DRIFT_GARAGE_SHARE_DIR, else ../share/drift-garage from the executable's folder.
std::filesystem::path game_data_folder();
// Its courses, cars and screens folders (each overridden by its own variable).
std::filesystem::path game_course_folder();
std::filesystem::path game_car_folder();
std::filesystem::path game_screen_folder();
// Its pictures folder (the icon file).
std::filesystem::path game_picture_folder();

// Reads every data file the game needs (the ten courses, both cars, the shop, the icons, the screens and their
// palette) and checks it as the game will use it (a screen's names are checked when it is built). Empty when all is well, else what is wrong, naming the file (and the line, for a fault in
// one) and where the game looked: said before any scene is built, so a game that cannot read its own data
// stops at once instead of showing a course that cannot be driven.
std::string check_game_data();

// Data faults met while the game runs (a course file changed or removed since the start): a world service
// the app reads to end a headless run and to exit with an error.
class DataFaults {
public:
    // Logs "Data error: <fault>" and keeps it.
    void note(const std::string& fault);
    const std::vector<std::string>& faults() const { return faults_; }
    bool any() const { return !faults_.empty(); }

private:
    std::vector<std::string> faults_;
};

}  // namespace content
