#pragma once
// The drift counter on the level's interface: while the player's car drifts ("DRIFT_START" is 1)
// it counts five coins a second on the "+N" panel, and one second after the drift ends it pays
// them into the purse and the level's tally ("GamePlayDrift_Coin").
//
// A drift that resumes during the wait continues the same count: its first coin, 0.2 s after the
// flag rose again, cancels the waiting payout, and both stretches are paid together one second
// after the final end. When it resumes in the last 0.2 s of the wait, the payout fires first: the
// old count is paid then and the new drift counts on from 0 with the panel still shown. A drift
// that resumes and ends again before its first coin moves the one payout to one second after
// that end. Flag values other than 0 and 1 neither start nor stop a count.

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/ref.hpp"
#include "platform/engine/core/routine.hpp"

namespace engine {
class Object;
class Text;
}  // namespace engine

namespace game {

class DriftCoin_Plus : public engine::Component {
public:
    engine::Ref<engine::Object> Drift_Obj;
    engine::Ref<engine::Text> DriftCoin_TXT;
    engine::Ref<engine::Text> Coin_TXT;
    bool Starting = false;
    // The coins of the drift being counted; always a whole number.
    static float DriftCoin_Value;

    void start() override;
    void update() override;

    engine::Routine Coin_Increase();
    engine::Routine Increase_Stop();

private:
    engine::RoutineHandle increase_;
    engine::RoutineHandle payout_;
};

}  // namespace game
