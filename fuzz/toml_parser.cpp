// toml++'s parser compiled into the fuzz target from its headers, with the fuzzer's instrumentation,
// in place of the shared library's copy.
#define TOML_IMPLEMENTATION
#include <toml++/toml.h>
