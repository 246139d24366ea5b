// The garage screen's layout: details, upgrades, drive and aids, nitro, control mode, free coins,
// car choice and the second car's buy panel, the slide-out shop, and the partner panel.
#include "content/menu/garage_builder.hpp"

#include <array>
#include <string>

#include "content/cars/car_art.hpp"
#include "content/cars/car_file.hpp"
#include "content/menu/menu_widgets.hpp"
#include "content/menu/showroom.hpp"
#include "content/pictures/garage_pictures.hpp"
#include "game/front_end/Splash.hpp"
#include "game/garage/CAR_UPGRADE.hpp"
#include "game/garage/Color_BT_Scale.hpp"
#include "game/garage/Garage_Marks.hpp"
#include "game/props/MoveObject_PlusRotate.hpp"
#include "platform/engine/ui/panel.hpp"

namespace content {

namespace {

using engine::Object;
using engine::Vec2;
using engine::layout::at;

constexpr engine::Color kDim{0.1f, 0.12f, 0.17f, 0.82f};

std::string coins(int price) {
    return price == 0 ? "FREE" : std::to_string(price);
}

class GarageBuilder {
public:
    GarageBuilder(MenuBuilder& b, game::CAR_UPGRADE& g) : b_(b), g_(g), pics_(garage_pictures()) {}

    // A dark card behind a group of controls.
    Object& card(Object& parent, const char* name, engine::UiRect rect) {
        auto& r = b_.icon(parent, name, rect);
        r.set_texture(pics_.slot_card);
        r.set_color(kDim);
        return r.object();
    }

    // A price tag: the coin pill and its number.
    engine::Text& tag(Object& parent, const char* name, engine::UiRect rect, const std::string& price,
                      float font = 22) {
        auto& pill = b_.icon(parent, name, rect);
        pill.set_texture(pics_.price_tag);
        return b_.label(pill.object(), "Price", at({0.5f, 0.5f}, {12, 0}, {rect.size_delta.x - 30, rect.size_delta.y}),
                        price, font, kMenuGold, true);
    }

    void details(Object& area) {
        auto& img = b_.icon(area, "Car_Detail_IMG", at({0, 1}, {150, -200}, {256, 192}));
        g_.Car_Detail_IMG = &img;
        g_.Car_Detail_Texture = {car_shop_pictures(1).details, car_shop_pictures(2).details};
    }

    void upgrades(Object& area) {
        Object& box = card(area, "Upgrades", at({0, 0}, {225, 165}, {420, 250}));
        b_.label(box, "Title", at({0.5f, 1}, {0, -22}, {300, 36}), "PERFORMANCE", 26, kMenuGold, true);
        const ShopPrices& shop = shipped_shop();
        g_.Engine_Val = shop.engine_step;
        g_.Speed_Val = shop.speed_step;
        g_.Brake_Val = shop.brake_step;
        struct Row {
            const char* name;
            const char* caption;
            float price;
            void (game::CAR_UPGRADE::*handler)();
        };
        const Row rows[3] = {{"BT_Upgrade_Engine", "ENGINE", shop.engine_step, &game::CAR_UPGRADE::BT_Upgrade_Engine},
                             {"BT_Upgrade_Speed", "SPEED", shop.speed_step, &game::CAR_UPGRADE::BT_Upgrade_Speed},
                             {"BT_Upgrade_Brake", "BRAKES", shop.brake_step, &game::CAR_UPGRADE::BT_Upgrade_Brake}};
        for (std::size_t r = 0; r < 3; ++r) {
            const float y = 160 - 62 * static_cast<float>(r);
            b_.label(box, rows[r].caption, at({0, 0}, {62, y}, {110, 40}), rows[r].caption, 22, kMenuWhite, true);
            for (int i = 0; i < 10; ++i) {
                auto& cell = b_.icon(box, "Step", at({0, 0}, {128 + 17 * static_cast<float>(i), y}, {14, 30}));
                cell.set_texture(pics_.step);
                cell.set_color(game::Garage_Marks::kUnlit);
                marks_->Step_Cells[r].push_back(&cell);
            }
            game::CAR_UPGRADE& g = g_;
            auto handler = rows[r].handler;
            auto& bt = b_.button(box, rows[r].name, at({0, 0}, {350, y}, {116, 52}), b_.art_.button_green, "",
                                 [&g, handler] { (g.*handler)(); });
            tag(bt.object(), "Tag", engine::layout::fill(), coins(static_cast<int>(rows[r].price)), 24);
        }
    }

