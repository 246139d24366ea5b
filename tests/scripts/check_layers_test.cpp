// The layering check (scripts/check_layers.sh) on a small tree of its own: a clean tree passes, and
// each include against the layering, planted in a fresh copy, fails the check naming its file and
// line: between the layers, between the engine's folders, and of a library outside its part,
// written in angle brackets or quotes.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// One file per part of the tree, each including what it may.
const std::pair<const char*, const char*> kCleanTree[] = {
    {"platform/engine/core/world.hpp", "#pragma once\n#include <vector>\n"},
    {"platform/engine/core/world.cpp", "#include \"platform/engine/core/world.hpp\"\n"},
    // The engine's folders, each on the ones below it.
    {"platform/engine/render/mesh.hpp", "#pragma once\n#include \"platform/engine/core/world.hpp\"\n"},
    {"platform/engine/input/input.hpp", "#pragma once\n#include \"platform/engine/core/world.hpp\"\n"},
    {"platform/engine/audio/mixer.hpp", "#pragma once\n#include \"platform/engine/core/world.hpp\"\n"},
    {"platform/engine/ui/button.hpp",
     "#pragma once\n#include \"platform/engine/input/input.hpp\"\n#include \"../render/mesh.hpp\"\n"},
    {"platform/engine/scene/loader.hpp", "#pragma once\n#include \"platform/engine/ui/button.hpp\"\n"},
    {"platform/engine/prefs/store.cpp", "#include <sqlite3.h>\n#include \"platform/engine/core/world.hpp\"\n"},
    {"platform/engine/world/world_parts.cpp",
     "#include \"platform/engine/audio/mixer.hpp\"\n#include \"platform/engine/scene/loader.hpp\"\n"},
    {"tests/platform/engine/prefs/store_test.cpp", "#include <sqlite3.h>\n#include \"support/world.hpp\"\n"},
    {"platform/engine/physics/body.cpp",
     "#include <btBulletDynamicsCommon.h>\n#include \"platform/engine/core/world.hpp\"\n"},
    {"platform/vehicle/car.cpp", "#include \"platform/engine/physics/body.hpp\"\n"},
    {"platform/tween/tween.cpp", "#include \"platform/engine/core/world.hpp\"\n"},
    {"platform/drivers/sdl/window.hpp", "#pragma once\n"},
    {"platform/drivers/sdl/window.cpp", "#include <SDL.h>\n#include \"platform/drivers/sdl/window.hpp\"\n"},
    {"platform/drivers/gl/renderer.cpp", "#include <epoxy/gl.h>\n#include \"platform/engine/core/world.hpp\"\n"},
    {"platform/drivers/openal/sound.cpp", "#include <AL/al.h>\n#include <AL/alc.h>\n"},
    {"game/level/goal.hpp", "#pragma once\n#include \"platform/vehicle/car.hpp\"\n"},
    {"content/scenes/level.hpp", "#pragma once\n#include \"game/level/goal.hpp\"\n"},
    {"app/main.cpp", "#include \"content/scenes/level.hpp\"\n#include \"platform/drivers/sdl/window.hpp\"\n"},
    {"fuzz/level_fuzz.cpp", "#include \"content/scenes/level.hpp\"\n#include \"game/level/goal.hpp\"\n"},
    {"tests/support/world.hpp", "#pragma once\n#include \"platform/vehicle/car.hpp\"\n"},
    {"tests/platform/vehicle/car_test.cpp", "#include \"support/world.hpp\"\n"},
    {"tests/platform/drivers/window_test.cpp", "#include <SDL.h>\n#include \"platform/drivers/sdl/window.hpp\"\n"},
    {"tests/content/level_test.cpp", "#include \"content/scenes/level.hpp\"\n"},
};

struct Planted {
    const char* file;
    const char* include;
};

// Shown in test names and failures as the file and what it includes.
void PrintTo(const Planted& p, std::ostream* os) {
    *os << p.file << " <- " << p.include;
}

