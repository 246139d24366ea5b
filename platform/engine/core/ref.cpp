// The table of life slots behind weak references.
#include "platform/engine/core/ref.hpp"

#include <memory>
#include <mutex>
#include <vector>

namespace engine {

namespace {

// Slots live in chunks that are never freed, so a reference can outlive its world and still read
// its slot safely.
constexpr std::size_t kChunkSize = 4096;

class SlotTable {
public:
    LifeSlot* acquire() {
        std::lock_guard lock(mutex_);
        if (free_head_ != 0) {
            LifeSlot* s = at(free_head_ - 1);
            free_head_ = s->next_free;
            return s;
        }
        if (count_ == chunks_.size() * kChunkSize) chunks_.push_back(std::make_unique<LifeSlot[]>(kChunkSize));
        LifeSlot* s = at(count_);
        s->index = static_cast<std::uint32_t>(count_++);
        return s;
    }

    void release(LifeSlot* s) {
        std::lock_guard lock(mutex_);
        // A generation of 0 is never handed out, so a default reference never matches a slot.
        std::uint32_t next = s->generation.load(std::memory_order_relaxed) + 1;
        s->generation.store(next == 0 ? 1 : next, std::memory_order_relaxed);
        s->next_free = free_head_;
        free_head_ = s->index + 1;
    }

private:
    LifeSlot* at(std::size_t i) { return &chunks_[i / kChunkSize][i % kChunkSize]; }

    std::mutex mutex_;
    std::vector<std::unique_ptr<LifeSlot[]>> chunks_;
    std::size_t count_ = 0;
    // One past the index of the first free slot; 0 when none is free.
    std::uint32_t free_head_ = 0;
};

SlotTable& table() {
    // Never destroyed: references in static storage may still be read at exit.
    static SlotTable* t = new SlotTable;
    return *t;
}

}  // namespace

LifeToken::LifeToken() : slot_(table().acquire()), generation_(slot_->generation.load(std::memory_order_relaxed)) {}

LifeToken::~LifeToken() {
    table().release(slot_);
}

}  // namespace engine