    void drive_and_aids(Object& area) {
        // Drive, driving aids, and along the bottom the nitro and the control mode.
        Object& box = card(area, "Drive_Aids", at({1, 1}, {-215, -336}, {410, 322}));
        drive_aids_ = &box;
        game::CAR_UPGRADE& g = g_;
        const ShopPrices& shop = shipped_shop();
        g_.AWD_Price_Val = shop.awd;
        g_.RWD_Price_Val = shop.rwd;
        g_.TCS_Price_Val = shop.tcs;
        g_.ESP_Price_Val = shop.esp;
        struct Option {
            const char* name;
            const char* caption;
            int price;
            std::function<void()> press;
        };
        const std::array<Option, 3> drives = {{{"BT_DRIVE_AWD", "AWD", shop.awd, [&g] { g.BT_DRIVE_AWD(); }},
                                               {"BT_DRIVE_FWD", "FWD", 0, [&g] { g.BT_DRIVE_FWD(); }},
                                               {"BT_DRIVE_RWD", "RWD", shop.rwd, [&g] { g.BT_DRIVE_RWD(); }}}};
        const std::array<Option, 3> aids = {{{"BT_SS_ABS", "ABS", 0, [&g] { g.BT_SS_ABS(); }},
                                             {"BT_SS_TCS", "TCS", shop.tcs, [&g] { g.BT_SS_TCS(); }},
                                             {"BT_SS_ESP", "ESP", shop.esp, [&g] { g.BT_SS_ESP(); }}}};
        b_.label(box, "Drive_Title", at({0.5f, 1}, {0, -20}, {300, 32}), "DRIVE", 24, kMenuGold, true);
        b_.label(box, "Aids_Title", at({0.5f, 1}, {0, -132}, {300, 32}), "DRIVING AIDS", 24, kMenuGold, true);
        for (std::size_t i = 0; i < 3; ++i) {
            const float x = 72 + 133 * static_cast<float>(i);
            auto& ring = b_.icon(box, "Selected", at({0, 1}, {x, -66}, {128, 62}));
            ring.set_texture(pics_.tab_glow);
            marks_->Drive_Selected[i] = &ring.object();
            b_.button(box, drives[i].name, at({0, 1}, {x, -66}, {116, 52}), b_.art_.button_blue, drives[i].caption,
                      drives[i].press, 24);
            if (drives[i].price > 0)
                marks_->Drive_Price[i] =
                    tag(box, "Price_Tag", at({0, 1}, {x, -108}, {110, 30}), coins(drives[i].price), 18)
                        .object()
                        .parent();
            auto& bt = b_.button(box, aids[i].name, at({0, 1}, {x, -178}, {116, 52}), b_.art_.button_blue,
                                 aids[i].caption, aids[i].press, 24);
            auto& lamp = b_.icon(bt.object(), "Lamp", at({1, 1}, {-10, -10}, {16, 16}));
            lamp.set_texture(pics_.step);
            marks_->Aid_Lamp[i] = &lamp;
            if (aids[i].price > 0)
                marks_->Aid_Price[i] =
                    tag(box, "Price_Tag", at({0, 1}, {x, -220}, {110, 30}), coins(aids[i].price), 18).object().parent();
        }
    }

