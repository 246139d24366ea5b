#pragma once
// Weak references to objects and components that read as missing once their target is destroyed.
//
// Every object and component owns a life slot: a generation counter in a table that is never
// freed. A reference keeps the target's address, its slot and the generation it saw; the target's
// destruction bumps the generation, so the reference reads as null from then on. Checking costs one
// load and one compare. Slots are recycled, and the generation tells a recycled slot from the old
// target.

#include <atomic>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace engine {

struct LifeSlot {
    std::atomic<std::uint32_t> generation{1};
    // Place in the table, and the next free slot's place plus one while this one is free.
    std::uint32_t index = 0;
    std::uint32_t next_free = 0;
};

// Held by every object and component: takes a slot on construction, retires it on destruction.
class LifeToken {
public:
    LifeToken();
    ~LifeToken();
    LifeToken(const LifeToken&) = delete;
    LifeToken& operator=(const LifeToken&) = delete;

    const LifeSlot* slot() const { return slot_; }
    std::uint32_t generation() const { return generation_; }

private:
    LifeSlot* slot_;
    std::uint32_t generation_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { reset(target); }
    Ref(T& target) { reset(&target); }
    template <class U>
    requires std::convertible_to<U*, T*> Ref(const Ref<U>& other)
        : target_(other.target_), slot_(other.slot_), generation_(other.generation_) {}

    Ref& operator=(T* target) {
        reset(target);
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        reset(nullptr);
        return *this;
    }

    // The target, or null once it has been destroyed.
    T* get() const {
        return slot_ && slot_->generation.load(std::memory_order_relaxed) == generation_ ? target_ : nullptr;
    }
    operator T*() const { return get(); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    // True when the reference was set to something that has since been destroyed.
    bool expired() const { return slot_ && !get(); }

private:
    template <class U>
    friend class Ref;

    void reset(T* target) {
        target_ = target;
        if (target) {
            const LifeToken& token = target->life_token();
            slot_ = token.slot();
            generation_ = token.generation();
        } else {
            slot_ = nullptr;
            generation_ = 0;
        }
    }

    T* target_ = nullptr;
    const LifeSlot* slot_ = nullptr;
    std::uint32_t generation_ = 0;
};

template <class T, class U>
bool operator==(const Ref<T>& a, const Ref<U>& b) {
    return a.get() == b.get();
}
// A reference against a pointer or null compares through the conversion to a pointer.

}  // namespace engine
