#pragma once
// Test helpers for the clock: switches the time-zone rules and the wall clock for one test and
// puts both back afterwards.

#include <string>

#include "platform/engine/clock/time_zone.hpp"
#include "platform/engine/clock/wall_clock.hpp"

namespace testing_support {

class ZoneGuard {
public:
    explicit ZoneGuard(const std::string& tz) : previous_(engine::time_zone().set_rules(tz)) {}
    ~ZoneGuard() { engine::time_zone().set_rules(previous_); }
    void set(const std::string& tz) { engine::time_zone().set_rules(tz); }

private:
    std::string previous_;
};

class WallClockGuard {
public:
    WallClockGuard() { engine::wall_clock().reset(); }
    ~WallClockGuard() { engine::wall_clock().reset(); }
};

}  // namespace testing_support