    // Along the bottom of the drive card: the nitro for sale (hidden once bought) and the control mode.
    void nitro_and_control() {
        Object& box = *drive_aids_;
        game::CAR_UPGRADE& g = g_;
        g_.Nitro_Price_Val = shipped_shop().nitro;
        auto& nitro =
            engine::layout::widget<engine::Panel>(b_.w_, "Nitro_Buy_Obj", &box, at({0, 0}, {122, 40}, {232, 60}));
        g_.Nitro_Buy_Obj = &nitro.object();
        b_.label(nitro.object(), "Title", at({0, 0.5f}, {40, 0}, {84, 30}), "NITRO", 22, kMenuWhite, true);
        auto& buy = b_.button(nitro.object(), "BT_NITRO_BUY", at({1, 0.5f}, {-62, 0}, {120, 44}), b_.art_.button_orange,
                              "", [&g] { g.BT_NITRO_BUY(); });
        g_.Nitro_Price_TXT = &b_.label(buy.object(), "Nitro_Price_TXT", engine::layout::fill(),
                                       std::to_string(g_.Nitro_Price_Val[0]) + " $", 22, kMenuWhite, true);
        b_.label(box, "Control_Caption", at({1, 0}, {-120, 40}, {96, 26}), "CONTROLS", 16);
        auto& control = b_.button(box, "Controll_Click", at({1, 0}, {-44, 40}, {60, 60}), nullptr, "",
                                  [&g] { g.Controll_Click(); });
        g_.Control_BT = &b_.icon(control.object(), "Control_BT", engine::layout::fill());
        g_.Control_IMG = {pics_.control[0], pics_.control[1], pics_.control[2]};
    }

    void purse_and_free_coins(Object& area) {
        auto& purse = b_.icon(area, "Gold_Purse", at({1, 1}, {-144, -50}, {240, 80}));
        purse.set_texture(b_.art_.purse);
        b_.icon(purse.object(), "Coin", at({0, 0.5f}, {42, 0}, {52, 52})).set_texture(b_.art_.coin);
        g_.Coin_TXT =
            &b_.label(purse.object(), "Coin_TXT", at({0, 0.5f}, {150, 0}, {150, 70}), "0", 32, kMenuGold, true);
        game::CAR_UPGRADE& g = g_;
        g_.FreeCoin_BT = &b_.button(
            area, "BT_FreeCoin", at({1, 1}, {-390, -50}, {210, 64}), b_.art_.button_green, "+500 FREE",
            [&g] { g.BT_FreeCoin(); }, 24);
    }

    void car_choice(Object& area) {
        game::CAR_UPGRADE& g = g_;
        g_.Car_2_Price_Val = shipped_shop().second_car;
        auto arrow = [&](const char* name, float x, const engine::TexturePtr& face, std::function<void()> press) {
            b_.button(area, name, at({0.5f, 0.5f}, {x, 40}, {84, 84}), face, "", std::move(press));
        };
        arrow("BT_CAR_Prev", -180, pics_.arrow_left, [&g] { g.BT_CAR_Prev(); });
        arrow("BT_CAR_Next", 180, pics_.arrow_right, [&g] { g.BT_CAR_Next(); });
        Object& buy = card(area, "CarBuy_Obj", at({0.5f, 0}, {0, 175}, {330, 96}));
        g_.CarBuy_Obj = &buy;
        b_.label(buy, "Title", at({0.5f, 1}, {0, -20}, {300, 30}), "BUY THIS CAR", 22, kMenuWhite, true);
        auto& bt = b_.button(buy, "BT_BUYCAR", at({0.5f, 0}, {0, 30}, {200, 46}), b_.art_.button_orange, "",
                             [&g] { g.BT_BUYCAR(); });
        g_.CarPrice_TXT = &b_.label(bt.object(), "CarPrice_TXT", engine::layout::fill(),
                                    std::to_string(g_.Car_2_Price_Val) + " $", 26, kMenuWhite, true);
    }

