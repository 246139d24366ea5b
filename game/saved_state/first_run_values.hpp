#pragma once
// The starting values of a fresh install as tables of key, type and value: what the menu's, the
// garage's and the free-coin clock's first-run blocks write (first_run_blocks.hpp), in the order
// they write it, and the marker each writes last.

#include <span>
#include <string>

#include "game/saved_state/pref_keys.hpp"

namespace game::first_run {

enum class Start_Type { Int, Float };

// A stored key: `name` as it is, or for a per-car key the suffix that car_key() joins to car 1 or
// 2 (and to a shop slot, 1 to 6).
struct Start_Key {
    keys::Key name;
    int car = 0;
    int slot = 0;

    std::string spelled() const;
};

constexpr Start_Key plain(keys::Key name) {
    return {name, 0, 0};
}
constexpr Start_Key car(int number, keys::Key suffix, int slot = 0) {
    return {suffix, number, slot};
}

struct Start_Value {
    Start_Key key;
    Start_Type type;
    float value;  // a whole number for an Int
};

struct Block {
    std::span<const Start_Value> values;
    // Written last, so a block cut short runs again in full.
    keys::Key marker;
    int marker_value;
};

const Block& menu_values();
const Block& garage_values();
const Block& clock_values();

}  // namespace game::first_run