std::string case_name(const ::testing::TestParamInfo<Planted>& info) {
    std::string name = std::to_string(info.index) + "_" + info.param.file + "_" + info.param.include;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

class CheckLayersTest : public ::testing::TestWithParam<Planted> {
protected:
    void SetUp() override {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : name)
            if (c == '/') c = '_';
        tree_ = fs::temp_directory_path() / ("check_layers_" + std::to_string(getpid()) + "_" + name);
        fs::remove_all(tree_);
        for (const auto& [path, text] : kCleanTree) write(path, text);
    }
    void TearDown() override { fs::remove_all(tree_); }

    void write(const std::string& path, const std::string& text, bool append = false) {
        fs::path p = tree_ / path;
        fs::create_directories(p.parent_path());
        std::ofstream(p, append ? std::ios::app : std::ios::trunc) << text;
    }
    // Runs the check on the tree; returns its exit code, with what it printed in `output`.
    int check(std::string& output) {
        fs::path out = tree_ / "check.out";
        std::string cmd = std::string(GAME_SOURCE_DIR) + "/scripts/check_layers.sh '" + tree_.string() + "' > '" +
                          out.string() + "' 2>&1";
        int status = std::system(cmd.c_str());
        std::ifstream in(out);
        std::stringstream s;
        s << in.rdbuf();
        output = s.str();
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path tree_;
};

TEST_F(CheckLayersTest, ACleanTreePasses) {
    std::string out;
    EXPECT_EQ(check(out), 0) << out;
    EXPECT_NE(out.find("the includes follow the layering"), std::string::npos) << out;
}

TEST_P(CheckLayersTest, APlantedIncludeFailsTheCheckAtItsLine) {
    const Planted& p = GetParam();
    std::string before;
    ASSERT_EQ(check(before), 0) << before;
    // Appended as a new last line of a file that exists (or a new file of its own).
    bool exists = fs::exists(tree_ / p.file);
    std::ifstream in(tree_ / p.file);
    int lines = 0;
    for (std::string l; std::getline(in, l);) ++lines;
    write(p.file, std::string("#include ") + p.include + "\n", exists);
    std::string out;
    EXPECT_EQ(check(out), 1) << out;
    std::string where = std::string(p.file) + ":" + std::to_string(lines + 1) + ":";
    EXPECT_NE(out.find(where), std::string::npos) << "expected a report at " << where << "\n" << out;
}

INSTANTIATE_TEST_SUITE_P(
    WrongIncludes, CheckLayersTest,
    ::testing::Values(
        // Upward includes between the layers.
        Planted{"platform/engine/core/world.cpp", "\"game/level/goal.hpp\""},
        Planted{"platform/vehicle/car.cpp", "\"content/scenes/level.hpp\""},
        Planted{"platform/tween/tween.cpp", "\"app/main.hpp\""},
        Planted{"game/level/goal.hpp", "\"content/scenes/level.hpp\""},
        Planted{"game/level/goal.hpp", "\"app/main.hpp\""}, Planted{"content/scenes/level.hpp", "\"app/main.hpp\""},
        // The fuzz targets stand beside the executable: nothing includes them, and they
        // run without the drivers.
        Planted{"content/scenes/level.hpp", "\"fuzz/level_fuzz.hpp\""},
        Planted{"app/main.cpp", "\"fuzz/level_fuzz.hpp\""},
        Planted{"fuzz/level_fuzz.cpp", "\"platform/drivers/sdl/window.hpp\""},
        Planted{"fuzz/level_fuzz.cpp", "\"app/main.hpp\""},
        // Written from the file's own folder instead of the root.
        Planted{"platform/engine/core/world.cpp", "\"../../../game/level/goal.hpp\""},
        // Within the platform: the engine below everything, each driver on the engine alone.
        Planted{"platform/engine/core/world.cpp", "\"platform/vehicle/car.hpp\""},
        Planted{"platform/engine/core/world.cpp", "\"platform/drivers/sdl/window.hpp\""},
        Planted{"platform/drivers/gl/renderer.cpp", "\"platform/drivers/sdl/window.hpp\""},
        Planted{"game/level/goal.hpp", "\"platform/drivers/sdl/window.hpp\""},
        // Libraries only their own parts call.
        Planted{"game/level/goal.hpp", "<SDL.h>"}, Planted{"platform/engine/core/world.cpp", "<epoxy/gl.h>"},
        Planted{"content/scenes/level.hpp", "<SDL_mixer.h>"}, Planted{"app/main.cpp", "<GL/gl.h>"},
        Planted{"platform/engine/core/world.cpp", "<AL/al.h>"}, Planted{"game/level/goal.hpp", "<AL/alc.h>"},
        Planted{"game/level/goal.hpp", "<btBulletDynamicsCommon.h>"},
        Planted{"platform/tween/tween.cpp", "<LinearMath/btVector3.h>"},
        Planted{"platform/vehicle/car.cpp", "<btBulletDynamicsCommon.h>"},
        // Tests keep to the layer they test.
        Planted{"tests/platform/vehicle/car_test.cpp", "\"content/scenes/level.hpp\""},
        Planted{"tests/platform/vehicle/car_test.cpp", "\"platform/drivers/sdl/window.hpp\""},
        Planted{"tests/support/world.hpp", "\"game/level/goal.hpp\""},
        Planted{"tests/content/level_test.cpp", "\"app/main.hpp\""},
        // A library's header written with quotes is the same library.
        Planted{"game/level/goal.hpp", "\"SDL2/SDL.h\""}, Planted{"game/level/goal.hpp", "\"AL/al.h\""},
        Planted{"game/level/goal.hpp", "\"epoxy/gl.h\""}, Planted{"content/scenes/level.hpp", "\"SDL.h\""},
        Planted{"platform/engine/core/world.cpp", "\"GL/gl.h\""},
        Planted{"game/level/goal.hpp", "\"btBulletDynamicsCommon.h\""},
        // SQLite belongs to the preference store alone.
        Planted{"game/level/goal.hpp", "<sqlite3.h>"}, Planted{"game/level/goal.hpp", "\"sqlite3.h\""},
        Planted{"platform/engine/core/world.cpp", "<sqlite3.h>"}, Planted{"app/main.cpp", "<sqlite3.h>"},
        Planted{"tests/content/level_test.cpp", "<sqlite3.h>"},
        // Inside the engine: core builds on no other folder, each folder only on the ones below it,
        // and nothing includes the world's parts.
        Planted{"platform/engine/core/world.cpp", "\"platform/engine/audio/mixer.hpp\""},
        Planted{"platform/engine/core/world.hpp", "\"platform/engine/render/mesh.hpp\""},
        Planted{"platform/engine/core/world.cpp", "\"platform/engine/scene/loader.hpp\""},
        Planted{"platform/engine/core/world.cpp", "\"platform/engine/prefs/store.hpp\""},
        Planted{"platform/engine/core/world.cpp", "\"platform/engine/input/input.hpp\""},
        Planted{"platform/engine/core/world.cpp", "\"../render/mesh.hpp\""},
        Planted{"platform/engine/render/mesh.hpp", "\"platform/engine/ui/button.hpp\""},
        Planted{"platform/engine/input/input.hpp", "\"platform/engine/ui/button.hpp\""},
        Planted{"platform/engine/audio/mixer.hpp", "\"platform/engine/scene/loader.hpp\""},
        Planted{"platform/engine/ui/button.hpp", "\"platform/engine/scene/loader.hpp\""},
        Planted{"platform/engine/prefs/store.cpp", "\"platform/engine/audio/mixer.hpp\""},
        Planted{"platform/engine/scene/loader.hpp", "\"platform/engine/world/world_parts.hpp\""},
        Planted{"game/level/goal.hpp", "\"platform/engine/world/world_parts.hpp\""},
        // A new engine folder joins the table before it joins the engine.
        Planted{"platform/engine/weather/rain.cpp", "\"platform/engine/core/world.hpp\""}),
    case_name);

}  // namespace
