// A small coroutine the fuzz build compiles at configure time: clang 14 cannot emit the function-type
// check (-fsanitize=function) for a coroutine's parts under the fuzzer's instrumentation ("Cannot
// represent a difference across sections"), and the game's timed routines are coroutines.
#include <coroutine>

struct Task {
    struct promise_type {
        Task get_return_object() { return {}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {}
    };
};

Task count_frames(int& n) {
    for (;;) {
        ++n;
        co_await std::suspend_always{};
    }
}

int main() {
    int n = 0;
    count_frames(n);
    return 0;
}
