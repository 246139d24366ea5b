// The garage's start, its per-frame redraw and every shop handler.
#include "game/garage/CAR_UPGRADE.hpp"

#include <array>
#include <string>

#include "game/audio/Sound_Manager.hpp"
#include "game/front_end/Splash.hpp"
#include "game/props/MoveObject_PlusRotate.hpp"
#include "game/saved_state/car_key.hpp"
#include "game/saved_state/first_run_blocks.hpp"
#include "game/saved_state/pref_keys.hpp"
#include "game/saved_state/purse.hpp"
#include "game/saved_state/stored_index.hpp"
#include "platform/engine/core/log.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/prefs/preference_store.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/engine/ui/raw_image.hpp"
#include "platform/engine/ui/text.hpp"

namespace game {

// Works between the preference store and the screen: button handlers write coins, ownership and
// selections to the store, and refresh, called by update, turns them back into markers, tags,
// texts and pictures. Three shared indexes say which car, partner and shop tab are in view, and
// start loads the first two from the store. Paint, rims and stickers run through one code path
// driven by the kTabs table. Refresh also sets Car_Price and Nitro_Price, which the car and nitro
// handlers charge, so it has to run before a purchase of either.
int CAR_UPGRADE::CAR_INDEX = 1;
int CAR_UPGRADE::PARTNER_INDEX = 1;
// Start does not reload this one, so the tab last opened is still open when another garage starts
// in the same run.
int CAR_UPGRADE::MODIFY_INDEX = 1;

namespace {

// Turns a bad index into null, which show, enable and set_text accept. Callers rely on this: a
// selection of 0 arrives here as -1 and simply finds nothing. The sign is tested before the cast
// to size_t, which would make -1 a huge number.
template <class T>
T* at(const std::vector<engine::Ref<T>>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<std::size_t>(index)];
}

// Calls set_active only on a real change, since refresh asks for the same state frame after frame.
void show(engine::Object* o, bool on) {
    if (o && o->active_self() != on) o->set_active(on);
}

// The same change-only rule as show, for a single component instead of a whole object.
void enable(engine::Component* c, bool on) {
    if (c && c->enabled() != on) c->set_enabled(on);
}

void set_text(engine::Text* t, const std::string& s) {
    if (t) t->set_text(s);
}

// The three shop tabs: ownership and selection suffixes, and the garage's arrays for each.
struct Tab {
    // Both are suffixes, made into full keys by car_key with the car's number; the owned key also
    // takes the slot number, while the selected key holds the chosen slot as its value. The
    // members below are pointers to members, read with this->*, so one constant table serves
    // whichever garage is running.
    keys::Key owned, selected;
    std::vector<int> CAR_UPGRADE::*prices;
    std::vector<engine::Ref<engine::RawImage>> CAR_UPGRADE::*markers;
    std::vector<engine::Ref<engine::Object>> CAR_UPGRADE::*tags;
    std::vector<engine::Ref<engine::RawImage>> CAR_UPGRADE::*boxes;
    std::vector<engine::TexturePtr> CAR_UPGRADE::*car1, CAR_UPGRADE::*car2;
    std::vector<engine::Ref<engine::Text>> CAR_UPGRADE::*labels;
};

// The order is a contract: tab number t is found at t - 1, both for MODIFY_INDEX and for the
// numbers 1, 2 and 3 that the buy handlers pass to slot_button.
const std::array<Tab, 3> kTabs = {{
    {keys::suffix::COLOR_TEXTURE_, keys::suffix::COLOR, &CAR_UPGRADE::Color_Buy_Val, &CAR_UPGRADE::Color_Selected,
     &CAR_UPGRADE::ColorPrice_Value, &CAR_UPGRADE::Color_BOX, &CAR_UPGRADE::CAR_1_IMG, &CAR_UPGRADE::CAR_2_IMG,
     &CAR_UPGRADE::Color_BUY_TXT_Value},
    {keys::suffix::WHEEL_TEXTURE_, keys::suffix::WHEEL, &CAR_UPGRADE::Wheel_Rim_Buy_Val,
     &CAR_UPGRADE::Wheel_Rim_Selected, &CAR_UPGRADE::WheelPrice_Value, &CAR_UPGRADE::Wheel_Rim_BOX,
     &CAR_UPGRADE::CAR_1_Wheel_Rim, &CAR_UPGRADE::CAR_2_Wheel_Rim, &CAR_UPGRADE::Wheel_Rim_BUY_TXT_Value},
    {keys::suffix::STICKER_TEXTURE_, keys::suffix::STICKER, &CAR_UPGRADE::Sticker_Buy_Val,
     &CAR_UPGRADE::Sticker_Selected, &CAR_UPGRADE::StickerPrice_Value, &CAR_UPGRADE::Sticker_BOX,
     &CAR_UPGRADE::CAR_1_Sticker, &CAR_UPGRADE::CAR_2_Sticker, &CAR_UPGRADE::Sticker_BUY_TXT_Value},
}};

}  // namespace

