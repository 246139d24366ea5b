// The test runner: every test runs with the watch on worlds' errors.
#include <gtest/gtest.h>

#include "support/error_watch.hpp"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    testing_support::watch_world_errors();
    return RUN_ALL_TESTS();
}
