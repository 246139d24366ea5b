// A writer killed with SIGKILL at random moments never loses a value whose flush had returned.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <random>

#include "platform/engine/prefs/preference_store.hpp"
#include "prefs_test_support.hpp"

namespace {

using engine::PreferenceStore;

class PreferenceStoreCrash : public prefs_test::PrefsFixture {};

// The child counts up from `first`, reporting each value on the pipe only after its flush returned. Beside the
// counter it republishes a coalesced value every frame, as the car's speed is: the counter must not wait for it.
[[noreturn]] void count_until_killed(const std::filesystem::path& db, std::int32_t first, int report_fd) {
    try {
        PreferenceStore store(db);
        store.set_coalesced("SPEED");
        for (std::int32_t i = first;; ++i) {
            store.set_float("SPEED", static_cast<float>(i) * 0.25f);
            store.set_int("COUNTER", i);
            store.flush();
            if (write(report_fd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(3);
        }
    } catch (...) {
        _exit(2);
    }
}

// Reads everything the killed child reported; returns the last whole value, or 0 when there was none.
std::int32_t last_reported(int read_fd) {
    std::int32_t last = 0;
    std::int32_t value = 0;
    while (read(read_fd, &value, sizeof value) == static_cast<ssize_t>(sizeof value)) last = value;
    return last;
}

TEST_F(PreferenceStoreCrash, KilledWriterLosesNothingThatWasFlushed) {
    constexpr int kKills = 120;
    std::mt19937 random(20240501);
    std::uniform_int_distribution<int> delay_us(0, 5000);
    std::int32_t stored = 0;  // what the file held after the previous kill
    int kills_after_reports = 0;

    for (int round = 0; round < kKills; ++round) {
        SCOPED_TRACE(round);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            count_until_killed(db_path(), stored + 1, fds[1]);
        }
        close(fds[1]);
        // Most kills come a random moment after the child's first commit, so they land while it
        // writes even on a busy machine; every eighth comes at once, while it is still opening.
        std::int32_t first_report = 0;
        if (round % 8 != 0) {
            pollfd ready{fds[0], POLLIN, 0};
            if (poll(&ready, 1, 10000) == 1 &&
                read(fds[0], &first_report, sizeof first_report) != static_cast<ssize_t>(sizeof first_report))
                first_report = 0;
        }
        usleep(static_cast<useconds_t>(delay_us(random)));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // A child that ended by itself hit an error: that is a failure, not a crash to recover from.
        ASSERT_TRUE(WIFSIGNALED(status)) << "child exit code " << WEXITSTATUS(status);
        const std::int32_t later = last_reported(fds[0]);
        const std::int32_t reported = later > 0 ? later : first_report;
        close(fds[0]);

        PreferenceStore reopened(db_path());
        const std::int32_t counter = reopened.get_int("COUNTER");
        const std::int32_t floor = std::max(reported, stored);
        // At most one commit can have landed after its last report.
        EXPECT_GE(counter, floor);
        EXPECT_LE(counter, floor + 1);
        if (reported > 0) ++kills_after_reports;
        stored = counter;
    }
    EXPECT_TRUE(prefs_test::corrupt_copies(folder_.path()).empty());
    EXPECT_EQ(prefs_test::count_log_lines("Preferences:"), 0);
    // Many kills must land while the child is writing, or the test proves little.
    EXPECT_GE(kills_after_reports, kKills * 3 / 4);
    EXPECT_GT(stored, kKills);
}

}  // namespace