// The store keys of one performance upgrade: its current value, the two ends of its range, and
// slot, which counts the steps bought so far.
struct CAR_UPGRADE::Upgrade {
    keys::Key value, min, max, slot;
    const char* log;
};

void CAR_UPGRADE::start() {
    // Runs before any read below, so that those reads see what the first-run block has written.
    first_run::garage_block(prefs());
    // Index keys are taken into their ranges before use. A control mode that is none of the
    // three changes nothing, as ChangeController does with any other index; a car or partner that
    // does not exist reads as the first.
    ChangeController(stored_index(prefs(), keys::CONTROL_NO, kControlModeCount, 0) - 1);
    CAR_INDEX = selected_car(prefs());
    PARTNER_INDEX = stored_index(prefs(), keys::SELECTED_PARTNER_INDEX, kPartnerCount, 1);
    for (const Tab& tab : kTabs) {
        const auto& labels = this->*tab.labels;
        const auto& prices = this->*tab.prices;
        // Stops at the shorter list, so a label without a price keeps its text.
        for (std::size_t i = 0; i < labels.size() && i < prices.size(); ++i)
            set_text(labels[i], std::to_string(prices[i]));
    }
}

void CAR_UPGRADE::update() {
    refresh();
}

void CAR_UPGRADE::refresh() {
    const int n = CAR_INDEX;
    auto& p = prefs();
    // Selection markers: the selected slot of each tab.
    for (const Tab& tab : kTabs) {
        const auto& markers = this->*tab.markers;
        // A selection that names no slot marks none.
        const int v = stored_index(p, car_key(n, tab.selected), kSlotCount, 0);
        // Only a selected marker that is still dark causes work: all markers are cleared first and
        // then this one is lit, which keeps one marker per tab.
        if (engine::RawImage* m = at(markers, v - 1); m && !m->enabled()) {
            for (const auto& other : markers) enable(other, false);
            enable(m, true);
        }
    }
    // The open tab.
    if (engine::RawImage* h = at(Modify_Box_Selected, MODIFY_INDEX - 1); h && !h->enabled()) {
        // Reached only when the open tab's highlight is off, as after a tab change. Highlights and
        // scroll panels share an index, so one loop clears both.
        for (std::size_t i = 0; i < Modify_Box_Selected.size(); ++i) {
            enable(Modify_Box_Selected[i], false);
            show(at(Modify_Scroll_Obj, static_cast<int>(i)), false);
        }
        enable(h, true);
        show(at(Modify_Scroll_Obj, MODIFY_INDEX - 1), true);
    }
    // The partner.
    if (engine::Object* o = at(Partner_Select_Obj, PARTNER_INDEX - 1); o && !o->active_self()) {
        // Hides all partners before showing the chosen one, so two are not left visible together.
        for (const auto& other : Partner_Select_Obj) show(other, false);
        show(o, true);
    }
    // Read from the store each time, so a handler that changes the purse has no text to update
    // itself.
    set_text(Coin_TXT, std::to_string(p.get_int(keys::CURRENT_GOLD)));
    // Price tags of what is not owned; a slot not owned shows no marker, even when selected.
    for (const Tab& tab : kTabs)
        for (int k = 1; k <= 6; ++k) {
            const bool owned = p.get_int(car_key(n, tab.owned, k)) == 1;
            show(at(this->*tab.tags, k - 1), !owned);
            // Must follow the marker pass above, which may just have lit this slot; run before it,
            // the marker of an unowned selection would stay on.
            if (!owned) enable(at(this->*tab.markers, k - 1), false);
        }
    auto* arrow = NEXT_Arrow ? NEXT_Arrow->get_component<MoveObject_PlusRotate>() : nullptr;
    // Shows the nitro offer for the car in view. Nitro_Price is left here for BT_NITRO_BUY to
    // charge, and changes only while that car's nitro is still for sale.
    auto nitro = [&](keys::Key owned, int price) {
        if (p.get_int(owned) != 0) {
            show(Nitro_Buy_Obj, false);
        } else {
            show(Nitro_Buy_Obj, true);
            set_text(Nitro_Price_TXT, std::to_string(price) + " $");
            Nitro_Price = price;
        }
    };
    // Car 1 has no purchase of its own, so its panel is hidden and the next button stays usable.
    if (n == 1) {
        show(at(All_Car, 0), true);
        show(CarBuy_Obj, false);
        if (BT_NEXT) BT_NEXT->set_interactable(true);
        if (Car_Detail_IMG && !Car_Detail_Texture.empty()) Car_Detail_IMG->set_texture(Car_Detail_Texture[0]);
        nitro(keys::CAR_1_NITRO_BUY, Nitro_Price_Val[0]);
        enable(arrow, true);
    } else {
        show(at(All_Car, 0), false);
        if (Car_Detail_IMG && Car_Detail_Texture.size() > 1) Car_Detail_IMG->set_texture(Car_Detail_Texture[1]);
        const bool owned = p.get_int(keys::CAR_2_BUY) != 0;
        show(CarBuy_Obj, !owned);
        if (!owned) {
            set_text(CarPrice_TXT, std::to_string(Car_2_Price_Val) + " $");
            // BT_BUYCAR charges this field, so the price taken is the one on display.
            Car_Price = Car_2_Price_Val;
        }
        // Going further with car 2 needs ownership; both the button and the moving arrow follow
        // it.
        if (BT_NEXT) BT_NEXT->set_interactable(owned);
        enable(arrow, owned);
        nitro(keys::CAR_2_NITRO_BUY, Nitro_Price_Val[1]);
    }
    for (const Tab& tab : kTabs) {
        const auto& pictures = n == 1 ? this->*tab.car1 : this->*tab.car2;
        const auto& boxes = this->*tab.boxes;
        // Thumbnails depend on the car in view, so they are set again here and follow a car change
        // without help from the handlers.
        for (std::size_t i = 0; i < boxes.size() && i < pictures.size(); ++i)
            if (boxes[i]) boxes[i]->set_texture(pictures[i]);
    }
}

