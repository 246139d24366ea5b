// Timing and sampling the run, and its finish.
#include "game/level/Level_Run.hpp"

#include "game/level/Ghost_File.hpp"
#include "game/level/Level_Clock.hpp"
#include "game/level/Level_Stars.hpp"
#include "game/level/PlayArea.hpp"
#include "game/saved_state/pref_keys.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/prefs/preference_store.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/engine/ui/text.hpp"
#include "platform/vehicle/vehicle_controller.hpp"

namespace game {

void Level_Run::start() {
    level_ = prefs().get_int(keys::LVL_NO);
    seconds_ = 0;
    finish_.reset();
    // Needs level_ from above, since the sample limit depends on the level. Replacing the recorder
    // also drops the samples of an earlier run.
    recorder_ = engine::PoseRecorder(Ghost_File::kRate, Ghost_File::max_samples(world(), level_));
    // The car the controller has just spawned, where it stands: the ghost's first sample.
    sample();
}

// Stamps the pose with the run's own seconds, not world time, so paused time leaves no gap in the
// track. Without a car nothing is added.
void Level_Run::sample() {
    vehicle::VehicleController* car = playArea ? playArea->player_car() : nullptr;
    if (!car) return;
    const engine::Transform& t = car->object().transform();
    recorder_.add(seconds_, {t.position(), t.rotation()});
}

void Level_Run::update() {
    if (finish_ || !clock) return;
    // Asked before the clock steps, so the frame in which the time runs out is still counted here
    // as it is there.
    if (clock->running()) {
        seconds_ += time().delta_time();
        sample();
    }
}

void Level_Run::late_update() {
    // The clock raises complete_started() in its update, which is over by now. An already set
    // finish_ keeps this to one recording per run.
    if (!finish_ && clock && clock->complete_started()) record_finish();
}

void Level_Run::record_finish() {
    // Narrowed once, so the best time, the stars and the ghost all get the same figure.
    const float taken = static_cast<float>(seconds_);
    // finish_ must be filled before the lines below, which read through it.
    finish_ = Best_Time::record(prefs(), level_, taken, world().service<Level_Stars>().of(level_));
    if (finish_->new_best || world().service<Ghost_File::Options>().every_finish)
        Ghost_File::save(world(), level_, track(), taken);
    show_finish();
}

void Level_Run::show_finish() {
    if (LVLComp_Taken_TXT) LVLComp_Taken_TXT->set_text(Best_Time::text(finish_->seconds));
    if (LVLComp_Best_TXT) LVLComp_Best_TXT->set_text(Best_Time::text(finish_->after.seconds));
    if (NewBest_Obj) NewBest_Obj->set_active(finish_->new_best);
    // With 2 stars earned, entries 0 and 1 are lit and entry 2 is dimmed. An unset entry is
    // skipped but still takes up its place.
    for (std::size_t i = 0; i < Star_IMG.size(); ++i)
        if (engine::Image* star = Star_IMG[i])
            star->set_color(static_cast<int>(i) < finish_->stars ? Star_On : Star_Off);
}

}  // namespace game
