#pragma once
// The checks the game's TOML readers (courses, screens) share: a value's type and range, each fault
// thrown as the reader's own error with a message that names the file, the line and the field,
// "level_03: line 41: obstacles[2].value: expected a number".

#include <toml++/toml.h>

#include <sstream>
#include <string>
#include <string_view>

namespace content {

template <class Error>
class TomlChecker {
public:
    explicit TomlChecker(std::string_view id) : id_(id) {}

    [[noreturn]] void fail(int line, const std::string& where, const std::string& what) const {
        std::ostringstream m;
        m << id_;
        if (line > 0) m << ": line " << line;
        if (!where.empty()) m << ": " << where;
        m << ": " << what;
        throw Error(m.str());
    }
    static int line_of(const toml::node& n) { return static_cast<int>(n.source().begin.line); }

    double number(const toml::node& n, const std::string& where, double min, double max) const {
        if (!n.is_number()) fail(line_of(n), where, "expected a number");
        const double v = n.value<double>().value_or(0);
        if (!(v >= min && v <= max)) {
            std::ostringstream m;
            m << v << " is out of range (" << min << " to " << max << ")";
            fail(line_of(n), where, m.str());
        }
        return v;
    }
    bool flag(const toml::node& n, const std::string& where) const {
        if (!n.is_boolean()) fail(line_of(n), where, "expected true or false");
        return n.value<bool>().value_or(false);
    }
    std::string text(const toml::node& n, const std::string& where) const {
        if (!n.is_string()) fail(line_of(n), where, "expected a text in quotes");
        return n.value<std::string>().value_or("");
    }

private:
    std::string id_;
};

}  // namespace content
