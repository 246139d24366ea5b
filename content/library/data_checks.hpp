#pragma once
// The words the data readers (cars, icons) use for a value outside its range and a list of the wrong
// length, so every file's errors read alike.

#include <cstddef>
#include <string>

namespace content {

// "1.5 is out of range (0 to 1)".
std::string out_of_range(double value, double min, double max);
// "expected 3 to 4 entries, found 2" ("expected 2 entries, ..." when least is most).
std::string wrong_length(std::size_t found, std::size_t least, std::size_t most);

}  // namespace content
