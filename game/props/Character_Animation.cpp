// Bystander clip choice and the walk.
#include "game/props/Character_Animation.hpp"

#include "platform/engine/core/object.hpp"
#include "platform/engine/core/time.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/render/animation.hpp"

namespace game {

// Picks one clip at the start, then lets update move the figure along the direction that the
// routine flips.
void Character_Animation::start() {
    Get_Scale = object().transform().local_scale().z;
    const char* clip = "idle";
    // The order is the priority: with Setting and Phone_Talk both set, "sitting" plays.
    if (Setting)
        clip = "sitting";
    else if (Setting_Talk)
        clip = "sit_talk";
    else if (Idle)
        clip = "idle";
    else if (Stand_Talk)
        clip = "talk";
    else if (Mitting)
        clip = "meeting";
    else if (Phone_Talk)
        clip = "talk_on_phone";
    else if (Walk)
        clip = "walking";
    if (auto* anim = object().get_component<engine::Animation>()) anim->play(clip);
    if (!(Setting || Setting_Talk || Idle || Stand_Talk || Mitting || Phone_Talk) && Walk)
        start_routine(waitFor_Walk());
}

void Character_Animation::update() {
    if (!Walk) return;
    engine::Transform& t = object().transform();
    const engine::Vec3 dir = isForward ? t.forward() : -t.forward();
    // Scaled by frame time: a frame of 0.02 seconds moves the figure 0.04 units.
    t.set_position(t.position() + dir * (kWalkSpeed * time().delta_time()));
    t.set_local_scale({Get_Scale, Get_Scale, isForward ? Get_Scale : -Get_Scale});
}

engine::Routine Character_Animation::waitFor_Walk() {
    // The upper bound is exclusive, so 10 is the longest wait.
    co_await engine::wait_seconds(static_cast<float>(world().random().range(7, 11)));
    isForward = !isForward;
    // Each run draws a new wait, so the walks out and back can differ in length.
    start_routine(waitFor_Walk());
}

}  // namespace game
