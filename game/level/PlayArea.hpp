#pragma once
// The level state every part of a level shares for one run: the outcome flags, the coin value and
// the time value. The goal pad, the failure surfaces, the course chooser and the recovery write it.

namespace game {

class PlayArea {
public:
    // 1 once all four wheels have reached the goal pad.
    static int CHK_LEVEL_Complete;
    // 1 once the level is lost.
    static int CHK_GameOver;
    // The level's coin value, drawn when the level's course is chosen.
    static int LVL_Coin;
    // The level's time value in seconds.
    static float timeLeft;
    // The coins paid for the finished level.
    static int Total_LVL_Coin;
};

}  // namespace game
