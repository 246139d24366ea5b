#pragma once
// A number that names one mesh or picture for the lifetime of the process.
//
// Caches on the graphics card key their uploads by it instead of by address: an address can be
// reused by a new mesh once the old one is freed, a number never is. A copy gets a number of its
// own, because a copy is usually made to be changed.

#include <atomic>
#include <cstdint>

namespace engine {

class ResourceId {
public:
    ResourceId() : value_(next()) {}
    ResourceId(const ResourceId&) : value_(next()) {}
    ResourceId& operator=(const ResourceId&) {
        value_ = next();
        return *this;
    }
    std::uint64_t value() const { return value_; }

private:
    static std::uint64_t next() {
        static std::atomic<std::uint64_t> counter{1};
        return counter.fetch_add(1, std::memory_order_relaxed);
    }
    std::uint64_t value_;
};

}  // namespace engine
