// The ghost in the game's own level: the autopilot's headless drive recorded as a ghost rides exactly
// over the same drive run again, to the float at every sample, with the ghost having no effect on it;
// drawn at 144 frames a second it shows the same poses at the same game times. And the course files'
// star times against the autopilot driving each level from its three start points.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "content/autopilot/autopilot_install.hpp"
#include "content/courses/course_reader.hpp"
#include "content/laid_out_boxes.hpp"
#include "content/scenes/register_scenes.hpp"
#include "game/level/Best_Time.hpp"
#include "game/level/Ghost_Car.hpp"
#include "game/level/Ghost_File.hpp"
#include "game/level/Level_Run.hpp"
#include "game/level/Level_Stars.hpp"
#include "game/level/PlayArea.hpp"
#include "game/saved_state/pref_keys.hpp"
#include "platform/engine/clock/time_zone.hpp"
#include "platform/engine/clock/wall_clock.hpp"
#include "platform/engine/core/object.hpp"
#include "platform/engine/replay/pose_track_file.hpp"
#include "platform/engine/ui/ui_layout.hpp"
#include "platform/vehicle/vehicle_controller.hpp"
#include "support/test_world.hpp"

namespace {

namespace keys = game::keys;
using game::PlayArea;
using testing_support::TestWorld;

class Folder {
public:
    Folder() {
        char name[] = "/tmp/level-ghost-test-XXXXXX";
        if (!mkdtemp(name)) throw std::runtime_error("mkdtemp failed");
        path = name;
    }
    ~Folder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

// One frame of a drive: the run's seconds and where the player's car stood.
struct Frame {
    double seconds;
    engine::Pose car;
    engine::Pose ghost;
    bool ghost_shown;
};

// The game's level `level` in `w`, driven by the autopilot when `autopilot`, with ghosts kept in
// `folder`; the level's parts once it is up.
struct Level {
    game::Level_Run* run = nullptr;
    game::Ghost_Car* ghost = nullptr;
    vehicle::VehicleController* car = nullptr;
};

// The most samples the game reads from level n's ghost file, for the time its course file gives.
std::size_t max_samples(int level) {
    return game::Ghost_File::samples_for(
        content::load_course(content::course_folder(), content::course_id(level)).play.time);
}

Level open_level(TestWorld& w, int level, const std::filesystem::path& folder, bool autopilot) {
    w->service<engine::TimeZone>().set_rules("UTC0");
    w->service<engine::WallClock>().freeze_at_unix_seconds(1'700'000'000);
    w->service<game::Ghost_File::Options>().folder = folder;
    content::register_scenes(w.world());
    w->scenes().set_wait_for_preparation(true);
    w.prefs().set_int(keys::LVL_NO, level);
    w.prefs().set_int(keys::RATE_CLICK, 1);
    if (autopilot) content::install_autopilot(w.world());
    w->scenes().switch_now("PlayArea_Final");
    w.frames(1);
    Level l;
    l.run = w->find_all_components<game::Level_Run>().front();
    l.ghost = w->find_all_components<game::Ghost_Car>().front();
    l.car = w->find_all_components<PlayArea>().front()->player_car();
    return l;
}

engine::Pose pose_of(const vehicle::VehicleController& car) {
    return {car.object().transform().position(), car.object().transform().rotation()};
}

// Drives until the level is won, noting every frame.
std::vector<Frame> drive_to_the_goal(TestWorld& w, const Level& l, double limit) {
    std::vector<Frame> frames;
    while (!l.run->finish() && w->time().time() < limit) {
        w.frames(1);
        frames.push_back({l.run->seconds(), pose_of(*l.car), l.ghost->drawn(), l.ghost->shown()});
    }
    return frames;
}

bool on_a_sample(double seconds) {
    const double k = std::round(seconds * game::Ghost_File::kRate);
    return std::abs(seconds - k / game::Ghost_File::kRate) <= engine::PoseTrack::kSnapSeconds;
}

TEST(LevelGhost, TheAutopilotsRecordedDriveRidesExactlyOverTheSameDriveAndChangesNothingOfIt) {
    Folder folder;
    PlayArea::CHK_LEVEL_Complete = PlayArea::CHK_GameOver = 0;
    std::vector<Frame> first, again;
    game::Best_Time::Finish first_finish, again_finish;
    {
        TestWorld w;
        const Level l = open_level(w, 3, folder.path, true);
        ASSERT_FALSE(l.ghost->shown()) << "no ghost before the first finish";
        first = drive_to_the_goal(w, l, 200);
        ASSERT_TRUE(l.run->finish()) << "the autopilot did not finish";
        first_finish = *l.run->finish();
        EXPECT_TRUE(first_finish.new_best);
        // The autopilot's drive earns three stars on the course's times.
        EXPECT_EQ(first_finish.stars, 3) << first_finish.seconds << " s";
        EXPECT_LE(w->service<game::Level_Stars>().of(3).three, first_finish.seconds * 1.2f) << "too easy";
    }
    const engine::TrackFileRead ghost =
        engine::read_track_file(folder.path / "ghost_level_03.track", 3, max_samples(3));
    ASSERT_TRUE(ghost.file) << ghost.problem;
    EXPECT_EQ(ghost.file->seconds, first_finish.seconds);
    {
        // The same drive again, now with the ghost of the first one shown.
        TestWorld w;
        const Level l = open_level(w, 3, folder.path, true);
        ASSERT_TRUE(l.ghost->shown());
        ASSERT_NE(l.ghost->body(), nullptr);
        again = drive_to_the_goal(w, l, 200);
        ASSERT_TRUE(l.run->finish());
        again_finish = *l.run->finish();
    }
    // The ghost changed nothing of the drive: the same frames, the car in the same places, to the bit.
    EXPECT_EQ(again_finish.seconds, first_finish.seconds);
    ASSERT_EQ(again.size(), first.size());
    int samples = 0;
    for (std::size_t i = 0; i < again.size(); ++i) {
        ASSERT_EQ(again[i].seconds, first[i].seconds) << i;
        ASSERT_EQ(again[i].car, first[i].car) << "frame " << i;
        ASSERT_TRUE(again[i].ghost_shown);
        if (i > 0 && again[i].seconds == again[i - 1].seconds) {
            // The frame the finish stops the clock in: the run's time stands still, so does the ghost,
            // while the car rolls on past the line.
            ASSERT_EQ(again[i].ghost, again[i - 1].ghost) << "frame " << i;
        } else if (on_a_sample(again[i].seconds)) {
            // Where a frame lands on a sample the ghost stands exactly where the car stood.
            ASSERT_EQ(again[i].ghost, first[i].car) << "frame " << i << " at " << again[i].seconds << " s";
            ++samples;
        } else if (again[i].seconds < ghost.file->track.duration()) {
            // Between samples, within a few centimetres of it (past the last sample it waits there).
            ASSERT_LT((again[i].ghost.position - first[i].car.position).length(), 0.05f) << "frame " << i;
        }
    }
    EXPECT_EQ(samples, static_cast<int>(ghost.file->track.size()) - 1);
    PlayArea::CHK_LEVEL_Complete = PlayArea::CHK_GameOver = 0;
}

TEST(LevelGhost, At144FramesASecondTheGhostShowsTheSamePosesAtTheSameGameTimes) {
    Folder folder;
    PlayArea::CHK_LEVEL_Complete = PlayArea::CHK_GameOver = 0;
    std::vector<Frame> at60;
    {
        TestWorld w;
        const Level l = open_level(w, 1, folder.path, true);
        at60 = drive_to_the_goal(w, l, 200);
        ASSERT_TRUE(l.run->finish());
    }
    const engine::TrackFileRead ghost =
        engine::read_track_file(folder.path / "ghost_level_01.track", 1, max_samples(1));
    ASSERT_TRUE(ghost.file) << ghost.problem;
    const engine::PoseTrack& track = ghost.file->track;

    TestWorld w(1.0f / 144);
    const Level l = open_level(w, 1, folder.path, false);
    ASSERT_TRUE(l.ghost->shown());
    int on_samples = 0;
    while (l.run->seconds() < track.duration() + 1) {
        w.frames(1);
        const double t = l.run->seconds();
        ASSERT_EQ(l.ghost->drawn(), track.at(t)) << t;
        EXPECT_EQ(l.ghost->body()->transform().position(), track.at(t).position) << t;
        if (on_a_sample(t)) {
            // The pose the car had at this game time in the drive at 60 frames a second.
            const auto k = std::round(t * game::Ghost_File::kRate);
            const auto then = std::find_if(at60.begin(), at60.end(), [k](const Frame& f) {
                return on_a_sample(f.seconds) && std::round(f.seconds * game::Ghost_File::kRate) == k;
            });
            if (then == at60.end()) continue;
            ASSERT_EQ(l.ghost->drawn(), then->car) << t;
            ++on_samples;
        }
    }
    // 144 and 20 a second meet every quarter of a second.
    EXPECT_GE(on_samples, static_cast<int>(track.duration() * 4) - 1);
    EXPECT_EQ(l.ghost->drawn(), track.samples().back()) << "it waits at the goal";
    PlayArea::CHK_LEVEL_Complete = PlayArea::CHK_GameOver = 0;
}

class AutopilotStars : public ::testing::TestWithParam<int> {};

// The course's star times against the autopilot driving the game's own level from each of the three
// start points (the level draws one; a few seeds find them all): from its best one it earns three stars,
// from none does it fall below two, and three stars never come easier than a fifth over its slowest.
TEST_P(AutopilotStars, ThreeStarsAreInReachOfTheAutopilotsDriveButComeNoEasier) {
    const int level = GetParam();
    Folder folder;
    std::vector<std::pair<engine::Vec3, float>> starts;  // where the car began, and the time taken
    game::Star_Times times;
    for (std::uint64_t seed = 1; seed <= 24 && starts.size() < 3; ++seed) {
        PlayArea::CHK_LEVEL_Complete = PlayArea::CHK_GameOver = 0;
        TestWorld w(1.0f / 60, seed);
        const Level l = open_level(w, level, folder.path, true);
        const engine::Vec3 start = l.car->object().transform().position();
        bool seen = false;
        for (const auto& [at, seconds] : starts) seen = seen || (at - start).length() < 1;
        if (seen) continue;
        drive_to_the_goal(w, l, 400);
        ASSERT_TRUE(l.run->finish()) << "from " << start.x << ", " << start.z;
        starts.emplace_back(start, l.run->finish()->seconds);
        times = w->service<game::Level_Stars>().of(level);
    }
    PlayArea::CHK_LEVEL_Complete = PlayArea::CHK_GameOver = 0;
    ASSERT_EQ(starts.size(), 3u);
    float best = starts.front().second, slowest = best;
    for (const auto& [at, seconds] : starts) {
        best = std::min(best, seconds);
        slowest = std::max(slowest, seconds);
        EXPECT_GE(times.stars_for(seconds), 2) << seconds << " s";
    }
    EXPECT_EQ(times.stars_for(best), 3) << best << " s against " << times.three;
    EXPECT_LE(times.three, slowest * 1.2f) << slowest << " s against " << times.three;
}

INSTANTIATE_TEST_SUITE_P(Levels, AutopilotStars, ::testing::Range(1, 11));

}  // namespace