    // The slide-out shop: its open button, and the panel with three tabs of six slots.
    void shop(Object& area) {
        game::CAR_UPGRADE& g = g_;
        auto& open = b_.button(
            area, "BT_Modify_Open", at({0.5f, 0}, {0, 62}, {240, 76}), b_.art_.button_orange, "SHOP",
            [&g] { g.BT_Modify_Open(); }, 34);
        Object& panel = card(area, "Modify_Panel", at({0.5f, 0}, {0, 190}, {800, 330}));
        panel.get_component<engine::RawImage>()->set_color({0.1f, 0.12f, 0.17f, 1});
        g_.Modify_ON_OFF = {&open.object(), &panel};
        panel.set_active(false);
        auto& scale = panel.add_component<game::Color_BT_Scale>();
        const char* tabs[3] = {"PAINT", "RIMS", "STICKERS"};
        void (game::CAR_UPGRADE::*tab_handlers[3])() = {
            &game::CAR_UPGRADE::Modify_BT_1, &game::CAR_UPGRADE::Modify_BT_2, &game::CAR_UPGRADE::Modify_BT_3};
        for (int t = 0; t < 3; ++t) {
            const float x = -190 + 190 * static_cast<float>(t);
            // The tab's holder grows when it is open; the button inside it squashes when pressed.
            auto& holder =
                engine::layout::widget<engine::Panel>(b_.w_, "Modify_Tab", &panel, at({0.5f, 1}, {x, -42}, {176, 64}));
            holder.set_receives_touches(false);
            auto& glow = b_.icon(holder.object(), "Modify_Box_Selected", engine::layout::fill());
            glow.set_texture(pics_.tab_glow);
            // Highlights, item lists and markers start off: the garage's redraw turns on the ones
            // that are true.
            glow.set_enabled(false);
            g_.Modify_Box_Selected.push_back(&glow);
            auto handler = tab_handlers[t];
            b_.button(
                holder.object(), ("Modify_BT_" + std::to_string(t + 1)).c_str(), at({0.5f, 0.5f}, {}, {164, 52}),
                b_.art_.button_blue, tabs[t], [&g, handler] { (g.*handler)(); }, 24);
            scale.main_BT.push_back(&holder.object());
        }
        b_.button(
            panel, "BT_Modify_Close", at({1, 1}, {-36, -36}, {52, 52}), b_.art_.button_red, "X",
            [&g] { g.BT_Modify_Close(); }, 28);
        const ShopPrices& prices = shipped_shop();
        g_.Color_Buy_Val.assign(prices.paint.begin(), prices.paint.end());
        g_.Wheel_Rim_Buy_Val.assign(prices.rims.begin(), prices.rims.end());
        g_.Sticker_Buy_Val.assign(prices.stickers.begin(), prices.stickers.end());
        const CarShopPictures& one = car_shop_pictures(1);
        const CarShopPictures& two = car_shop_pictures(2);
        g_.CAR_1_IMG = one.paint_thumbs;
        g_.CAR_2_IMG = two.paint_thumbs;
        g_.CAR_1_Wheel_Rim = one.rim_thumbs;
        g_.CAR_2_Wheel_Rim = two.rim_thumbs;
        g_.CAR_1_Sticker = one.sticker_thumbs;
        g_.CAR_2_Sticker = two.sticker_thumbs;
        struct List {
            const char* name;
            std::vector<engine::Ref<engine::Object>>* tags;
            std::vector<engine::Ref<engine::RawImage>>* boxes;
            std::vector<engine::Ref<engine::RawImage>>* markers;
            std::vector<engine::Ref<engine::Text>>* labels;
            const std::vector<int>* prices;
            void (game::CAR_UPGRADE::*press)(int);
        };
        const List lists[3] = {
            {"Paint_List", &g_.ColorPrice_Value, &g_.Color_BOX, &g_.Color_Selected, &g_.Color_BUY_TXT_Value,
             &g_.Color_Buy_Val, &game::CAR_UPGRADE::BT_Color_Buy_Select},
            {"Rim_List", &g_.WheelPrice_Value, &g_.Wheel_Rim_BOX, &g_.Wheel_Rim_Selected, &g_.Wheel_Rim_BUY_TXT_Value,
             &g_.Wheel_Rim_Buy_Val, &game::CAR_UPGRADE::BT_WheelRim_Buy_Select},
            {"Sticker_List", &g_.StickerPrice_Value, &g_.Sticker_BOX, &g_.Sticker_Selected, &g_.Sticker_BUY_TXT_Value,
             &g_.Sticker_Buy_Val, &game::CAR_UPGRADE::BT_Sticker_Buy_Select},
        };
        for (const List& l : lists) {
            auto& list =
                engine::layout::widget<engine::Panel>(b_.w_, l.name, &panel, at({0.5f, 0}, {0, 125}, {780, 200}));
            list.set_receives_touches(false);
            list.object().set_active(false);
            g_.Modify_Scroll_Obj.push_back(&list.object());
            for (int k = 1; k <= 6; ++k) {
                const float x = -320 + 128 * static_cast<float>(k - 1);
                auto press = l.press;
                auto& slot = b_.button(list.object(), ("Slot_" + std::to_string(k)).c_str(),
                                       at({0.5f, 0.5f}, {x, 10}, {118, 118}), pics_.slot_card, "",
                                       [&g, press, k] { (g.*press)(k); });
                auto& thumb = b_.icon(slot.object(), "Thumbnail", at({0.5f, 0.5f}, {}, {104, 104}));
                l.boxes->push_back(&thumb);
                auto& marker = b_.icon(slot.object(), "Selected", engine::layout::fill());
                marker.set_texture(pics_.slot_ring);
                marker.set_enabled(false);
                l.markers->push_back(&marker);
                engine::Text& price = tag(slot.object(), "Price_Value", at({0.5f, 0}, {0, -18}, {110, 34}), "", 20);
                l.tags->push_back(price.object().parent());
                l.labels->push_back(&price);
            }
        }
    }

