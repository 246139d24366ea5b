// The shared level state, at the values it has when the program loads.
#include "game/level/PlayArea.hpp"

namespace game {

int PlayArea::CHK_LEVEL_Complete = 0;
int PlayArea::CHK_GameOver = 0;
int PlayArea::LVL_Coin = 0;
float PlayArea::timeLeft = 300;
int PlayArea::Total_LVL_Coin = 0;

}  // namespace game
