// The file watch: a changed file is reloaded once about a second later at any frame rate, an unchanged
// one never; a reload that throws is reported with its file and the watch goes on; a file that goes
// missing is reported once and reloaded when it is back.

#include "platform/engine/watch/file_watch.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class FileWatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/drift-garage-watch-XXXXXX";
        folder = mkdtemp(tmpl);
        watch.set_error_handler([this](const fs::path& file, const std::string& what) {
            errors.push_back(file.filename().string() + ": " + what);
        });
    }
    void TearDown() override { fs::remove_all(folder); }

    // Writes the file and dates it `age` seconds from a fixed moment, so a rewrite always reads as a change
    // however fast the test runs.
    void write(const std::string& name, const std::string& text, int age) {
        std::ofstream(folder / name) << text;
        fs::last_write_time(folder / name, kMoment + std::chrono::seconds(age));
    }
    std::string read(const fs::path& file) {
        std::ifstream in(file);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    const fs::file_time_type kMoment = fs::file_time_type::clock::now() - std::chrono::hours(1);
    fs::path folder;
    engine::FileWatch watch;
    std::vector<std::string> errors;
};

TEST_F(FileWatchTest, AnEditIsReloadedAboutASecondLaterAtAnyFrameRate) {
    for (double dt : {1.0 / 20, 1.0 / 30, 1.0 / 60, 1.0 / 144}) {
        SCOPED_TRACE(dt);
        engine::FileWatch w;
        write("course.toml", "one", 0);
        std::vector<std::string> seen;
        w.watch(folder / "course.toml", [&](const fs::path& file) { seen.push_back(read(file)); });
        // Nothing changed: the file as it was when watched is what the game has.
        for (int i = 0; i < 200; ++i) w.step(dt);
        EXPECT_TRUE(seen.empty());
        write("course.toml", "two", 10);
        int frames = 0;
        while (seen.empty() && frames < 1000) {
            w.step(dt);
            ++frames;
        }
        ASSERT_EQ(seen, std::vector<std::string>{"two"});
        // Seen within the next second's look, whatever the frame length.
        EXPECT_LE(frames * dt, engine::FileWatch::kPollSeconds + dt + 1e-9);
        // And once only.
        for (int i = 0; i < 300; ++i) w.step(dt);
        EXPECT_EQ(seen.size(), 1u);
    }
}

TEST_F(FileWatchTest, OnlyTheChangedFileIsReloaded) {
    write("a.toml", "a", 0);
    write("b.toml", "b", 0);
    std::vector<std::string> reloaded;
    for (const char* name : {"a.toml", "b.toml"})
        watch.watch(folder / name, [&](const fs::path& file) { reloaded.push_back(file.filename().string()); });
    EXPECT_EQ(watch.size(), 2u);
    EXPECT_EQ(watch.poll(), 0);
    write("b.toml", "b2", 5);
    EXPECT_EQ(watch.poll(), 1);
    // Same size, new time: still an edit.
    write("a.toml", "A", 7);
    EXPECT_EQ(watch.poll(), 1);
    EXPECT_EQ(reloaded, (std::vector<std::string>{"b.toml", "a.toml"}));
    EXPECT_TRUE(errors.empty());
}

TEST_F(FileWatchTest, AReloadThatThrowsIsReportedWithItsFileAndTheWatchGoesOn) {
    write("level.toml", "good", 0);
    std::string kept = "good";
    watch.watch(folder / "level.toml", [&](const fs::path& file) {
        const std::string text = read(file);
        if (text.find("bad") != std::string::npos)
            throw std::runtime_error("level: line 3: road[0].length: expected a number");
        kept = text;
    });
    write("level.toml", "bad edit", 1);
    EXPECT_EQ(watch.poll(), 0);
    EXPECT_EQ(kept, "good");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "level.toml: level: line 3: road[0].length: expected a number");
    // The same bad file is not reported again each second; the next edit is read.
    EXPECT_EQ(watch.poll(), 0);
    EXPECT_EQ(errors.size(), 1u);
    write("level.toml", "fixed", 2);
    EXPECT_EQ(watch.poll(), 1);
    EXPECT_EQ(kept, "fixed");
    EXPECT_EQ(watch.reloads(), 2);
}

TEST_F(FileWatchTest, AFileThatGoesMissingIsReportedOnceAndReloadedWhenItIsBack) {
    write("shop.toml", "one", 0);
    int reloads = 0;
    watch.watch(folder / "shop.toml", [&](const fs::path&) { ++reloads; });
    fs::remove(folder / "shop.toml");
    EXPECT_EQ(watch.poll(), 0);
    EXPECT_EQ(watch.poll(), 0);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "shop.toml: the file is gone; the game keeps what it read last");
    // An editor's save by a new copy renamed over the old one.
    write("shop.toml.new", "two", 3);
    fs::rename(folder / "shop.toml.new", folder / "shop.toml");
    EXPECT_EQ(watch.poll(), 1);
    EXPECT_EQ(reloads, 1);
}

TEST_F(FileWatchTest, AFileMadeAfterItWasWatchedIsReadWhenItAppears) {
    int reloads = 0;
    watch.watch(folder / "later.toml", [&](const fs::path&) { ++reloads; });
    EXPECT_EQ(watch.poll(), 0);
    EXPECT_TRUE(errors.empty()) << "a file that was never there is not reported as gone";
    write("later.toml", "here", 0);
    EXPECT_EQ(watch.poll(), 1);
    EXPECT_EQ(reloads, 1);
}

TEST_F(FileWatchTest, AReloadMayWatchAnotherFile) {
    write("screens.toml", "list", 0);
    write("menu.toml", "menu", 0);
    int menu_reloads = 0;
    watch.watch(folder / "screens.toml",
                [&](const fs::path&) { watch.watch(folder / "menu.toml", [&](const fs::path&) { ++menu_reloads; }); });
    write("screens.toml", "list2", 1);
    EXPECT_EQ(watch.poll(), 1);
    EXPECT_EQ(watch.size(), 2u);
    write("menu.toml", "menu2", 1);
    EXPECT_EQ(watch.poll(), 1);
    EXPECT_EQ(menu_reloads, 1);
}

}  // namespace