void CAR_UPGRADE::ChangeController(int index) {
    // Start passes -1 when the stored mode is invalid, and this check makes that a call with no
    // effect.
    if (index < 0 || index > 2) return;
    // The store counts modes from 1 and the picture list from 0, so index 2 is stored as 3. It is
    // saved even if there is no picture to show.
    prefs().set_int(keys::CONTROL_NO, index + 1);
    if (Control_BT && static_cast<std::size_t>(index) < Control_IMG.size())
        Control_BT->set_texture(Control_IMG[static_cast<std::size_t>(index)]);
}

void CAR_UPGRADE::BT_CAR_Next() {
    BT_Sound();
    if (CAR_INDEX == 1) {
        CAR_INDEX = 2;
        // Saved on browsing, before any purchase; refresh picks up the new index and redraws for
        // that car.
        prefs().set_int(keys::SELECTED_CAR_INDEX, CAR_INDEX);
    }
}

void CAR_UPGRADE::BT_CAR_Prev() {
    BT_Sound();
    if (CAR_INDEX == 2) {
        CAR_INDEX = 1;
        prefs().set_int(keys::SELECTED_CAR_INDEX, CAR_INDEX);
    }
}

void CAR_UPGRADE::BT_Partner_Next() {
    BT_Sound();
    // Partners run from 1 to 3: at 2 this still steps to 3, and at 3 it stays there.
    if (PARTNER_INDEX <= 2) {
        ++PARTNER_INDEX;
        prefs().set_int(keys::SELECTED_PARTNER_INDEX, PARTNER_INDEX);
    }
}

void CAR_UPGRADE::BT_Partner_Prev() {
    BT_Sound();
    // The lower end: 2 steps back to 1, and 1 stays.
    if (PARTNER_INDEX >= 2) {
        --PARTNER_INDEX;
        prefs().set_int(keys::SELECTED_PARTNER_INDEX, PARTNER_INDEX);
    }
}

