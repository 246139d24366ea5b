// The starting values of the menu, the garage and the free-coin clock.
#include "game/saved_state/first_run_values.hpp"

#include <array>

#include "game/saved_state/car_key.hpp"

namespace game::first_run {

namespace {

namespace k = keys;
namespace s = keys::suffix;
// Short names for the tables below. The type decides how the number is stored, not how it is held:
// every value is a float here, and the first-run blocks cast an Int back, so 500 coins are stored
// as the integer 500. Whole numbers of this size pass through a float unchanged.
constexpr Start_Type Int = Start_Type::Int;
constexpr Start_Type Float = Start_Type::Float;

// No key here appears in the garage's or the clock's table, so the three blocks may run in any
// order without overwriting each other. The two volumes are settings that a progress reset must
// put back after this table is written.
constexpr Start_Value kMenu[] = {
    {plain(k::LVL_NO), Int, 1},         {plain(k::LVL_COMPLETED), Int, 1},  {plain(k::SOUND_VOLUME), Float, 1},
    {plain(k::MUSIC_VOLUME), Float, 1}, {plain(k::CURRENT_GOLD), Int, 500},
};

// Car 1's performance steps; slot 1 of each shop owned on both cars; RWD and ABS owned, ABS on;
// both cars owned, no nitro; the first paint, rim and sticker chosen; RWD driven; control mode 3.
constexpr Start_Value kGarage[] = {
    {plain(k::CAR_1_ENGINE), Int, 4000},
    {plain(k::CAR_1_ENGINE_MIN), Int, 4000},
    {plain(k::CAR_1_ENGINE_MAX), Int, 6000},
    {plain(k::CAR_1_ENGINE_SLOT), Float, 0},
    {plain(k::CAR_1_SPEED), Int, 160},
    {plain(k::CAR_1_SPEED_MIN), Int, 160},
    {plain(k::CAR_1_SPEED_MAX), Int, 250},
    {plain(k::CAR_1_SPEED_SLOT), Float, 0},
    {plain(k::CAR_1_BRAKE), Int, 3000},
    {plain(k::CAR_1_BRAKE_MIN), Int, 3000},
    {plain(k::CAR_1_BRAKE_MAX), Int, 9000},
    {plain(k::CAR_1_BRAKE_SLOT), Float, 0},
    {car(1, s::COLOR_TEXTURE_, 1), Int, 1},
    {car(1, s::COLOR_TEXTURE_, 2), Int, 0},
    {car(1, s::COLOR_TEXTURE_, 3), Int, 0},
    {car(1, s::COLOR_TEXTURE_, 4), Int, 0},
    {car(1, s::COLOR_TEXTURE_, 5), Int, 0},
    {car(1, s::COLOR_TEXTURE_, 6), Int, 0},
    {car(2, s::COLOR_TEXTURE_, 1), Int, 1},
    {car(2, s::COLOR_TEXTURE_, 2), Int, 0},
    {car(2, s::COLOR_TEXTURE_, 3), Int, 0},
    {car(2, s::COLOR_TEXTURE_, 4), Int, 0},
    {car(2, s::COLOR_TEXTURE_, 5), Int, 0},
    {car(2, s::COLOR_TEXTURE_, 6), Int, 0},
    {car(1, s::WHEEL_TEXTURE_, 1), Int, 1},
    {car(1, s::WHEEL_TEXTURE_, 2), Int, 0},
    {car(1, s::WHEEL_TEXTURE_, 3), Int, 0},
    {car(1, s::WHEEL_TEXTURE_, 4), Int, 0},
    {car(1, s::WHEEL_TEXTURE_, 5), Int, 0},
    {car(1, s::WHEEL_TEXTURE_, 6), Int, 0},
    {car(2, s::WHEEL_TEXTURE_, 1), Int, 1},
    {car(2, s::WHEEL_TEXTURE_, 2), Int, 0},
    {car(2, s::WHEEL_TEXTURE_, 3), Int, 0},
    {car(2, s::WHEEL_TEXTURE_, 4), Int, 0},
    {car(2, s::WHEEL_TEXTURE_, 5), Int, 0},
    {car(2, s::WHEEL_TEXTURE_, 6), Int, 0},
    {car(1, s::STICKER_TEXTURE_, 1), Int, 1},
    {car(1, s::STICKER_TEXTURE_, 2), Int, 0},
    {car(1, s::STICKER_TEXTURE_, 3), Int, 0},
    {car(1, s::STICKER_TEXTURE_, 4), Int, 0},
    {car(1, s::STICKER_TEXTURE_, 5), Int, 0},
    {car(1, s::STICKER_TEXTURE_, 6), Int, 0},
    {car(2, s::STICKER_TEXTURE_, 1), Int, 1},
    {car(2, s::STICKER_TEXTURE_, 2), Int, 0},
    {car(2, s::STICKER_TEXTURE_, 3), Int, 0},
    {car(2, s::STICKER_TEXTURE_, 4), Int, 0},
    {car(2, s::STICKER_TEXTURE_, 5), Int, 0},
    {car(2, s::STICKER_TEXTURE_, 6), Int, 0},
    {car(1, s::AWD_BUY), Int, 0},
    {car(1, s::FWD_BUY), Int, 0},
    {car(1, s::RWD_BUY), Int, 1},
    {car(2, s::AWD_BUY), Int, 0},
    {car(2, s::FWD_BUY), Int, 0},
    {car(2, s::RWD_BUY), Int, 1},
    {car(1, s::ABS_BUY), Int, 1},
    {car(1, s::TCS_BUY), Int, 0},
    {car(1, s::ESP_BUY), Int, 0},
    {car(2, s::ABS_BUY), Int, 1},
    {car(2, s::TCS_BUY), Int, 0},
    {car(2, s::ESP_BUY), Int, 0},
    {car(1, s::ABS), Int, 1},
    {car(1, s::TCS), Int, 0},
    {car(1, s::ESP), Int, 0},
    {car(2, s::ABS), Int, 1},
    {car(2, s::TCS), Int, 0},
    {car(2, s::ESP), Int, 0},
    {plain(k::CAR_1_BUY), Int, 1},
    {plain(k::CAR_2_BUY), Int, 1},
    {plain(k::CAR_1_NITRO_BUY), Int, 0},
    {plain(k::CAR_2_NITRO_BUY), Int, 0},
    {car(1, s::COLOR), Int, 1},
    {car(2, s::COLOR), Int, 1},
    {car(1, s::WHEEL), Int, 1},
    {car(2, s::WHEEL), Int, 1},
    {car(1, s::STICKER), Int, 1},
    {car(2, s::STICKER), Int, 1},
    {plain(k::SELECTED_CAR_INDEX), Int, 1},
    {plain(k::SELECTED_PARTNER_INDEX), Int, 1},
    {car(1, s::WHEEL_TYPE), Int, 3},
    {car(2, s::WHEEL_TYPE), Int, 3},
    {plain(k::CAR_COLOR), Int, 1},
    {plain(k::CONTROL_NO), Int, 3},
};

// Both values are 0, but the types differ: a progress reset first clears FREECOIN_ENABLE_TIME as
// an integer, and this row then stores it as a float again.
constexpr Start_Value kClock[] = {
    {plain(k::FREECOIN_ENABLE_TIME), Float, 0},
    {plain(k::FOUCUS_SSS), Int, 0},
};

}  // namespace

std::string Start_Key::spelled() const {
    // Car 0 marks a key that belongs to no car: the name is already whole, as in "LVL_NO", and the
    // slot is ignored.
    if (car == 0) return std::string(name);
    // Cars and slots count from 1, which leaves slot 0 free to mean "no slot": car(2, COLOR)
    // spells "CAR_2_COLOR", and car(1, WHEEL_TEXTURE_, 5) spells "CAR_1_WHEEL_TEXTURE_5".
    return slot == 0 ? car_key(car, name) : car_key(car, name, slot);
}

const Block& menu_values() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The block only views kMenu, which works because the table has static storage too. The
    // marker stands apart from the table because it must be written after every row; listed among
    // the rows, it could be set while later ones were still missing.
    static const Block block{kMenu, k::DEFAULT_VALUES, 100};
    return block;
}

const Block& garage_values() {
    // Has its own marker, so the garage's values are written even when the menu's block has
    // already run, and the other way round.
    static const Block block{kGarage, k::FIRST_TIME_VALUES, 100};
    return block;
}

const Block& clock_values() {
    // The marker only has to differ from 0 to count as set, so 1 guards this block as well as 100
    // guards the other two.
    static const Block block{kClock, k::One_Time_SET, 1};
    return block;
}

}  // namespace game::first_run
