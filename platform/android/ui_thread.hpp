#pragma once
// Android's interface thread: runnables posted to it run there, one at a time, in order.
// The thread starts with the first post and stops with the program; what is still queued
// then is dropped.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/android/java_value.hpp"

namespace android {

class UiThread {
public:
    UiThread() = default;
    ~UiThread();
    UiThread(const UiThread&) = delete;
    UiThread& operator=(const UiThread&) = delete;

    void post(Runnable r);
    // Blocks until everything posted so far has run.
    void wait_idle();
    bool on_this_thread() const;
    std::size_t completed() const;

private:
    void run();
    mutable std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Runnable> queue_;
    std::thread thread_;
    std::atomic<std::thread::id> id_{};
    bool busy_ = false;
    bool stopping_ = false;
    std::size_t completed_ = 0;
};

}  // namespace android
