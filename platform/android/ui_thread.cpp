// The interface thread's queue.
#include "platform/android/ui_thread.hpp"

#include <exception>

#include "platform/engine/core/log.hpp"

namespace android {

// Runs posted runnables in order on a thread that the first post starts, with the queue and flags
// guarded by one mutex. That mutex is released while a runnable runs, so it can post more.
// Destruction drops the queue, then waits for the runnable in progress.
UiThread::~UiThread() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void UiThread::post(Runnable r) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        queue_.push_back(std::move(r));
        if (!thread_.joinable()) {
            // Started with the mutex held, so run() cannot take a runnable before id_ is set and
            // on_this_thread is right from the first one.
            thread_ = std::thread([this] { run(); });
            id_ = thread_.get_id();
        }
    }
    wake_.notify_one();
}

void UiThread::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) break;
        Runnable r = std::move(queue_.front());
        queue_.pop_front();
        busy_ = true;
        lock.unlock();
        try {
            // An empty runnable is skipped but still counts as completed.
            if (r) r();
        } catch (const std::exception& e) {
            engine::debug_log().line(std::string("Error on the interface thread: ") + e.what());
        }
        lock.lock();
        busy_ = false;
        ++completed_;
        if (queue_.empty()) idle_.notify_all();
    }
    busy_ = false;
    idle_.notify_all();
}

void UiThread::wait_idle() {
    std::unique_lock lock(mutex_);
    // A runnable waiting here would wait for itself, since busy_ stays true until it returns.
    if (on_this_thread()) return;
    idle_.wait(lock, [this] { return stopping_ || (queue_.empty() && !busy_); });
}

bool UiThread::on_this_thread() const {
    const std::thread::id id = id_.load();
    return id != std::thread::id{} && id == std::this_thread::get_id();
}

std::size_t UiThread::completed() const {
    std::lock_guard lock(mutex_);
    return completed_;
}

}  // namespace android
