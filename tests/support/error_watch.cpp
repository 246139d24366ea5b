// The process-wide watch on worlds' errors: every error line is matched against the expectations
// alive at the time, and an unexpected one fails the running test with the line as logged.
#include "support/error_watch.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <string_view>
#include <vector>

#include "platform/engine/core/world.hpp"

namespace testing_support {

// Keeps a shared list of live ExpectedErrors, which join it on construction and leave it on
// destruction. Lines from the worlds' watcher and from report_world_error both end in heard, which
// credits one expectation or reports the line. One mutex guards the list and the seen counts.
struct ErrorWatch {
    // The background loader may report too.
    static std::mutex& mutex() {
        static std::mutex m;
        return m;
    }
    // Holds plain pointers it does not own; call it only with the mutex held.
    static std::vector<ExpectedErrors*>& expected() {
        static std::vector<ExpectedErrors*> list;
        return list;
    }

    static void heard(std::string_view line) {
        {
            std::lock_guard lock(mutex());
            // The oldest match takes the line alone: with "wheel" registered before "wheel fell
            // off", the line "wheel fell off" counts for "wheel" only. An empty fragment matches
            // every line.
            for (ExpectedErrors* e : expected())
                if (line.find(e->fragment_) != std::string_view::npos) {
                    ++e->seen_;
                    return;
                }
        }
        if (::testing::UnitTest::GetInstance()->current_test_info() == nullptr) {
            std::fprintf(stderr, "A world logged an error outside any test: %.*s\n", static_cast<int>(line.size()),
                         line.data());
            return;
        }
        ADD_FAILURE() << "A world logged an error the test does not expect:\n  " << line
                      << "\n(a test that means to cause it says so: w.expect_errors(\"...\") or "
                         "testing_support::ExpectedErrors)";
    }
};

void report_world_error(std::string_view line) {
    ErrorWatch::heard(line);
}

void watch_world_errors() {
    engine::World::set_error_watcher(&ErrorWatch::heard);
}

ExpectedErrors::ExpectedErrors(std::string fragment) : fragment_(std::move(fragment)) {
    std::lock_guard lock(ErrorWatch::mutex());
    ErrorWatch::expected().push_back(this);
}

ExpectedErrors::~ExpectedErrors() {
    int seen = 0;
    {
        // Once erased under the lock, no other thread can reach this object through the list, so
        // the copied count is final.
        std::lock_guard lock(ErrorWatch::mutex());
        std::erase(ErrorWatch::expected(), this);
        seen = seen_;
    }
    if (seen == 0) ADD_FAILURE() << "The test expected an error containing \"" << fragment_ << "\"; none was logged";
}

int ExpectedErrors::seen() const {
    std::lock_guard lock(ErrorWatch::mutex());
    return seen_;
}

}  // namespace testing_support