    MenuBuilder& b_;
    game::CAR_UPGRADE& g_;
    const GaragePictures& pics_;
    game::Garage_Marks* marks_ = nullptr;
    Object* drive_aids_ = nullptr;
};

}  // namespace

game::CAR_UPGRADE& build_garage(MenuBuilder& b) {
    game::Splash& m = b.menu_;
    Object& garage = b.w_.create_object("Garage");
    auto& g = garage.add_component<game::CAR_UPGRADE>();
    GarageBuilder gb(b, g);
    gb.marks_ = &garage.add_component<game::Garage_Marks>();

    Object& area = *m.CarSelect_Obj->find_child("Above_Banner");
    gb.details(area);
    gb.upgrades(area);
    gb.drive_and_aids(area);
    gb.nitro_and_control();
    gb.purse_and_free_coins(area);
    gb.car_choice(area);
    gb.shop(area);

    // The way on: NEXT, with its arrow nudging right while the car may be driven.
    if (Object* next = area.find_child("BT_CarSelect_NEXT")) {
        g.BT_NEXT = next->get_component<engine::Button>();
        auto& arrow = b.icon(*next, "NEXT_Arrow", at({1, 0.5f}, {-26, 0}, {34, 34}));
        arrow.set_texture(garage_pictures().arrow_right);
        auto& nudge = arrow.object().add_component<game::MoveObject_PlusRotate>();
        nudge.Distance = 12;
        nudge.delay_Time = 0.6f;
        nudge.Speed = 8;
        g.NEXT_Arrow = &arrow.object();
    }
    // The buy dialog's confirm button buys what the shop offered.
    if (Object* dialog = m.BuyConfirm_Obj)
        if (Object* box =
                dialog->find_child("Above_Banner") ? dialog->find_child("Above_Banner")->find_child("Frame") : nullptr)
            b.button(*box, "BT_Modify_BUY_YES", at({0.28f, 0}, {0, 70}, {220, 76}), b.art_.button_green, "BUY",
                     [&g] { g.BT_Modify_BUY_YES(); });

    // The partner panel: previous and next around the three partners, and who is chosen.
    Object& partners = *m.PartnerSelect_Obj->find_child("Above_Banner");
    b.button(partners, "BT_Partner_Prev", at({0.5f, 0.5f}, {-420, 0}, {84, 84}), garage_pictures().arrow_left, "",
             [&g] { g.BT_Partner_Prev(); });
    b.button(partners, "BT_Partner_Next", at({0.5f, 0.5f}, {420, 0}, {84, 84}), garage_pictures().arrow_right, "",
             [&g] { g.BT_Partner_Next(); });

    Showroom room = build_showroom(b.w_);
    for (Object* h : room.highlights) g.Partner_Select_Obj.push_back(h);
    g.All_Car = {room.car_1, room.car_2};
    room.view->garage_panel = m.CarSelect_Obj;
    room.view->partner_panel = m.PartnerSelect_Obj;
    room.view->car_name = &b.label(area, "Car_Name", at({0.5f, 1}, {0, -118}, {420, 44}), "", 34, kMenuWhite, true);
    if (Object* canvas = m.CarSelect_Obj->parent())
        room.view->backdrop = {canvas->find_child("Sky"), canvas->find_child("Backdrop")};
    return g;
}

}  // namespace content
