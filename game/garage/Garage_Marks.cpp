// Step bars, drive-type and aid marks redrawn from the store.
#include "game/garage/Garage_Marks.hpp"

#include "game/garage/CAR_UPGRADE.hpp"
#include "game/saved_state/car_key.hpp"
#include "game/saved_state/pref_keys.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/prefs/preference_store.hpp"
#include "platform/engine/ui/raw_image.hpp"

namespace game {

namespace {

// Polls the store on each update and pushes what it finds into cells, lamps and tags, so a changed
// value shows without any handler calling in. The step bars read the same three keys whichever car
// is current, while drive types and aids are keyed by the current car. Objects are switched only
// when their state differs, and empty references are skipped.
void show(engine::Object* o, bool on) {
    if (o && o->active_self() != on) o->set_active(on);
}

}  // namespace

void Garage_Marks::update() {
    auto& p = prefs();
    const keys::Key slots[3] = {keys::CAR_1_ENGINE_SLOT, keys::CAR_1_SPEED_SLOT, keys::CAR_1_BRAKE_SLOT};
    for (std::size_t u = 0; u < 3; ++u) {
        const float bought = p.get_float(slots[u]);
        // With 3 steps bought, cells 0 to 2 are lit and the rest unlit.
        for (std::size_t i = 0; i < Step_Cells[u].size(); ++i)
            if (engine::RawImage* cell = Step_Cells[u][i])
                cell->set_color(static_cast<float>(i) < bought ? kLit : kUnlit);
    }
    const int n = CAR_UPGRADE::CAR_INDEX;
    const int type = p.get_int(car_key(n, keys::suffix::WHEEL_TYPE));
    const bool drive_owned[3] = {p.get_int(car_key(n, keys::suffix::AWD_BUY)) != 0, true,
                                 p.get_int(car_key(n, keys::suffix::RWD_BUY)) != 0};
    for (std::size_t i = 0; i < 3; ++i) {
        // Stored types count from 1, so type 2 highlights element 1 and a stored 0 highlights
        // none.
        show(Drive_Selected[i], type == static_cast<int>(i) + 1);
        show(Drive_Price[i], !drive_owned[i]);
    }
    const keys::Key on[3] = {keys::suffix::ABS, keys::suffix::TCS, keys::suffix::ESP};
    const bool aid_owned[3] = {true, p.get_int(car_key(n, keys::suffix::TCS_BUY)) != 0,
                               p.get_int(car_key(n, keys::suffix::ESP_BUY)) != 0};
    for (std::size_t i = 0; i < 3; ++i) {
        if (engine::RawImage* lamp = Aid_Lamp[i]) lamp->set_color(p.get_int(car_key(n, on[i])) != 0 ? kOn : kOff);
        show(Aid_Price[i], !aid_owned[i]);
    }
}

}  // namespace game
