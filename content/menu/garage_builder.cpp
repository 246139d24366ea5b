// The garage screen from its screen file (content/screens/data/garage.toml): details, upgrades,
// drive and aids, nitro, control mode, free coins, car choice and the second car's buy panel, the
// slide-out shop, and the partner panel, bound to the garage controller and its marks by name, with
// the prices of shop.toml.
#include "content/menu/garage_builder.hpp"

#include <array>
#include <string>

#include "content/cars/car_art.hpp"
#include "content/cars/car_file.hpp"
#include "content/menu/menu_art.hpp"
#include "content/menu/showroom.hpp"
#include "content/pictures/garage_pictures.hpp"
#include "content/screens/screen_builder.hpp"
#include "game/front_end/Splash.hpp"
#include "game/garage/CAR_UPGRADE.hpp"
#include "game/garage/Color_BT_Scale.hpp"
#include "game/garage/Garage_Marks.hpp"
#include "game/props/MoveObject_PlusRotate.hpp"
#include "platform/engine/core/world.hpp"

namespace content {

namespace {

using engine::Object;
using game::CAR_UPGRADE;

// Puts the garage together around one controller component and a second component that holds its
// marks. The bind functions first copy shop prices and pictures into the controller and register,
// by name, what each widget should do. Building the screen file then applies those bindings, which
// is when widgets are stored in the controller and labels get their text. The showroom comes last,
// because its view takes a label that the screen build fills in. All bindings therefore have to be
// registered before the screen is built.
std::string coins(int price) {
    return price == 0 ? "FREE" : std::to_string(price);
}

// An object without a text component is left as it is.
void set_text(Object& o, const std::string& text) {
    if (auto* t = o.get_component<engine::Text>()) t->set_text(text);
}

// A setter that writes `text` into a label.
void text_of(ScreenBindings& bind, const std::string& name, std::string text) {
    // The text is moved into the setter, which runs only when the screen is built, after the
    // caller's string may be gone.
    bind.setter(name, kinds_holding<engine::Text>(),
                [text = std::move(text)](Object& o, const ScreenIndex&) { set_text(o, text); });
}

void bind_pictures(ScreenBindings& bind, const MenuArt& art, const GaragePictures& pics) {
    // The table holds pointers to the picture handles, so listing them copies none; both art
    // structures only need to live through this call for that.
    const std::pair<const char*, const engine::TexturePtr*> pictures[] = {
        {"button_orange", &art.button_orange}, {"button_green", &art.button_green}, {"button_red", &art.button_red},
        {"button_blue", &art.button_blue},     {"purse", &art.purse},               {"coin", &art.coin},
        {"slot_card", &pics.slot_card},        {"slot_ring", &pics.slot_ring},      {"tab_glow", &pics.tab_glow},
        {"price_tag", &pics.price_tag},        {"step", &pics.step},                {"arrow_left", &pics.arrow_left},
        {"arrow_right", &pics.arrow_right},
    };
    for (const auto& [name, picture] : pictures) bind.picture(name, *picture);
}

void bind_handlers(ScreenBindings& bind, CAR_UPGRADE& g) {
    using G = CAR_UPGRADE;
    const std::pair<const char*, void (G::*)()> handlers[] = {
        {"BT_Upgrade_Engine", &G::BT_Upgrade_Engine}, {"BT_Upgrade_Speed", &G::BT_Upgrade_Speed},
        {"BT_Upgrade_Brake", &G::BT_Upgrade_Brake},   {"BT_DRIVE_AWD", &G::BT_DRIVE_AWD},
        {"BT_DRIVE_FWD", &G::BT_DRIVE_FWD},           {"BT_DRIVE_RWD", &G::BT_DRIVE_RWD},
        {"BT_SS_ABS", &G::BT_SS_ABS},                 {"BT_SS_TCS", &G::BT_SS_TCS},
        {"BT_SS_ESP", &G::BT_SS_ESP},                 {"BT_NITRO_BUY", &G::BT_NITRO_BUY},
        {"Controll_Click", &G::Controll_Click},       {"BT_FreeCoin", &G::BT_FreeCoin},
        {"BT_CAR_Prev", &G::BT_CAR_Prev},             {"BT_CAR_Next", &G::BT_CAR_Next},
        {"BT_BUYCAR", &G::BT_BUYCAR},                 {"BT_Modify_Open", &G::BT_Modify_Open},
        {"Modify_BT_1", &G::Modify_BT_1},             {"Modify_BT_2", &G::Modify_BT_2},
        {"Modify_BT_3", &G::Modify_BT_3},             {"BT_Modify_Close", &G::BT_Modify_Close},
        {"BT_Modify_BUY_YES", &G::BT_Modify_BUY_YES}, {"BT_Partner_Prev", &G::BT_Partner_Prev},
        {"BT_Partner_Next", &G::BT_Partner_Next},
    };
    // Each closure gets its own copy of the method pointer and a reference to the controller,
    // which must outlive the buttons.
    for (const auto& [name, m] : handlers) bind.handler(name, [&g, method = m] { (g.*method)(); });
    // The shop's slots, told which of the six was pressed.
    const std::pair<const char*, void (G::*)(int)> slots[] = {
        {"BT_Color_Buy_Select", &G::BT_Color_Buy_Select},
        {"BT_WheelRim_Buy_Select", &G::BT_WheelRim_Buy_Select},
        {"BT_Sticker_Buy_Select", &G::BT_Sticker_Buy_Select},
    };
    // The last entry of the index is the slot within its list, so these names suit only buttons
    // that the screen file numbers.
    for (const auto& [name, m] : slots)
        bind.handler_at(name, [&g, method = m](const ScreenIndex& at) { (g.*method)(at.back()); });
}

// The performance rows, the drive and the aids: their steps, marks and prices.
void bind_upgrades(ScreenBindings& bind, CAR_UPGRADE& g, game::Garage_Marks& marks) {
    const ShopPrices& shop = shipped_shop();
    g.Engine_Val = shop.engine_step;
    g.Speed_Val = shop.speed_step;
    g.Brake_Val = shop.brake_step;
    // This table, the row names below and Step_Cells share one order: engine, speed, brake.
    // Changing it in one place alone would light the wrong row.
    const std::pair<const char*, float> steps[] = {
        {"BT_Upgrade_Engine", shop.engine_step}, {"BT_Upgrade_Speed", shop.speed_step}, {"BT_Upgrade_Brake", shop.brake_step}};
    const char* const rows[] = {"Engine_Steps", "Speed_Steps", "Brake_Steps"};
    for (std::size_t r = 0; r < 3; ++r) {
        // The steps are floats, and the cast drops any fraction, so a label shows whole coins
        // only.
        text_of(bind, std::string(steps[r].first) + "_Price", coins(static_cast<int>(steps[r].second)));
        // Runs once for each widget of that name and appends its cell, so the cells' order is the
        // order in which the screen builds them. All start unlit.
        bind.setter(rows[r], kinds_holding<engine::RawImage>(), [&marks, r](Object& o, const ScreenIndex&) {
            auto* cell = o.get_component<engine::RawImage>();
            cell->set_color(game::Garage_Marks::kUnlit);
            marks.Step_Cells[r].push_back(cell);
        });
    }
    g.AWD_Price_Val = shop.awd;
    g.RWD_Price_Val = shop.rwd;
    g.TCS_Price_Val = shop.tcs;
    g.ESP_Price_Val = shop.esp;
    struct Option {
        const char* name;
        int price;
        // Together with the index this tells where the option's tag is kept: one of the three
        // places in either the drive or the aid prices.
        std::array<engine::Ref<Object>, 3>* tags;
        std::size_t index;
    };
    // FWD and ABS have a fixed price of 0, so coins words them as FREE and their tags are hidden.
    // The indices run AWD, FWD, RWD and ABS, TCS, ESP.
    const Option options[] = {
        {"BT_DRIVE_AWD", shop.awd, &marks.Drive_Price, 0}, {"BT_DRIVE_FWD", 0, &marks.Drive_Price, 1},
        {"BT_DRIVE_RWD", shop.rwd, &marks.Drive_Price, 2}, {"BT_SS_ABS", 0, &marks.Aid_Price, 0},
        {"BT_SS_TCS", shop.tcs, &marks.Aid_Price, 1},      {"BT_SS_ESP", shop.esp, &marks.Aid_Price, 2},
    };
    // A price tag shows only for what costs something; the marks show and hide the ones there are.
    for (const Option& option : options) {
        text_of(bind, std::string(option.name) + "_Price", coins(option.price));
        bind.setter(std::string(option.name) + "_Tag", kinds_holding<engine::RawImage>(),
                    [option](Object& o, const ScreenIndex&) {
                        // A free option leaves its place in the array unset, so whatever reads the
                        // tags has to allow for empty ones. The option is captured by value
                        // because the local table is gone by the time the screen is built.
                        if (option.price > 0)
                            (*option.tags)[option.index] = &o;
                        else
                            o.set_active(false);
                    });
    }
    bind.setter("Drive_Selected", kinds_holding<engine::RawImage>(), [&marks](Object& o, const ScreenIndex&) {
        // Several widgets share this one name, and each takes the first empty place. The build
        // order therefore decides which mark belongs to which drive, and a widget that finds no
        // empty place is ignored.
        for (auto& slot : marks.Drive_Selected)
            if (!slot) {
                slot = &o;
                break;
            }
    });
    bind.setter("Aid_Lamp", kinds_holding<engine::RawImage>(), [&marks](Object& o, const ScreenIndex&) {
        // Fills the places in build order like the drive marks, but stores the image component
        // rather than the object.
        for (auto& slot : marks.Aid_Lamp)
            if (!slot) {
                slot = o.get_component<engine::RawImage>();
                break;
            }
    });
}

void bind_panels(ScreenBindings& bind, CAR_UPGRADE& g, const GaragePictures& pics) {
    const ShopPrices& shop = shipped_shop();
    // Has to be set before the screen is built, since the label's setter reads the first price
    // from the controller at that point.
    g.Nitro_Price_Val = shop.nitro;
    bind.field("Nitro_Buy_Obj", g.Nitro_Buy_Obj);
    bind.setter("Nitro_Price_TXT", kinds_holding<engine::Text>(), [&g](Object& o, const ScreenIndex&) {
        g.Nitro_Price_TXT = o.get_component<engine::Text>();
        set_text(o, std::to_string(g.Nitro_Price_Val[0]) + " $");
    });
    bind.setter("Control_BT", kinds_holding<engine::RawImage>(), [&g, &pics](Object& o, const ScreenIndex&) {
        g.Control_BT = o.get_component<engine::RawImage>();
        // The pictures are handed over along with the widget, so a screen without this button
        // leaves the controller's list untouched.
        g.Control_IMG = {pics.control[0], pics.control[1], pics.control[2]};
    });
    bind.field("Coin_TXT", g.Coin_TXT);
    bind.field("FreeCoin_BT", g.FreeCoin_BT);
    // Read back by the CarPrice_TXT setter, so it too must be in place before the build.
    g.Car_2_Price_Val = shop.second_car;
    bind.field("CarBuy_Obj", g.CarBuy_Obj);
    bind.setter("CarPrice_TXT", kinds_holding<engine::Text>(), [&g](Object& o, const ScreenIndex&) {
        g.CarPrice_TXT = o.get_component<engine::Text>();
        set_text(o, std::to_string(g.Car_2_Price_Val) + " $");
    });
    bind.setter("Car_Detail_IMG", kinds_holding<engine::RawImage>(), [&g](Object& o, const ScreenIndex&) {
        g.Car_Detail_IMG = o.get_component<engine::RawImage>();
        // Car 1's picture comes first, so the list's index is the car's number less one.
        g.Car_Detail_Texture = {car_shop_pictures(1).details, car_shop_pictures(2).details};
    });
    bind.setter("NEXT_Arrow", kinds_holding<engine::RawImage>(), [&g](Object& o, const ScreenIndex&) {
        auto& nudge = o.add_component<game::MoveObject_PlusRotate>();
        nudge.Distance = 12;
        nudge.delay_Time = 0.6f;
        nudge.Speed = 8;
        g.NEXT_Arrow = &o;
    });
}

// The slide-out shop: its tabs, and the slots of its three lists with their prices.
void bind_shop(ScreenBindings& bind, CAR_UPGRADE& g) {
    // The button goes in at the front and the panel at the back, so the list reads button, panel
    // whichever of them is built first.
    bind.setter("BT_Modify_Open", kinds_holding<engine::Button>(),
                [&g](Object& o, const ScreenIndex&) { g.Modify_ON_OFF.insert(g.Modify_ON_OFF.begin(), &o); });
    bind.setter("Modify_Panel", kinds_holding<engine::RawImage>(), [&g](Object& o, const ScreenIndex&) {
        g.Modify_ON_OFF.push_back(&o);
        // The tabs look for this component on their parent, so the panel must be set up before its
        // tabs.
        o.add_component<game::Color_BT_Scale>();
    });
    bind.setter("Modify_Tab", kinds_holding<engine::Panel>(), [](Object& o, const ScreenIndex&) {
        // Only direct children of the panel are registered; a tab under another parent without the
        // component is skipped silently.
        if (auto* scale = o.parent()->get_component<game::Color_BT_Scale>()) scale->main_BT.push_back(&o);
    });
    bind.list("Modify_Box_Selected", g.Modify_Box_Selected);
    bind.list("Modify_Scroll_Obj", g.Modify_Scroll_Obj);
    const ShopPrices& prices = shipped_shop();
    // Copies the prices into the controller's own lists, replacing what they held.
    g.Color_Buy_Val.assign(prices.paint.begin(), prices.paint.end());
    g.Wheel_Rim_Buy_Val.assign(prices.rims.begin(), prices.rims.end());
    g.Sticker_Buy_Val.assign(prices.stickers.begin(), prices.stickers.end());
    const CarShopPictures& one = car_shop_pictures(1);
    const CarShopPictures& two = car_shop_pictures(2);
    g.CAR_1_IMG = one.paint_thumbs;
    g.CAR_2_IMG = two.paint_thumbs;
    g.CAR_1_Wheel_Rim = one.rim_thumbs;
    g.CAR_2_Wheel_Rim = two.rim_thumbs;
    g.CAR_1_Sticker = one.sticker_thumbs;
    g.CAR_2_Sticker = two.sticker_thumbs;
    bind.list("Color_BOX", g.Color_BOX);
    bind.list("Wheel_Rim_BOX", g.Wheel_Rim_BOX);
    bind.list("Sticker_BOX", g.Sticker_BOX);
    bind.list("Color_Selected", g.Color_Selected);
    bind.list("Wheel_Rim_Selected", g.Wheel_Rim_Selected);
    bind.list("Sticker_Selected", g.Sticker_Selected);
    // For the price tags the name in the screen file and the controller's field differ, so a
    // rename on one side has to be followed here.
    bind.list("Color_Price_Tag", g.ColorPrice_Value);
    bind.list("Wheel_Rim_Price_Tag", g.WheelPrice_Value);
    bind.list("Sticker_Price_Tag", g.StickerPrice_Value);
    bind.list("Color_BUY_TXT_Value", g.Color_BUY_TXT_Value);
    bind.list("Wheel_Rim_BUY_TXT_Value", g.Wheel_Rim_BUY_TXT_Value);
    bind.list("Sticker_BUY_TXT_Value", g.Sticker_BUY_TXT_Value);
}

}  // namespace

// Expects the splash screen to have its car and partner pages already, each with an Above_Banner
// child, since the garage's widgets are placed inside them. The reference returned is to a
// component on the new Garage object, which the world holds.
game::CAR_UPGRADE& build_garage(engine::World& world, game::Splash& m, const MenuArt& art) {
    Object& garage = world.create_object("Garage");
    auto& g = garage.add_component<CAR_UPGRADE>();
    auto& marks = garage.add_component<game::Garage_Marks>();
    const GaragePictures& pics = garage_pictures();

    Object& area = *m.CarSelect_Obj->find_child("Above_Banner");
    Object& partners = *m.PartnerSelect_Obj->find_child("Above_Banner");
    Object* next = area.find_child("BT_CarSelect_NEXT");
    // Each step is tested before the next, so a menu without a buy confirmation, or without its
    // banner, simply gives no frame. The frame and the next button are optional, and their places
    // are bound only when found.
    Object* buy_frame = m.BuyConfirm_Obj && m.BuyConfirm_Obj->find_child("Above_Banner")
                            ? m.BuyConfirm_Obj->find_child("Above_Banner")->find_child("Frame")
                            : nullptr;
    ScreenBindings bind;
    bind.place("Garage_Area", area);
    bind.place("Partner_Area", partners);
    if (next) bind.place("Next_Button", *next);
    if (buy_frame) bind.place("Buy_Frame", *buy_frame);
    bind_pictures(bind, art, pics);
    bind_handlers(bind, g);
    bind_upgrades(bind, g, marks);
    bind_panels(bind, g, pics);
    bind_shop(bind, g);
    // Empty until the screen file is built, then handed to the showroom's view; reading it any
    // earlier would give nothing.
    engine::Ref<engine::Text> car_name;
    bind.field("Car_Name", car_name);
    build_screen_file(world, area, "garage", bind);
    // This button belongs to the page that existed before, so it is connected directly rather than
    // through a binding.
    if (next) g.BT_NEXT = next->get_component<engine::Button>();

    Showroom room = build_showroom(world);
    // Appended in the showroom's order, so a highlight's position in the controller's list matches
    // its position there as long as the list starts empty.
    for (Object* h : room.highlights) g.Partner_Select_Obj.push_back(h);
    // Car 1 is at index 0, the same order as the detail pictures.
    g.All_Car = {room.car_1, room.car_2};
    room.view->garage_panel = m.CarSelect_Obj;
    room.view->partner_panel = m.PartnerSelect_Obj;
    room.view->car_name = car_name;
    // The sky and backdrop are looked up on the page's parent; a page without a parent leaves the
    // view's backdrop as it was.
    if (Object* canvas = m.CarSelect_Obj->parent())
        room.view->backdrop = {canvas->find_child("Sky"), canvas->find_child("Backdrop")};
    return g;
}

}  // namespace content
