// The game's data folder: found beside the executable wherever the game and its data are copied, and
// a game that cannot read it (missing, in the wrong place, or a faulty course, car or icon file) says what is
// wrong and exits with code 4 before any scene is built, instead of a course that cannot be driven or a
// headless run that never ends.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <string>

namespace {

namespace fs = std::filesystem;

// Runs the real game binary from a throwaway install tree and checks its exit code and printed
// text. The fixture builds a fresh tree for each test; the tests then leave its data alone, damage
// it or move it, and start the game through a shell command that returns both results together.
// Nothing is checked inside the game's process, so the wording of its messages is part of what
// these tests hold fixed.
struct RunResult {
    int exit_code = -1;
    std::string output;
};

// Runs without the variables that would name the data folder, so the game finds it by itself.
RunResult run(const std::string& env, const fs::path& binary, const std::string& args) {
    // The variables are unset before env's own assignments are applied, so a test can still set
    // one of them through `env`. The shell sees the paths unquoted, so they must hold no spaces.
    // Errors are joined to the output, so one string holds both.
    const std::string cmd = "env -u DRIFT_GARAGE_SHARE_DIR -u DRIFT_GARAGE_COURSE_DIR -u DRIFT_GARAGE_CAR_DIR " + env +
                            " " + binary.string() + " " + args + " 2>&1";
    RunResult r;
    FILE* pipe = popen(cmd.c_str(), "r");
    // A command that could not be started keeps the exit code -1, which no test here accepts.
    if (!pipe) return r;
    std::array<char, 512> buf{};
    while (fgets(buf.data(), static_cast<int>(buf.size()), pipe)) r.output += buf.data();
    // Reading to the end of the pipe comes first; pclose then waits for the command and gives its
    // status. An end that is not a normal exit becomes -1.
    const int status = pclose(pipe);
    r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// A file that cannot be opened reads as an empty string.
std::string read_text(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A copy of the game as an install lays it out, in a folder of its own: <root>/bin/drift_garage and
// <root>/share/drift-garage/{courses,cars,screens}, copied from the build tree (its links followed).
class MovedCopy : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the unique name over the X's, so this has to be a writable array and not
        // a pointer to a literal. The unique folder also keeps tests running side by side apart.
        char tmpl[] = "/tmp/drift-garage-copy-XXXXXX";
        root = mkdtemp(tmpl);
        fs::create_directories(root / "bin");
        // fs::copy creates only the last folder of its target, so the parent of share() has to
        // exist beforehand.
        fs::create_directories(root / "share");
        fs::copy_file(GAME_BINARY, binary());
        // The build tree has the same layout as the copy: two steps up from the binary is the
        // folder that holds both bin and share.
        const fs::path built_data = fs::path(GAME_BINARY).parent_path().parent_path() / "share" / "drift-garage";
        fs::copy(built_data, share(), fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path binary() const { return root / "bin" / "drift_garage"; }
    fs::path share() const { return root / "share" / "drift-garage"; }
    // Sets no frame limit, so the run relies on the autopilot to finish the level. The save folder
    // lies inside root, so TearDown removes it with the rest.
    std::string play_level_one() const {
        return "--headless --level 1 --autopilot --seed 1 --data-dir " + (root / "save").string();
    }
    fs::path root;
};

TEST_F(MovedCopy, PlaysALevelFromWhereverItIs) {
    ASSERT_TRUE(fs::is_regular_file(share() / "courses" / "level_01.toml"));
    // Were this a link, the game could read the build tree's data and the test would pass without
    // proving that the copy works.
    ASSERT_FALSE(fs::is_symlink(share() / "courses")) << "a real copy, not links back to the build tree";
    const RunResult r = run("", binary(), play_level_one());
    EXPECT_EQ(r.exit_code, 0) << r.output;
    EXPECT_NE(r.output.find("Autopilot: level 1 complete in "), std::string::npos) << r.output;
}

TEST_F(MovedCopy, MissingOrFaultyDataIsAnErrorBeforeAnySceneIsBuilt) {
    // Replaces the first match of a regular expression, so brackets in a pattern need escaping. A
    // pattern that matches nothing leaves the file as it was.
    const auto replace_in = [this](const std::string& file, const std::string& pattern, const std::string& with) {
        const fs::path p = share() / file;
        // Read in full before the next statement opens the same file for writing, which empties
        // it.
        const std::string text = read_text(p);
        std::ofstream(p) << std::regex_replace(text, std::regex(pattern), with,
                                               std::regex_constants::format_first_only);
    };
    // The damage is a function because it must run later, on the fresh copy made for its case. The
    // message is looked for as part of the output, so it may stop short of the full text.
    struct Case {
        const char* what;
        std::function<void()> damage;
        std::string message;
    };
    // The closing bracket is left off because the game's message goes on from here with text that
    // is not checked.
    const std::string looked = " (the game looks in ../share/drift-garage beside the folder it runs from";
    const Case cases[] = {
        {"no data folder", [this] { fs::remove_all(share()); },
         "the courses folder " + (share() / "courses").string() + " is missing" + looked},
        {"no courses", [this] { fs::remove_all(share() / "courses"); },
         "the courses folder " + (share() / "courses").string() + " is missing" + looked},
        {"cars is a file",
         [this] {
             // The folder has to go first, since a file cannot be created under a name that a
             // folder holds.
             fs::remove_all(share() / "cars");
             std::ofstream(share() / "cars") << "not a folder";
         },
         "the cars folder " + (share() / "cars").string() + " is not a folder"},
        {"one course missing", [this] { fs::remove(share() / "courses" / "level_07.toml"); },
         "a course cannot be used: level_07: cannot open " + (share() / "courses" / "level_07.toml").string()},
        {"a road piece of 1e308 metres", [&] { replace_in("courses/level_04.toml", "length = 70", "length = 1e308"); },
         "a course cannot be used: level_04: line 6: road[0].length: 1e+308 is out of range (1 to 600)"},
        {"a course past the size limit",
         [this] {
             std::ofstream out(share() / "courses" / "level_02.toml");
             out << "title = \"Too long\"\nlevel = 2\nroad = [\n";
             for (int i = 0; i < 2001; ++i) out << "  { prefab = \"straight\", length = 1 },\n";
             out << "]\nroute = [[1, 50], [1900, 50]]\n[start]\nat = 1\n[goal]\nat = 1990\n";
         },
         "a course cannot be used: level_02: line 3: road: 2001 pieces; a road has at most 2000"},
        {"a car of no mass", [&] { replace_in("cars/car_1.toml", "mass = 1300.0", "mass = 0"); },
         "a car file cannot be used: car_1: line 11: physics.mass: 0 is out of range (100 to 10000)"},
        {"a shop file that is not TOML", [this] { std::ofstream(share() / "cars" / "shop.toml") << "paint = [1, 2"; },
         "a car file cannot be used: shop"},
        {"no icon file", [this] { fs::remove(share() / "pictures" / "icons.toml"); },
         "the icon file cannot be used: icons: cannot open " + (share() / "pictures" / "icons.toml").string()},
        {"an icon of an unknown shape",
         [&] { replace_in("pictures/icons.toml", "shape = \"ring\"", "shape = \"blob\""); },
         "the icon file cannot be used: icons: line 92: icons.coin.glyph[0].shape: unknown shape \"blob\""},
        {"no screens", [this] { fs::remove_all(share() / "screens"); },
         "the screens folder " + (share() / "screens").string() + " is missing" + looked},
        {"a screen file missing", [this] { fs::remove(share() / "screens" / "garage.toml"); },
         "a screen file cannot be used: garage: cannot open " + (share() / "screens" / "garage.toml").string()},
        {"a colour the palette lacks", [&] { replace_in("screens/level.toml", "color = \"plate\"", "color = \"plaid\""); },
         "a screen file cannot be used: level: line "},
        {"a palette colour out of range", [&] { replace_in("screens/palette.toml", "gold = \\[1,", "gold = [2,"); },
         "a screen file cannot be used: palette: line "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from whole data; otherwise the damage of earlier cases would add up and
        // the game could report one of those instead.
        fs::remove_all(share());
        fs::copy(fs::path(GAME_BINARY).parent_path().parent_path() / "share" / "drift-garage", share(),
                 fs::copy_options::recursive);
        c.damage();
        // The autopilot's endless run, and a bounded one in the menu.
        for (const std::string& args :
             {play_level_one(), "--headless --frames 50 --data-dir " + (root / "save").string()}) {
            // Both ways of starting must fail alike: straight into a level with no frame limit,
            // and into the menu with one.
            const RunResult r = run("", binary(), args);
            // The exact code tells a reported data error from a crash, or from a binary the shell
            // could not run.
            EXPECT_EQ(r.exit_code, 4) << args << "\n" << r.output;
            EXPECT_NE(r.output.find("drift_garage: cannot read the game's data: " + c.message), std::string::npos)
                << r.output;
            EXPECT_EQ(r.output.find("Ended in scene"), std::string::npos) << "no scene was built\n" << r.output;
        }
    }
}

TEST_F(MovedCopy, TheVariableNamesAnotherDataFolder) {
    const fs::path elsewhere = root / "elsewhere";
    // Moving the folder, rather than copying it, leaves nothing at the default place, so the run
    // below can only succeed through the variable.
    fs::rename(share(), elsewhere);
    const RunResult found = run("DRIFT_GARAGE_SHARE_DIR=" + elsewhere.string(), binary(), play_level_one());
    EXPECT_EQ(found.exit_code, 0) << found.output;
    EXPECT_NE(found.output.find("Autopilot: level 1 complete in "), std::string::npos) << found.output;

    // The same failure as a missing default folder, but the hint in brackets must now name the
    // variable instead of the place beside the binary.
    const RunResult missing = run("DRIFT_GARAGE_SHARE_DIR=" + (root / "nowhere").string(), binary(), play_level_one());
    EXPECT_EQ(missing.exit_code, 4) << missing.output;
    EXPECT_NE(missing.output.find("the courses folder " + (root / "nowhere" / "courses").string() +
                                  " is missing (set by DRIFT_GARAGE_SHARE_DIR)"),
              std::string::npos)
        << missing.output;
}

}  // namespace