void CAR_UPGRADE::BT_BUYCAR() {
    if (CAR_INDEX != 2) return;
    const int gold = prefs().get_int(keys::CURRENT_GOLD);
    if (gold >= Car_Price && prefs().get_int(keys::CAR_2_BUY) == 0) {
        prefs().set_int(keys::CURRENT_GOLD, gold - Car_Price);
        // The charge and the ownership flag are written together; refresh then hides the buy panel
        // and enables the next button.
        prefs().set_int(keys::CAR_2_BUY, 1);
        BT_BuySound();
    } else {
        not_enough_coins();
    }
}

void CAR_UPGRADE::BT_FreeCoin() {
    // The routine only locks the button for a while; the coins are paid without waiting for it.
    start_routine(Coin_WaitDelay());
    pay_coins(prefs(), keys::CURRENT_GOLD, kFreeCoins);
}

engine::Routine CAR_UPGRADE::Coin_WaitDelay() {
    if (FreeCoin_BT) FreeCoin_BT->set_interactable(false);
    // The routine is suspended here for 2.5 seconds while the game runs on, then resumes to unlock
    // the button.
    co_await engine::wait_seconds(kFreeCoinLock);
    if (FreeCoin_BT) FreeCoin_BT->set_interactable(true);
}

void CAR_UPGRADE::upgrade(const Upgrade& u, float price) {
    BT_Sound();
    auto& p = prefs();
    const int gold = p.get_int(keys::CURRENT_GOLD);
    // An upgrade has ten steps, so counts 0 to 9 leave room for another. At 10 nothing is charged
    // and no coin warning opens.
    const bool steps_left = p.get_float(u.slot) < 10.0f;
    if (price <= static_cast<float>(gold) && steps_left) {
        p.set_int(keys::CURRENT_GOLD, gold - static_cast<int>(price));
        // One step is a tenth of the range in whole numbers: with a range of 100 to 250, each step
        // adds 15. Any remainder of the division is dropped.
        const int value = p.get_int(u.value) + (p.get_int(u.max) - p.get_int(u.min)) / 10;
        p.set_int(u.value, value);
        p.set_float(u.slot, p.get_float(u.slot) + 1.0f);
        engine::debug_log().line(std::string(u.log) + std::to_string(value));
        BT_BuySound();
    } else if (steps_left) {
        not_enough_coins();
    }
}

void CAR_UPGRADE::BT_Upgrade_Engine() {
    upgrade(
        {keys::CAR_1_ENGINE, keys::CAR_1_ENGINE_MIN, keys::CAR_1_ENGINE_MAX, keys::CAR_1_ENGINE_SLOT, "Engine....."},
        Engine_Val);
}

void CAR_UPGRADE::BT_Upgrade_Speed() {
    upgrade({keys::CAR_1_SPEED, keys::CAR_1_SPEED_MIN, keys::CAR_1_SPEED_MAX, keys::CAR_1_SPEED_SLOT, "Speed....."},
            Speed_Val);
}

void CAR_UPGRADE::BT_Upgrade_Brake() {
    upgrade({keys::CAR_1_BRAKE, keys::CAR_1_BRAKE_MIN, keys::CAR_1_BRAKE_MAX, keys::CAR_1_BRAKE_SLOT, "Brake....."},
            Brake_Val);
}

void CAR_UPGRADE::BT_Modify_Open() {
    // Entry 0 is what shows while the modify panel is closed and entry 1 what shows while it is
    // open; closing swaps them back.
    BT_Sound();
    show(at(Modify_ON_OFF, 0), false);
    show(at(Modify_ON_OFF, 1), true);
}

void CAR_UPGRADE::BT_Modify_Close() {
    BT_Sound();
    show(at(Modify_ON_OFF, 0), true);
    show(at(Modify_ON_OFF, 1), false);
}

void CAR_UPGRADE::Modify_BT_1() {
    BT_Sound();
    // Only the index changes here; refresh moves the highlight and the scroll panel to match.
    MODIFY_INDEX = 1;
}

void CAR_UPGRADE::Modify_BT_2() {
    BT_Sound();
    MODIFY_INDEX = 2;
}

