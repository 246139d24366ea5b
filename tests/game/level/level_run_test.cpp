// The run's records: the seconds driven (not paused, not failed, through a continue), the best time,
// the stars and the ghost a finish replaces or leaves, the complete screen's figures, and a ghost file
// that cannot be used, which is ignored with a log line and replaced by the next best run.

#include "game/level/Level_Run.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/level/Best_Time.hpp"
#include "game/level/Ghost_Car.hpp"
#include "game/level/Ghost_File.hpp"
#include "game/level/Level_Stars.hpp"
#include "game/level/Level_Table.hpp"
#include "game/level/play_area_fixture.hpp"
#include "platform/engine/physics/collider.hpp"
#include "platform/engine/physics/rigidbody.hpp"
#include "platform/engine/render/mesh_factory.hpp"
#include "platform/engine/render/mesh_renderer.hpp"
#include "platform/engine/replay/pose_track_file.hpp"

namespace {

namespace keys = game::keys;
using game::Best_Time;
using game::PlayArea;
using Bytes = std::vector<char>;

Bytes read_file(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_file(const std::filesystem::path& p, const Bytes& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A still ghost `seconds` long standing at `x`.
engine::PoseTrack still_track(float seconds, float x) {
    engine::PoseTrack t(game::Ghost_File::kRate);
    for (int k = 0; k <= static_cast<int>(seconds * game::Ghost_File::kRate); ++k) t.push({{x, 0.3f, 0}, {}});
    return t;
}

class LevelRunTest : public testing_support::PlayAreaFixture {
protected:
    void SetUp() override {
        PlayAreaFixture::SetUp();
        char name[] = "/tmp/level-run-test-XXXXXX";
        if (!mkdtemp(name)) throw std::runtime_error("mkdtemp failed");
        folder = name;
        w->service<game::Ghost_File::Options>().folder = folder;
        // Level 3 (the fixture's): three stars at 20 s or under, two at 40 s.
        w->service<game::Level_Stars>().set(3, {20, 40});
        // and 300 s on its clock, which bounds its ghost.
        w->service<game::Level_Table>().set(3, {300, 450, 530, 0});
        // The cars wear a body, so the ghost has something to copy.
        for (int n : {1, 2})
            w->templates().add("Car_" + std::to_string(n), [](engine::World& world) -> engine::Object& {
                auto& car = testing_support::build_test_car(world);
                car.can_control = false;
                car.object().add_component<game::Car_Reset>();
                engine::Object& body = world.create_object("Body", &car.object());
                body.transform().set_local_position({0, 0.5f, 0});
                auto paint = std::make_shared<engine::Material>();
                paint->color = {0.9f, 0.1f, 0.1f, 1};
                body.add_component<engine::MeshRenderer>(engine::mesh_factory::box({1.8f, 0.8f, 4.2f}),
                                                         std::vector<engine::MaterialPtr>{paint});
                return car.object();
            });

        engine::Object& o = w->create_object("Level_Run");
        run = &o.add_component<game::Level_Run>();
        run->playArea = area;
        run->clock = clock;
        run->LVLComp_Taken_TXT = &label("LVLComp_Taken_TXT");
        run->LVLComp_Best_TXT = &label("LVLComp_Best_TXT");
        run->NewBest_Obj = &panel("NewBest_Obj");
        for (const char* star : {"Star_1", "Star_2", "Star_3"})
            run->Star_IMG.emplace_back(&w->create_object(star).add_component<engine::Image>());
        ghost = &o.add_component<game::Ghost_Car>();
        ghost->run = run;
        ghost->playArea = area;
    }
    void TearDown() override {
        PlayAreaFixture::TearDown();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    std::filesystem::path ghost_file() { return game::Ghost_File::path(w.world(), 3); }
    float best() { return w.prefs().get_float(Best_Time::key(keys::BEST_TIME_, 3)); }
    int stars() { return w.prefs().get_int(Best_Time::key(keys::BEST_STARS_, 3)); }

    // Drives the car straight on until the run has `seconds` driven.
    void drive_until(double seconds) {
        while (run->seconds() + 1e-9 < seconds) {
            if (vehicle::VehicleController* c = area->player_car())
                c->body()->set_velocity(c->object().transform().forward() * 6.0f);
            w.frames(1);
        }
    }
    // The goal reached once `seconds` have been driven, and the complete sequence under way.
    void finish_at(double seconds) {
        drive_until(seconds);
        PlayArea::CHK_LEVEL_Complete = 1;
        w.frames(3);
        ASSERT_TRUE(run->finish());
    }
    int lit_stars() {
        int lit = 0;
        for (const auto& s : run->Star_IMG)
            if (s->color() == run->Star_On) ++lit;
        return lit;
    }

    std::filesystem::path folder;
    game::Level_Run* run = nullptr;
    game::Ghost_Car* ghost = nullptr;
};

struct FinishCase {
    const char* name;
    float best_before;  // 0: never finished, no ghost
    int stars_before;
    double run_seconds;
    bool new_best;
    float best_after;  // 0: this run's time
    int stars_after;
    int run_stars;
};

// Three stars at 20 s or under, two at 40 s.
const FinishCase kFinishes[] = {
    {"TheFirstFinishSetsAllThree", 0, 0, 25, true, 0, 2, 2},
    {"AFasterFinishReplacesAllThree", 30, 2, 15, true, 0, 3, 3},
    {"ASlowerFinishChangesNone", 10, 3, 25, false, 10, 3, 2},
    {"AFasterFinishKeepsStarsEarnedBefore", 45, 3, 42, true, 0, 3, 1},
};

class LevelFinish : public LevelRunTest, public ::testing::WithParamInterface<FinishCase> {};

TEST_P(LevelFinish, ReplacesTheBestTimeStarsAndGhostOnlyWhenFaster) {
    const FinishCase& c = GetParam();
    Bytes ghost_before;
    if (c.best_before > 0) {
        w.prefs().set_float(Best_Time::key(keys::BEST_TIME_, 3), c.best_before);
        w.prefs().set_int(Best_Time::key(keys::BEST_STARS_, 3), c.stars_before);
        ASSERT_TRUE(game::Ghost_File::save(w.world(), 3, still_track(c.best_before, 100), c.best_before));
        ghost_before = read_file(ghost_file());
    }
    start(0);
    // A ghost there drives along from the start.
    EXPECT_EQ(ghost->shown(), c.best_before > 0);
    finish_at(c.run_seconds);
    const Best_Time::Finish& f = *run->finish();
    EXPECT_NEAR(f.seconds, c.run_seconds, 1.0 / 60);
    EXPECT_EQ(f.new_best, c.new_best);
    EXPECT_EQ(f.stars, c.run_stars);
    const float expected_best = c.best_after > 0 ? c.best_after : f.seconds;
    EXPECT_EQ(best(), expected_best);
    EXPECT_EQ(stars(), c.stars_after);
    // The complete screen.
    EXPECT_EQ(run->LVLComp_Taken_TXT->text(), Best_Time::text(f.seconds));
    EXPECT_EQ(run->LVLComp_Best_TXT->text(), Best_Time::text(expected_best));
    EXPECT_EQ(run->NewBest_Obj->active_self(), c.new_best);
    EXPECT_EQ(lit_stars(), c.run_stars);
    // The ghost: this run's whole drive, or the old file to the byte.
    if (c.new_best) {
        const engine::TrackFileRead saved = engine::read_track_file(ghost_file(), 3, 6001);
        ASSERT_TRUE(saved.file) << saved.problem;
        EXPECT_EQ(saved.file->seconds, f.seconds);
        EXPECT_EQ(saved.file->track.samples(), run->track().samples());
        EXPECT_EQ(saved.file->track.size(), static_cast<std::size_t>(std::round(c.run_seconds * 20)) + 1);
        // It drove along: its last sample stands well ahead of its first.
        const auto& samples = saved.file->track.samples();
        EXPECT_GT((samples.back().position - samples.front().position).length(),
                  5.0f * static_cast<float>(c.run_seconds));
    } else {
        EXPECT_EQ(read_file(ghost_file()), ghost_before);
    }
}

INSTANTIATE_TEST_SUITE_P(Finishes, LevelFinish, ::testing::ValuesIn(kFinishes),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(LevelRunTest, AFinishCountsTheSecondsDrivenThroughAPauseAndAContinue) {
    start(0);
    drive_until(10);
    area->BT_Pause();
    w.run_for(3);
    area->BT_Resume();
    drive_until(14);
    // Lost: the failed screen is up for five seconds, then a continue tops the clock up.
    PlayArea::timeLeft = 20;
    PlayArea::CHK_GameOver = 1;
    w.run_for(5);
    EXPECT_NEAR(run->seconds(), 14, 1.0 / 60);
    area->Watch_Video_Continue_Car();
    EXPECT_EQ(PlayArea::timeLeft, 60.0f);
    drive_until(22);
    finish_at(22);
    // 22 s driven: not the 30 s that passed, nor what the time left tells once a continue topped it up.
    EXPECT_NEAR(run->finish()->seconds, 22, 1.0 / 60);
    EXPECT_NEAR(best(), 22, 1.0 / 60);
    // The ghost holds the 22 s driven.
    EXPECT_EQ(run->track().size(), 441u);
}

struct BadGhost {
    const char* name;
    std::function<void(Bytes&)> spoil;
    const char* logged;
};

const BadGhost kBadGhosts[] = {
    {"Damaged", [](Bytes& b) { b[40] = static_cast<char>(b[40] ^ 0x55); }, "damaged (bad checksum)"},
    {"CutShort", [](Bytes& b) { b.resize(b.size() / 2); }, "cut short"},
    {"TooLarge", [](Bytes& b) { b.resize(engine::track_file_bytes(6002), 0); }, "too large"},
    {"OfAnotherVersion", [](Bytes& b) { b[4] = 9; }, "version 9, not 1"},
    {"OfAnotherLevel",
     [](Bytes& b) {
         const auto other = engine::encode_track_file({4, 12, still_track(12, 5)});
         b.assign(other.begin(), other.end());
     },
     "of track 4, not 3"},
};

class UnusableGhost : public LevelRunTest, public ::testing::WithParamInterface<BadGhost> {};

TEST_P(UnusableGhost, IsIgnoredWithALogLineAndReplacedByTheNextBestRun) {
    const BadGhost& c = GetParam();
    // A best of 30 s whose ghost has gone bad.
    w.prefs().set_float(Best_Time::key(keys::BEST_TIME_, 3), 30);
    ASSERT_TRUE(game::Ghost_File::save(w.world(), 3, still_track(30, 100), 30));
    Bytes bytes = read_file(ghost_file());
    c.spoil(bytes);
    write_file(ghost_file(), bytes);
    engine::debug_log().clear_captured();
    start(0);
    EXPECT_FALSE(ghost->shown());
    EXPECT_EQ(ghost->body(), nullptr);
    // "Ghost: ghost_level_03.track is ignored, cut short (8414 bytes); the next best run replaces it"
    const std::string start = std::string("Ghost: ghost_level_03.track is ignored, ") + c.logged;
    const std::string end = "; the next best run replaces it";
    const auto lines = engine::debug_log().captured();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [&](const std::string& l) { return l.starts_with(start) && l.ends_with(end); }),
              1)
        << "expected one line " << start << "..." << end;
    finish_at(12);
    ASSERT_TRUE(run->finish()->new_best);
    const engine::TrackFileRead replaced = engine::read_track_file(ghost_file(), 3, 6001);
    ASSERT_TRUE(replaced.file) << replaced.problem;
    EXPECT_EQ(replaced.file->track.samples(), run->track().samples());
}

INSTANTIATE_TEST_SUITE_P(Files, UnusableGhost, ::testing::ValuesIn(kBadGhosts),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(LevelRunTest, TheGhostDrivesItsPathAndNothingCanTouchIt) {
    // A best of 4 s along x, at 2 m a second.
    engine::PoseTrack path(game::Ghost_File::kRate);
    for (int k = 0; k <= 80; ++k) path.push({{0.1f * static_cast<float>(k), 0.3f, 40}, {}});
    w.prefs().set_float(Best_Time::key(keys::BEST_TIME_, 3), 4);
    ASSERT_TRUE(game::Ghost_File::save(w.world(), 3, path, 4));
    start(0);
    ASSERT_TRUE(ghost->shown());
    ASSERT_NE(ghost->body(), nullptr);
    // A see-through copy of the car's body, with nothing to collide with.
    std::vector<engine::MeshRenderer*> parts;
    ghost->body()->get_components_in_children(parts);
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0]->material()->color.a, ghost->Tint.a);
    EXPECT_LT(parts[0]->material()->color.a, 0.9f);
    std::vector<engine::Collider*> colliders;
    ghost->body()->get_components_in_children(colliders);
    EXPECT_TRUE(colliders.empty());
    EXPECT_EQ(ghost->body()->get_component<engine::Rigidbody>(), nullptr);

    w.run_for(1.5);
    EXPECT_EQ(ghost->drawn(), path.at(run->seconds()));
    EXPECT_NEAR(ghost->body()->transform().position().x, 3.0f, 0.05f);
    // A pause holds it where it is.
    area->BT_Pause();
    const engine::Vec3 paused = ghost->body()->transform().position();
    w.run_for(1);
    EXPECT_EQ(ghost->body()->transform().position(), paused);
    area->BT_Resume();
    // Past its end it waits where the best run stopped.
    w.run_for(5);
    EXPECT_EQ(ghost->drawn(), path.samples().back());
}

TEST_F(LevelRunTest, TheGhostStaysAwayWhenSwitchedOffInTheSettings) {
    w.prefs().set_float(Best_Time::key(keys::BEST_TIME_, 3), 4);
    ASSERT_TRUE(game::Ghost_File::save(w.world(), 3, still_track(4, 3), 4));
    w.prefs().set_int(keys::GHOST, 1);
    start(1);
    EXPECT_FALSE(ghost->shown());
    EXPECT_EQ(w->find("Ghost_Car"), nullptr);
}

TEST(BestTime, ReadsAsThePlayerWouldAndCountsStarsAgainstTheCoursesTimes) {
    EXPECT_EQ(Best_Time::text(62.345f), "1:02.35");
    EXPECT_EQ(Best_Time::text(48.27f), "0:48.27");
    EXPECT_EQ(Best_Time::text(0), "0:00.00");
    EXPECT_EQ(Best_Time::text(600), "10:00.00");
    const game::Star_Times times{54, 70};
    EXPECT_EQ(times.stars_for(53.99f), 3);
    EXPECT_EQ(times.stars_for(54), 3);
    EXPECT_EQ(times.stars_for(54.01f), 2);
    EXPECT_EQ(times.stars_for(70), 2);
    EXPECT_EQ(times.stars_for(70.5f), 1);
    EXPECT_EQ(game::Star_Times{}.stars_for(1), 1);
}

}  // namespace
