#pragma once
// Fails the running test when any world logs an error (a component's step threw, a scene failed
// to load), unless the test said it expects that error.
//
// The game logs such an error and plays on; a test must not: a component that throws every frame
// would otherwise pass every test. The watch covers every world of the test process (a TestWorld,
// the proving ground's, an autopilot run's), so a test marks what it expects:
//     testing_support::ExpectedErrors broken("wheel fell off");
// or, for a test world, w.expect_errors("wheel fell off").

#include <string>
#include <string_view>

namespace testing_support {

// Installs the watch for the whole test process; the test runner's main calls it once.
void watch_world_errors();

// Puts an error line through the watch as if a world of this process had logged it (a run of the
// game binary logged it; support/game_run.hpp).
void report_world_error(std::string_view line);

// While alive, errors whose logged line contains `fragment` are expected and do not fail the
// test; at least one of them must be logged before it ends, or the test fails.
class ExpectedErrors {
public:
    explicit ExpectedErrors(std::string fragment);
    ~ExpectedErrors();
    ExpectedErrors(const ExpectedErrors&) = delete;
    ExpectedErrors& operator=(const ExpectedErrors&) = delete;

    // How many logged errors it has matched so far.
    int seen() const;

private:
    friend struct ErrorWatch;
    std::string fragment_;
    int seen_ = 0;
};

}  // namespace testing_support
