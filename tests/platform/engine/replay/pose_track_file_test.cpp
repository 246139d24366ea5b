// Track files: read back bit for bit, refused with a reason when they are not whole, not ours or too
// large, and replaced whole or not at all, even by a writer killed at any moment.
#include "platform/engine/replay/pose_track_file.hpp"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/replay/atomic_file.hpp"

namespace {

using engine::Pose;
using engine::TrackFile;
using Bytes = std::vector<std::uint8_t>;

class Folder {
public:
    Folder() {
        char name[] = "/tmp/track-file-test-XXXXXX";
        if (!mkdtemp(name)) throw std::runtime_error("mkdtemp failed");
        path_ = name;
    }
    ~Folder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::filesystem::path operator/(const char* name) const { return path_ / name; }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A track of `samples` poses along a curve, different for each `seed`.
TrackFile track(std::size_t samples, std::uint32_t id = 7, float seed = 1) {
    TrackFile f;
    f.id = id;
    f.seconds = static_cast<float>(samples) / 20 + seed;
    f.track = engine::PoseTrack(20);
    for (std::size_t k = 0; k < samples; ++k) {
        const float a = 0.01f * static_cast<float>(k) * seed;
        f.track.push({{seed * static_cast<float>(k), std::sin(a), -2.5f}, {0, std::sin(a), 0, std::cos(a)}});
    }
    return f;
}

Bytes read_file(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_raw(const std::filesystem::path& p, const Bytes& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void put_u32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

// The checksum made right again after a change, so only the check under test can refuse it.
void reseal(Bytes& b) {
    put_u32(b, b.size() - 4, engine::crc32(std::span<const std::uint8_t>(b).first(b.size() - 4)));
}

TEST(TrackFile, ReadsBackBitForBit) {
    Folder dir;
    const TrackFile written = track(500);
    ASSERT_EQ(engine::write_track_file(dir / "a.track", written), "");
    EXPECT_EQ(std::filesystem::file_size(dir / "a.track"), engine::track_file_bytes(500));
    EXPECT_FALSE(std::filesystem::exists(dir / "a.track.tmp"));
    const engine::TrackFileRead read = engine::read_track_file(dir / "a.track", 7, 500);
    ASSERT_TRUE(read.file) << read.problem;
    EXPECT_EQ(read.file->id, 7u);
    EXPECT_EQ(read.file->seconds, written.seconds);
    EXPECT_EQ(read.file->track.rate(), 20.0f);
    EXPECT_EQ(read.file->track.samples(), written.track.samples());
}

TEST(TrackFile, AMissingFileIsNoProblem) {
    Folder dir;
    const engine::TrackFileRead read = engine::read_track_file(dir / "none.track", 7, 100);
    EXPECT_FALSE(read.file);
    EXPECT_EQ(read.problem, "");
}

struct BadFile {
    const char* name;
    std::function<void(Bytes&)> spoil;
    const char* reason;
};

TEST(TrackFile, RefusesFilesThatAreNotWholeOrNotOurs) {
    const BadFile cases[] = {
        {"cut by one byte", [](Bytes& b) { b.pop_back(); }, "cut short"},
        {"cut inside the header", [](Bytes& b) { b.resize(10); }, "cut short"},
        {"empty", [](Bytes& b) { b.clear(); }, "not a track file"},
        {"a longer tail", [](Bytes& b) { b.insert(b.end(), 28, 0); }, "longer than its samples"},
        {"more samples than the bound", [](Bytes& b) { b = engine::encode_track_file(track(101)); }, "too large"},
        {"a count past the bound", [](Bytes& b) { put_u32(b, 20, 5000), reseal(b); }, "too long"},
        {"another version", [](Bytes& b) { b[4] = 2, reseal(b); }, "version 2"},
        {"another kind of file", [](Bytes& b) { std::memcpy(b.data(), "\x89PNG", 4); }, "not a track file"},
        {"a flipped bit", [](Bytes& b) { b[100] ^= 0x10; }, "bad checksum"},
        {"a changed checksum", [](Bytes& b) { b.back() ^= 1; }, "bad checksum"},
        {"another track's", [](Bytes& b) { b = engine::encode_track_file(track(50, 8)); }, "of track 8, not 7"},
        {"a position that is no number",
         [](Bytes& b) { put_u32(b, 24 + 28 * 3, std::bit_cast<std::uint32_t>(NAN)), reseal(b); }, "sample 3"},
        {"a rotation that is no rotation",
         [](Bytes& b) { put_u32(b, 24 + 28 * 4 + 24, std::bit_cast<std::uint32_t>(3.0f)), reseal(b); }, "sample 4"},
        {"no samples", [](Bytes& b) { b = engine::encode_track_file(track(0)); }, "bad header values"},
    };
    Folder dir;
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes bytes = engine::encode_track_file(track(50));
        ASSERT_TRUE(engine::decode_track_file(bytes, 7, 100).file);
        c.spoil(bytes);
        const engine::TrackFileRead decoded = engine::decode_track_file(bytes, 7, 100);
        EXPECT_FALSE(decoded.file);
        EXPECT_NE(decoded.problem.find(c.reason), std::string::npos) << decoded.problem;
        // The same from the disk.
        write_raw(dir / "bad.track", bytes);
        const engine::TrackFileRead read = engine::read_track_file(dir / "bad.track", 7, 100);
        EXPECT_FALSE(read.file);
        EXPECT_NE(read.problem.find(c.reason), std::string::npos) << read.problem;
    }
}

TEST(TrackFile, AFileLargerThanTheBoundIsNotRead) {
    Folder dir;
    // A file of a gigabyte would fail the same way without being read: its size alone refuses it.
    std::filesystem::path big = dir / "big.track";
    { std::ofstream(big, std::ios::binary) << "PTRK"; }
    std::filesystem::resize_file(big, engine::track_file_bytes(100) + 1);
    const engine::TrackFileRead read = engine::read_track_file(big, 7, 100);
    EXPECT_FALSE(read.file);
    EXPECT_NE(read.problem.find("too large"), std::string::npos) << read.problem;
}

TEST(AtomicFile, ReplacesAFileAndSaysWhyWhenItCannot) {
    Folder dir;
    const Bytes first = {1, 2, 3}, second = {4, 5};
    ASSERT_EQ(engine::write_file_atomically(dir / "f", first), "");
    ASSERT_EQ(engine::write_file_atomically(dir / "f", second), "");
    EXPECT_EQ(read_file(dir / "f"), second);
    // A temporary file a kill left behind is written over.
    write_raw(dir / "g.tmp", {9, 9, 9, 9, 9, 9});
    ASSERT_EQ(engine::write_file_atomically(dir / "g", first), "");
    EXPECT_EQ(read_file(dir / "g"), first);
    EXPECT_FALSE(std::filesystem::exists(dir / "g.tmp"));
    const std::string why = engine::write_file_atomically(dir.path() / "no-such-folder" / "f", first);
    EXPECT_NE(why.find("cannot create"), std::string::npos) << why;
}

// The child replaces the file with `a` and `b` in turn until it is killed, saying on the pipe when its
// first replacement is done.
[[noreturn]] void replace_until_killed(const std::filesystem::path& file, const Bytes& a, const Bytes& b, int ready) {
    bool told = false;
    for (;;) {
        for (const Bytes* bytes : {&a, &b}) {
            if (!engine::write_file_atomically(file, *bytes).empty()) _exit(2);
            if (!told) {
                const char one = 1;
                if (write(ready, &one, 1) != 1) _exit(3);
                told = true;
            }
        }
    }
}

TEST(AtomicFile, AWriterKilledAtAnyMomentLeavesTheOldFileOrTheNewOneWhole) {
    Folder dir;
    const std::filesystem::path file = dir / "level.track";
    // As large as the longest level's track can be, so a write takes long enough to be caught in.
    const Bytes a = engine::encode_track_file(track(12001, 7, 1));
    const Bytes b = engine::encode_track_file(track(12001, 7, 2));
    ASSERT_NE(a, b);
    ASSERT_EQ(engine::write_file_atomically(file, a), "");
    std::mt19937 random(26);
    std::uniform_int_distribution<int> delay_us(0, 4000);
    int caught_writing = 0;
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            replace_until_killed(file, a, b, fds[1]);
        }
        close(fds[1]);
        // Every fifth kill comes at once, maybe before the first write; the others a varied moment
        // after the child's first replacement.
        if (round % 5 != 0) {
            pollfd ready{fds[0], POLLIN, 0};
            char one = 0;
            if (poll(&ready, 1, 10000) == 1 && read(fds[0], &one, 1) != 1) one = 0;
            usleep(static_cast<useconds_t>(delay_us(random)));
        }
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer failed on its own, exit code " << WEXITSTATUS(status);
        if (std::filesystem::exists(file.string() + ".tmp")) ++caught_writing;
        const Bytes now = read_file(file);
        ASSERT_TRUE(now == a || now == b) << "a file of " << now.size() << " bytes that is neither";
        ASSERT_TRUE(engine::read_track_file(file, 7, 12001).file);
    }
    // The kills did land inside writes: a half-written temporary file was left beside the track.
    EXPECT_GT(caught_writing, 0);
}

}  // namespace
