#pragma once
// The garage: writes its first-run block, keeps the current car, partner and shop tab, redraws
// the whole screen from the store every frame (purse, car, buy panels, thumbnails, price tags,
// selection markers, open tab, partner), and sells the second car, performance steps, paint, rims,
// stickers, drive types, driving aids and nitro, and hands out free coins.

#include <array>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/ref.hpp"
#include "platform/engine/core/routine.hpp"
#include "platform/engine/render/texture.hpp"

namespace engine {
class Object;
class RawImage;
class Text;
class Button;
}  // namespace engine

namespace game {

class CAR_UPGRADE : public engine::Component {
public:
    // Shared by every garage for the whole run; each 1 when the app starts.
    static int CAR_INDEX;
    static int PARTNER_INDEX;
    static int MODIFY_INDEX;

    static constexpr int kFreeCoins = 500;
    static constexpr float kFreeCoinLock = 2.5f;

    // Prices in coins, which the garage's builder sets from the shop file: the second car, the
    // nitro of car 1 and of car 2, and the drive types and driving aids that are bought.
    int Car_2_Price_Val = 0;
    std::array<int, 2> Nitro_Price_Val{};
    int AWD_Price_Val = 0, RWD_Price_Val = 0, TCS_Price_Val = 0, ESP_Price_Val = 0;

    std::vector<engine::Ref<engine::Object>> All_Car;
    std::vector<engine::Ref<engine::Object>> ColorPrice_Value;
    engine::Ref<engine::Text> Coin_TXT;
    float Engine_Val = 0, Speed_Val = 0, Brake_Val = 0;
    engine::Ref<engine::RawImage> Control_BT;
    std::vector<engine::TexturePtr> Control_IMG;
    engine::Ref<engine::Button> FreeCoin_BT;
    std::vector<engine::Ref<engine::RawImage>> Color_BOX;
    std::vector<engine::TexturePtr> CAR_1_IMG, CAR_2_IMG;
    std::vector<engine::Ref<engine::RawImage>> Color_Selected;
    std::vector<engine::Ref<engine::Text>> Color_BUY_TXT_Value;
    std::vector<int> Color_Buy_Val;
    std::vector<engine::Ref<engine::Object>> WheelPrice_Value;
    std::vector<engine::Ref<engine::RawImage>> Wheel_Rim_BOX;
    std::vector<engine::TexturePtr> CAR_1_Wheel_Rim, CAR_2_Wheel_Rim;
    std::vector<engine::Ref<engine::RawImage>> Wheel_Rim_Selected;
    std::vector<engine::Ref<engine::Text>> Wheel_Rim_BUY_TXT_Value;
    std::vector<int> Wheel_Rim_Buy_Val;
    std::vector<engine::Ref<engine::Object>> StickerPrice_Value;
    std::vector<engine::Ref<engine::RawImage>> Sticker_BOX;
    std::vector<engine::TexturePtr> CAR_1_Sticker, CAR_2_Sticker;
    std::vector<engine::Ref<engine::RawImage>> Sticker_Selected;
    std::vector<engine::Ref<engine::Text>> Sticker_BUY_TXT_Value;
    std::vector<int> Sticker_Buy_Val;
    int Buy_Index = 0;
    std::vector<engine::Ref<engine::RawImage>> Modify_Box_Selected;
    std::vector<engine::Ref<engine::Object>> Modify_Scroll_Obj;
    std::vector<engine::Ref<engine::Object>> Modify_ON_OFF;
    std::vector<engine::Ref<engine::Object>> Partner_Select_Obj;
    int Car_Price = 0;
    engine::Ref<engine::Text> CarPrice_TXT;
    engine::Ref<engine::Object> CarBuy_Obj;
    int Nitro_Price = 0;
    engine::Ref<engine::Text> Nitro_Price_TXT;
    engine::Ref<engine::Object> Nitro_Buy_Obj;
    engine::Ref<engine::Button> BT_NEXT;
    engine::Ref<engine::Object> NEXT_Arrow;
    engine::Ref<engine::RawImage> Car_Detail_IMG;
    std::vector<engine::TexturePtr> Car_Detail_Texture;

    void start() override;
    void update() override;

    // Car and partner.
    void BT_CAR_Next();
    void BT_CAR_Prev();
    void BT_Partner_Next();
    void BT_Partner_Prev();
    void BT_BUYCAR();
    void BT_FreeCoin();
    engine::Routine Coin_WaitDelay();
    void ChangeController(int index);

    // Performance steps.
    void BT_Upgrade_Engine();
    void BT_Upgrade_Speed();
    void BT_Upgrade_Brake();

    // Paint, rims and stickers.
    void BT_Modify_Open();
    void BT_Modify_Close();
    void Modify_BT_1();
    void Modify_BT_2();
    void Modify_BT_3();
    void BT_Color_Buy_Select(int Index_Value);
    void BT_WheelRim_Buy_Select(int Index_Value);
    void BT_Sticker_Buy_Select(int Index_Value);
    void BT_Modify_BUY_YES();
    void Buy_Confirm_YES(int Index_Value);

    // Drive type, driving aids, nitro and control mode.
    void BT_DRIVE_AWD();
    void BT_DRIVE_FWD();
    void BT_DRIVE_RWD();
    void BT_SS_ABS();
    void BT_SS_TCS();
    void BT_SS_ESP();
    void BT_NITRO_BUY();
    void Controll_Click();

    // Sounds, through the sound manager on "SOUND".
    void BT_Sound();
    void BT_BuySound();
    void BT_Alert_Sound();

private:
    struct Upgrade;
    struct Shop;
    void refresh();
    void upgrade(const Upgrade& u, float price);
    void slot_button(int tab, int slot);
    void buy_or_select(std::string_view owned_suffix, int price, const std::function<void()>& when_owned);
    void not_enough_coins();
    void buy_dialog(bool open);
};

}  // namespace game
