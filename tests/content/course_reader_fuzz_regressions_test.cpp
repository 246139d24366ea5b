// Inputs the course reader's fuzzer (fuzz/course_reader_fuzz.cpp) turned up, cut down to their
// smallest: each is refused with a message naming the course and the line, like any malformed file.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "content/courses/course_reader.hpp"

namespace {

struct Finding {
    const char* name;
    std::string text;
    // What the message must start with: the course and the line of the fault.
    std::string where;
};

void PrintTo(const Finding& f, std::ostream* os) {
    *os << f.name;
}

class CourseReaderFuzzRegressionTest : public ::testing::TestWithParam<Finding> {};

TEST_P(CourseReaderFuzzRegressionTest, IsRefusedWithTheLineOfTheFault) {
    const Finding& f = GetParam();
    try {
        content::read_course("fuzzed", f.text);
        FAIL() << "read a course from " << f.name;
    } catch (const content::CourseError& e) {
        const std::string message = e.what();
        EXPECT_EQ(message.substr(0, f.where.size()), f.where) << message;
        EXPECT_GT(message.size(), f.where.size()) << "the message says nothing of what is wrong";
    }
}

// A character such as U+00E9 or U+02EC outside quotes and comments reaches a branch of toml++ 3.3.0's whitespace
// test that the library marks unreachable; the fuzz build leaves that check out of the parser
// (fuzz/CMakeLists.txt) and these keep the refusal itself under test.
INSTANTIATE_TEST_SUITE_P(
    Findings, CourseReaderFuzzRegressionTest,
    ::testing::Values(Finding{"U_02EC_alone", "\xcb\xac", "fuzzed: line 1: "},
                      Finding{"U_00E9_after_a_value", "title = \"Lake\"\xc3\xa9\n", "fuzzed: line 1: "},
                      Finding{"U_00E9_in_a_list", "level = 1\nroute = [\xc3\xa9]\n", "fuzzed: line 2: "},
                      Finding{"U_00E9_as_a_table_name", "title = \"Lake\"\n\n[\xc3\xa9]\n", "fuzzed: line 3: "}),
    [](const ::testing::TestParamInfo<Finding>& p) { return std::string(p.param.name); });

}  // namespace