void CAR_UPGRADE::Modify_BT_3() {
    BT_Sound();
    MODIFY_INDEX = 3;
}

void CAR_UPGRADE::slot_button(int tab_number, int k) {
    BT_Sound();
    const Tab& tab = kTabs[static_cast<std::size_t>(tab_number - 1)];
    auto& p = prefs();
    // An owned slot is selected at once, with no dialog and no charge.
    if (p.get_int(car_key(CAR_INDEX, tab.owned, k)) != 0) {
        p.set_int(car_key(CAR_INDEX, tab.selected), k);
        return;
    }
    const auto& prices = this->*tab.prices;
    if (k < 1 || k > static_cast<int>(prices.size())) return;
    if (p.get_int(keys::CURRENT_GOLD) < prices[static_cast<std::size_t>(k - 1)]) {
        not_enough_coins();
        return;
    }
    buy_dialog(true);
    // Remembers the slot for BT_Modify_BUY_YES. Nothing is charged until the dialog is confirmed.
    Buy_Index = k;
}

void CAR_UPGRADE::BT_Color_Buy_Select(int Index_Value) {
    slot_button(1, Index_Value);
}

void CAR_UPGRADE::BT_WheelRim_Buy_Select(int Index_Value) {
    slot_button(2, Index_Value);
}

void CAR_UPGRADE::BT_Sticker_Buy_Select(int Index_Value) {
    slot_button(3, Index_Value);
}

void CAR_UPGRADE::BT_Modify_BUY_YES() {
    Buy_Confirm_YES(Buy_Index);
}

void CAR_UPGRADE::Buy_Confirm_YES(int k) {
    // MODIFY_INDEX is public and shared, so it is checked before it indexes kTabs. The tab comes
    // from it, as the dialog keeps only the slot.
    if (MODIFY_INDEX < 1 || MODIFY_INDEX > 3) {
        buy_dialog(false);
        return;
    }
    const Tab& tab = kTabs[static_cast<std::size_t>(MODIFY_INDEX - 1)];
    auto& p = prefs();
    const std::string owned = car_key(CAR_INDEX, tab.owned, k);
    if (p.get_int(owned) != 0) {
        // Paint already owned is left as it is; rims and stickers are selected.
        if (MODIFY_INDEX != 1) p.set_int(car_key(CAR_INDEX, tab.selected), k);
        buy_dialog(false);
        return;
    }
    const auto& prices = this->*tab.prices;
    const int gold = p.get_int(keys::CURRENT_GOLD);
    // Slot and purse are tested again here, because this method is public and takes its slot from
    // the caller.
    if (k >= 1 && k <= static_cast<int>(prices.size()) && gold >= prices[static_cast<std::size_t>(k - 1)]) {
        p.set_int(keys::CURRENT_GOLD, gold - prices[static_cast<std::size_t>(k - 1)]);
        p.set_int(owned, 1);
        BT_BuySound();
        // A new purchase is also selected, paint included, so the car wears it without a second
        // press.
        p.set_int(car_key(CAR_INDEX, tab.selected), k);
    } else {
        not_enough_coins();
    }
    buy_dialog(false);
}

// For extras with a single owned flag per car. The first paid press only buys; when_owned runs on
// later presses, so buying AWD does not yet switch the drive type to it.
void CAR_UPGRADE::buy_or_select(std::string_view owned_suffix, int price, const std::function<void()>& when_owned) {
    BT_Sound();
    auto& p = prefs();
    const std::string owned = car_key(CAR_INDEX, owned_suffix);
    if (p.get_int(owned) != 0) {
        when_owned();
        return;
    }
    const int gold = p.get_int(keys::CURRENT_GOLD);
    if (gold >= price) {
        p.set_int(keys::CURRENT_GOLD, gold - price);
        p.set_int(owned, 1);
        BT_BuySound();
    } else {
        not_enough_coins();
    }
}

void CAR_UPGRADE::BT_DRIVE_AWD() {
    buy_or_select(keys::suffix::AWD_BUY, AWD_Price_Val,
                  [this] { prefs().set_int(car_key(CAR_INDEX, keys::suffix::WHEEL_TYPE), 1); });
}

