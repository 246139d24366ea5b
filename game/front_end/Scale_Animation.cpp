// The 0.4 s pulse and its start and stop.
#include "game/front_end/Scale_Animation.hpp"

#include "game/front_end/scale_easing.hpp"
#include "platform/engine/core/time.hpp"

namespace game {

void Scale_Animation::start() {
    Start_Stop = true;
    Scale_Ani_Start();
}

void Scale_Animation::update() {
    ease_scale(object(), Scaling ? engine::Vec3{1.2f, 1.2f, 1.2f} : engine::Vec3{1, 1, 1}, kEase,
               time().unscaled_delta_time(), ease_);
}

void Scale_Animation::Scale_Ani_Start() {
    if (!Start_Stop) return;
    Start_Stop = false;
    cycle_ = start_routine(Delay_Scale());
}

void Scale_Animation::Scale_Ani_Stop() {
    Start_Stop = true;
    stop_routine(cycle_);
    Scaling = false;
}

engine::Routine Scale_Animation::Delay_Scale() {
    Scaling = true;
    co_await engine::wait_seconds(0.4f);
    Scaling = false;
    co_await engine::wait_seconds(0.4f);
    // The next cycle is a fresh routine; keep its handle so a stop reaches the one running.
    cycle_ = start_routine(Delay_Scale());
}

}  // namespace game
