#pragma once
// The level's clock and outcome watcher. While the level is driven (not paused, no outcome on
// screen) it counts `timeLeft` down in game time and raises the failure when it runs out. It
// fills the level's labels every frame (level number, time as minutes and seconds, coins, resets
// left, and the end panels' labels), starts the level-complete sequence once when the goal flag
// rises and the game-over sequence once each time the failure flag rises (a continue clears it,
// so a later failure shows the panel again). While an outcome is on screen the player's car takes
// no input: it is held on the brakes.
//
// How the level's own rules are settled here:
// - The clock counts only while driving: not while the pause panel is open (`CHK_ALERT_OPEN` is
//   1), so a pause costs no time, and not once an outcome is flagged or shown. Game time itself
//   runs on during a pause (obstacles keep moving); only the clock stops. Nor while an advert
//   (a continue or double-cash video, an interstitial) is on screen.
// - At zero the clock stays at 0 and raises `CHK_GameOver`.
// - A win is final: once the level-complete sequence has started, a later failure flag (the car
//   rolling off the pad, a time-out) shows no game-over panel.
// - A loss holds too: a goal reached while the failed panel is up (the car sliding onto the pad
//   behind it) is dropped, so nothing is paid; after a continue the pad counts again.
// - Time reads in whole seconds, cut down like the payment: 125.9 s left reads "2:05", and
//   `minutes` / `seconds` hold 2 and 5.
// - Labels: `LVL_NO_TXT`, `LVLComp_Track_TXT` and `LVLFail_Track_TXT` "LEVEL n" ("LVL_NO");
//   `Time_TXT` and `LVLComp_Time_TXT` the time left; `LVLCoin_TXT` the coins gained this level
//   ("GamePlayDrift_Coin"); `CarReset_TXT` the checkpoint resets left ("Car_RESET_3TIME");
//   `LVLComp_TotalCoin_TXT` `Total_LVL_Coin`. Unset labels are skipped.
// - While an outcome is up, every controllable car gets throttle 0, brake 1, handbrake 1, steer 0
//   and no nitro each frame. The clock steps after the touch panel, so this wins over the
//   player's input.

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/ref.hpp"

namespace game {

class PlayArea;

class Level_Clock : public engine::Component {
public:
    engine::Ref<PlayArea> playArea;

    // After the touch panel has fed the car, so a shown outcome overrides the player's input.
    int execution_order() const override { return 50; }
    void update() override;

    // True while the level is being driven: the clock counts.
    bool running() const;
    // True once the level-complete sequence has started (a win is final).
    bool complete_started() const { return completeStarted_; }

private:
    static void hold_cars(PlayArea& area);
    void fill_labels(PlayArea& area);

    bool completeStarted_ = false;
    bool gameOverShown_ = false;
};

}  // namespace game
