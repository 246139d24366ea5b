#pragma once
// The data readers' tests (courses, icons, screens) read a good text with one piece changed and
// compare what the reader says of it.

#include <gtest/gtest.h>

#include <string>

namespace testing_support {

// What `read` throws as an `Error`, or "" when it reads the text without a fault.
template <class Error, class Read>
std::string reader_error(Read&& read) {
    try {
        read();
    } catch (const Error& e) {
        return e.what();
    }
    return "";
}

// `text` with its first `from` replaced by `to`; a `from` the text lacks fails the test.
inline std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

}  // namespace testing_support
