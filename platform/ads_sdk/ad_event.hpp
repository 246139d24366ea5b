#pragma once
// A class-wide event of the ad service: handlers subscribe once and hear every raise.

#include <functional>
#include <vector>

namespace ads_sdk {

template <class T>
class AdEvent {
public:
    using Handler = std::function<void(const T&)>;

    // Returns a number that unsubscribe() takes, for listeners that go away before the service.
    int subscribe(Handler h) {
        handlers_.push_back({++last_id_, std::move(h)});
        return last_id_;
    }
    AdEvent& operator+=(Handler h) {
        subscribe(std::move(h));
        return *this;
    }
    void unsubscribe(int id) {
        std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
    }
    std::size_t subscriber_count() const { return handlers_.size(); }
    void clear() { handlers_.clear(); }

    // Calls every handler once; a handler subscribed meanwhile hears the next raise.
    void raise(const T& value) const {
        const std::vector<Entry> now = handlers_;
        for (const Entry& e : now) e.handler(value);
    }

private:
    struct Entry {
        int id;
        Handler handler;
    };
    std::vector<Entry> handlers_;
    int last_id_ = 0;
};

}  // namespace ads_sdk
