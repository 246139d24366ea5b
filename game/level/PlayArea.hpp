#pragma once
// The level controller of "PlayArea_Final": it prepares the level when it starts (screen awake,
// audio restored, level state cleared, the selected car spawned at one of three start points and
// handed to the camera, the behaviour preset and the nitro button), and offers the level's button
// handlers: pause, resume, restart, home, next, behaviour, horn, suspension, rate dialog, the two
// end sequences and car recovery. It also owns the level state every part of a level shares for
// one run: the outcome flags, the coin value and the time value.
//
// Scene content differs from an editor's in one way: `Selected_Car` names car templates of the
// world's template registry (entry n-1 builds car n), since a car is built, not copied. A
// "SELECTED_CAR_INDEX" outside 1..size (a fresh install that never opened the garage) spawns car 1,
// and so does car 2 while it is not owned ("CAR_2_BUY" 0): the menu's level buttons start a level
// without passing the garage's locked NEXT, so the level checks ownership itself (driven_car()).

#include <cstddef>
#include <string>
#include <vector>

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/ref.hpp"
#include "platform/engine/core/routine.hpp"
#include "platform/engine/render/texture.hpp"

namespace engine {
class Button;
class Object;
class RawImage;
class Text;
}  // namespace engine
namespace vehicle {
class VehicleController;
}

namespace game {

class Sound_Manager;

class PlayArea : public engine::Component {
public:
    // 1 once all four wheels have reached the goal pad; cleared when the controller starts.
    static int CHK_LEVEL_Complete;
    // 1 once the level is lost; cleared by a continue and when the controller starts.
    static int CHK_GameOver;
    // The level's coin value, drawn when the level's course is chosen.
    static int LVL_Coin;
    // The level's time value in seconds: 520 when the controller starts, then the level's own.
    static float timeLeft;
    // The coins paid for the finished level.
    static int Total_LVL_Coin;
    // Why the level was lost, in the failed screen's words ("FELL IN THE WATER", "OUT OF TIME");
    // the first cause raised wins. Cleared with `CHK_GameOver`.
    static std::string Fail_Reason;
    // Raises the failure with its reason (kept if one was given already).
    static void Fail(const std::string& reason);

    engine::Ref<engine::Object> LVL_Complete_Can;
    engine::Ref<engine::Object> LVL_Failed_Can;
    engine::Ref<engine::Object> Pause_Can;
    engine::Ref<engine::Object> RateUS_Can;
    // Asks before a checkpoint reset with none left ends the level.
    engine::Ref<engine::Object> ResetConfirm_Can;
    // 1 while the pause panel is open.
    int CHK_ALERT_OPEN = 0;
    float minutes = 0, seconds = 0;
    engine::Ref<engine::Text> DriftMode_TXT;
    // The behaviour icon: `Mode_Img[0]` simulator, `Mode_Img[1]` drift.
    engine::Ref<engine::RawImage> Mode_Type;
    std::vector<engine::TexturePtr> Mode_Img;
    float timeCount = 0;
    float C_minutes = 0, C_seconds = 0;
    engine::Ref<engine::Text> LVL_NO_TXT, Time_TXT, LVLCoin_TXT;
    engine::Ref<engine::Text> LVLComp_Time_TXT, LVLComp_TotalCoin_TXT, LVLComp_Track_TXT;
    engine::Ref<engine::Text> LVLFail_Track_TXT;
    // The failed screen's line saying why (`Fail_Reason`).
    engine::Ref<engine::Text> LVLFail_Reason_TXT;
    engine::Ref<engine::Text> CarReset_TXT;
    // Both carry a pulse (`Scale_Animation`).
    engine::Ref<engine::Button> DoubleCash_BT;
    engine::Ref<engine::Button> WatchVideo_BT;
    engine::Ref<engine::Button> Pause_BT;
    engine::Ref<engine::Button> Nitro_BT;
    // Every vehicle controller in the scene just after the spawn.
    std::vector<engine::Ref<vehicle::VehicleController>> carControllers;
    // Template names; entry n-1 builds car number n.
    std::vector<std::string> Selected_Car;
    // 0: suspension up, 1: suspension down, 2: suspension middle.
    std::vector<engine::Ref<engine::Button>> Suspencen_BT;
    // Continues after a video still allowed in this level.
    int Video_limit = 2;

    // Before the course chooser, which sets the level's own time and coin values.
    int execution_order() const override { return 5; }
    void start() override;

    void BT_Pause();
    void BT_Resume();
    void BT_Restart();
    void BT_Home();
    void BT_Next();
    void BT_Mode_Change();
    void BT_Susp_Up();
    void BT_Susp_Down();
    void BT_Susp_Middle();
    void BT_CarHorn_Down();
    void BT_CarHorn_UP();
    void BT_RateUS_Open();
    void BT_RateUS_YES();
    void BT_RateUS_Later();
    void BT_RateUS_Never();
    void BT_Sound();
    void BT_Alert_Sound();

    // The end sequences; the caller runs each as a routine, at most once per outcome.
    engine::Routine LVL_Complete();
    engine::Routine GameOver();
    void BT_DoubleCash();

    // Car recovery.
    void RESET_CAR();
    void RESET_CAR_FREE();
    // The confirmation's answers: end the level, or close it and drive on.
    void BT_Reset_Confirm_End();
    void BT_Reset_Confirm_Keep();
    void Watch_Video_Continue_Car();

    // The player's car spawned by the start step, or null.
    vehicle::VehicleController* player_car() const;

private:
    void spawn_car(int n, engine::Object& point);
    // The behaviour preset and its icon.
    void show_mode(bool drift);
    void restore_audio();
    void set_suspension(std::size_t pressed, float travel);
    static void mute_music(Sound_Manager& sound);
    void gear_to_first();

    engine::Ref<vehicle::VehicleController> player_car_;
};

}  // namespace game
