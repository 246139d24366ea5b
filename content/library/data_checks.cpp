// The data readers' shared messages.
#include "content/library/data_checks.hpp"

#include <sstream>

namespace content {

// Composes both messages in string streams, so numbers print with up to six significant digits and
// no trailing zeros; equal length limits print as one number.
std::string out_of_range(double value, double min, double max) {
    std::ostringstream m;
    m << value << " is out of range (" << min << " to " << max << ")";
    return m.str();
}

std::string wrong_length(std::size_t found, std::size_t least, std::size_t most) {
    std::ostringstream m;
    m << "expected " << least;
    if (most != least) m << " to " << most;
    m << " entries, found " << found;
    return m.str();
}

}  // namespace content
