// Built into the executables of the sanitizer build only: the sanitizers' settings, so the test
// binary and the game report and stop the same way however they are started.

extern "C" {

// Any report ends the process with an error; leaks are checked at exit.
const char* __asan_default_options() {
    return "detect_leaks=1:halt_on_error=1";
}

const char* __ubsan_default_options() {
    return "print_stacktrace=1:halt_on_error=1";
}

// SDL2 opens a D-Bus connection that the D-Bus library keeps for the life of the process; its
// buffer is the library's own, never ours to free.
const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

// Mesa unloads its software GL driver when the window's display closes; the driver's buffers are
// then still allocated but nothing maps the code that held them, so they read as leaks of an
// unknown module. Keeping every shared library loaded to the end leaves those buffers reachable
// and a leak report names the library at fault.
int dlclose(void*) {
    return 0;
}
}