void CAR_UPGRADE::BT_DRIVE_FWD() {
    BT_Sound();
    // Front-wheel drive needs no purchase, so it is set directly. The stored types are 1 for
    // all-wheel, 2 for front-wheel and 3 for rear-wheel.
    prefs().set_int(car_key(CAR_INDEX, keys::suffix::WHEEL_TYPE), 2);
}

void CAR_UPGRADE::BT_DRIVE_RWD() {
    buy_or_select(keys::suffix::RWD_BUY, RWD_Price_Val,
                  [this] { prefs().set_int(car_key(CAR_INDEX, keys::suffix::WHEEL_TYPE), 3); });
}

void CAR_UPGRADE::BT_SS_ABS() {
    BT_Sound();
    const std::string key = car_key(CAR_INDEX, keys::suffix::ABS);
    // Flips between 0 and 1 with no ownership test, as this aid is not sold; the other two go
    // through buy_or_select first.
    prefs().set_int(key, prefs().get_int(key) == 0 ? 1 : 0);
}

void CAR_UPGRADE::BT_SS_TCS() {
    buy_or_select(keys::suffix::TCS_BUY, TCS_Price_Val, [this] {
        const std::string key = car_key(CAR_INDEX, keys::suffix::TCS);
        prefs().set_int(key, prefs().get_int(key) == 0 ? 1 : 0);
    });
}

void CAR_UPGRADE::BT_SS_ESP() {
    buy_or_select(keys::suffix::ESP_BUY, ESP_Price_Val, [this] {
        const std::string key = car_key(CAR_INDEX, keys::suffix::ESP);
        prefs().set_int(key, prefs().get_int(key) == 0 ? 1 : 0);
    });
}

void CAR_UPGRADE::BT_NITRO_BUY() {
    auto& p = prefs();
    // The price refresh last put on display for the car in view.
    const int price = Nitro_Price;
    if (CAR_INDEX == 1) {
        const int gold = p.get_int(keys::CURRENT_GOLD);
        if (gold < price || p.get_int(keys::CAR_1_NITRO_BUY) != 0) {
            not_enough_coins();
        } else {
            p.set_int(keys::CURRENT_GOLD, gold - price);
            p.set_int(keys::CAR_1_NITRO_BUY, 1);
            BT_BuySound();
        }
    }
    if (CAR_INDEX == 2) {
        const int gold = p.get_int(keys::CURRENT_GOLD);
        if (gold >= price && p.get_int(keys::CAR_2_NITRO_BUY) == 0) {
            p.set_int(keys::CURRENT_GOLD, gold - price);
            p.set_int(keys::CAR_2_NITRO_BUY, 1);
            BT_BuySound();
        } else {
            not_enough_coins();
        }
    }
}

void CAR_UPGRADE::Controll_Click() {
    BT_Sound();
    // The stored mode is one above its index, so passing it back as an index moves one mode on: 1
    // becomes 2, 2 becomes 3, and 3 or anything else returns to 1.
    const int mode = prefs().get_int(keys::CONTROL_NO);
    if (mode == 1)
        ChangeController(1);
    else if (mode == 2)
        ChangeController(2);
    else
        ChangeController(0);
}

void CAR_UPGRADE::BT_Sound() {
    // With no sound manager found, the press is silent and the handler carries on.
    if (auto* sm = Sound_Manager::on_sound_object(*this)) sm->BT_CLICK_Sound();
}

void CAR_UPGRADE::BT_BuySound() {
    if (auto* sm = Sound_Manager::on_sound_object(*this)) sm->BT_BUY_CLICK_Sound();
}

void CAR_UPGRADE::BT_Alert_Sound() {
    if (auto* sm = Sound_Manager::on_sound_object(*this)) sm->Alert_Open_Sound();
}

void CAR_UPGRADE::not_enough_coins() {
    // The menu's dialogs belong to the Splash component on the main camera; without either, no
    // warning appears.
    if (engine::Object* cam = find("Main Camera"))
        if (auto* menu = cam->get_component<Splash>()) menu->BT_NotEnough_Open();
}

void CAR_UPGRADE::buy_dialog(bool open) {
    if (engine::Object* cam = find("Main Camera"))
        if (auto* menu = cam->get_component<Splash>()) open ? menu->BT_Buy_Dialog_Open() : menu->BT_Buy_Dialog_Close();
}

}  // namespace game
