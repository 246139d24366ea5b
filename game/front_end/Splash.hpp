#pragma once
// The main menu: its panels and dialogs, the level buttons, the back key, the store links
// and the audio settings. It sits on "Main Camera", where the garage finds it.

#include <vector>

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/ref.hpp"
#include "platform/engine/render/texture.hpp"

namespace engine {
class Object;
class RawImage;
class Slider;
class Text;
class Button;
}  // namespace engine

namespace game {

class Splash : public engine::Component {
public:
    // Panel canvases; kept for the scene, not read here.
    engine::Ref<engine::Object> PartnerSelect_Can;
    engine::Ref<engine::Object> Splash_Can;
    engine::Ref<engine::Object> CarSelect_Can;
    engine::Ref<engine::Object> Quit_Can;
    engine::Ref<engine::Object> NotEnough_Can;
    engine::Ref<engine::Object> Setting_Can;

    engine::Ref<engine::Object> Splash_Obj;
    engine::Ref<engine::Object> CarSelect_Obj;
    engine::Ref<engine::Object> PartnerSelect_Obj;
    engine::Ref<engine::Object> Quit_Obj;
    engine::Ref<engine::Object> NotEnough_Obj;
    engine::Ref<engine::Object> Setting_Obj;
    engine::Ref<engine::Object> BuyConfirm_Obj;
    engine::Ref<engine::Object> RateUS_Obj;

    engine::Ref<engine::RawImage> Sound;
    engine::Ref<engine::RawImage> Music;
    engine::Ref<engine::RawImage> Sound2;
    engine::Ref<engine::RawImage> Music2;
    engine::TexturePtr Sound_ON, Sound_OFF, Music_ON, Music_OFF;
    engine::TexturePtr Sound_ON2, Sound_OFF2, Music_ON2, Music_OFF2;

    // The level buttons and their marks; the scene content decides what they show (no level is
    // locked, so the menu gives no lock marks).
    std::vector<engine::Ref<engine::Button>> LVL_BTN;
    std::vector<engine::Ref<engine::Object>> Lock_Obj;
    std::vector<engine::Ref<engine::Object>> SelectedLvl_Obj;

    engine::Ref<engine::Slider> Sound_Slider;
    engine::Ref<engine::Slider> Music_Slider;
    engine::Ref<engine::Text> Sound_Persent_TXT;
    engine::Ref<engine::Text> Music_Persent_TXT;
    // The coin purse on the main panel: "CURRENT_GOLD" as the store holds it, redrawn every frame so a
    // reward shows the moment it is paid.
    engine::Ref<engine::Text> CurrentGold_TXT;

    void start() override;
    void update() override;

    // Panels.
    void BT_Play_Click();
    void BT_CarSelect_Back();
    void BT_CarSelect_NEXT();
    void BT_PartnerSelect_Back();
    // Levels.
    void BT_Play();
    void BT_Level(int level);
    void BT_Level_1() { BT_Level(1); }
    void BT_Level_2() { BT_Level(2); }
    void BT_Level_3() { BT_Level(3); }
    void BT_Level_4() { BT_Level(4); }
    void BT_Level_5() { BT_Level(5); }
    void BT_Level_6() { BT_Level(6); }
    void BT_Level_7() { BT_Level(7); }
    void BT_Level_8() { BT_Level(8); }
    void BT_Level_9() { BT_Level(9); }
    void BT_Level_10() { BT_Level(10); }
    // Dialogs.
    void BT_Quit();
    void BT_Quit_YES();
    void BT_Quit_NO();
    void BT_NotEnough_Open();
    void BT_NotEnough_Close();
    void BT_Setting();
    void BT_Setting_Close();
    void BT_Buy_Dialog_Open();
    void BT_Buy_Dialog_Close();
    // The rate dialog has no close handler of its own in the menu's design; its close button
    // hides it with a click, like the other dialogs.
    void BT_RateUS_Close();
    // Store links.
    void BT_RateUS();
    void BT_MoreGame();
    void BT_Share();
    // Sounds.
    void BT_Sound();
    void BT_Alert_Sound();

    // Audio settings.
    void CheckSound_Music();
    void Sound_BT();
    void Music_BT();
    void BT_Sound_Slider_Value_Set();
    void BT_Music_Slider_Value_Set();

    // A slider value as the settings show it: 0.456 reads "46%".
    static std::string percent_text(float value);

private:
    // Shows a dialog above everything else that is open, where it also takes the touches.
    void open_dialog(engine::Object* dialog);
    void show_sound_icons(bool on);
    void show_music_icons(bool on);
};

}  // namespace game
