// A track sampled by game time reads the same whatever the frame rate, and frames that land on
// sample times give back the recorded poses exactly.
#include "platform/engine/replay/pose_track.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/engine/replay/pose_recorder.hpp"

namespace {

using engine::Pose;
using engine::PoseRecorder;
using engine::PoseTrack;
using engine::Quat;
using engine::Vec3;

// An object driving along x at 12 m/s, climbing, and turning at 30 degrees a second.
Pose moving(double t) {
    const float s = static_cast<float>(t);
    const float half = 0.5f * 0.5236f * s;
    return {{12 * s, 0.5f * s, -3.0f}, {0, std::sin(half), 0, std::cos(half)}};
}

// Records `seconds` of `moving` at `frame` seconds a frame, summing frame times as the level does.
PoseTrack record(float frame, double seconds, std::size_t max_samples = 100000) {
    PoseRecorder recorder(20, max_samples);
    double t = 0;
    recorder.add(t, moving(t));
    while (t < seconds) {
        t += frame;
        recorder.add(t, moving(t));
    }
    return recorder.track();
}

void expect_near(const Pose& a, const Pose& b, float tolerance) {
    EXPECT_NEAR(a.position.x, b.position.x, tolerance);
    EXPECT_NEAR(a.position.y, b.position.y, tolerance);
    EXPECT_NEAR(a.position.z, b.position.z, tolerance);
    EXPECT_NEAR(a.rotation.y, b.rotation.y, tolerance * 0.01f);
    EXPECT_NEAR(a.rotation.w, b.rotation.w, tolerance * 0.01f);
}

TEST(PoseRecorder, SamplesByGameTimeWhateverTheFrameRate) {
    const PoseTrack at60 = record(1.0f / 60, 10);
    for (float frame : {1.0f / 30, 1.0f / 144}) {
        SCOPED_TRACE(1 / frame);
        const PoseTrack other = record(frame, 10);
        // Ten seconds at 20 a second, from sample 0 at the start.
        ASSERT_EQ(other.size(), 201u);
        ASSERT_EQ(at60.size(), other.size());
        for (std::size_t k = 0; k < other.size(); k += 7) {
            SCOPED_TRACE(k);
            // A straight path blends back to itself; the turn is near-straight over a frame.
            expect_near(other.samples()[k], moving(other.time_of(k)), 1e-3f);
            expect_near(other.samples()[k], at60.samples()[k], 1e-3f);
        }
    }
}

TEST(PoseRecorder, FramesOnSampleTimesAreKeptExactlyThroughTenMinutes) {
    // 60 frames a second: every third frame is a sample time. After ten minutes the summed frame times
    // have drifted from k / 20 by far more than a float's rounding, yet each sample is that frame's pose.
    PoseRecorder recorder(20, 100000);
    std::vector<Pose> frames;
    double t = 0;
    const float dt = 1.0f / 60;
    for (int n = 0; n <= 36000; ++n) {
        if (n > 0) t += dt;
        frames.push_back(moving(t));
        recorder.add(t, frames.back());
    }
    const PoseTrack& track = recorder.track();
    ASSERT_EQ(track.size(), 12001u);
    for (std::size_t k = 0; k < track.size(); ++k) ASSERT_EQ(track.samples()[k], frames[3 * k]) << "sample " << k;
}

TEST(PoseRecorder, StopsAtItsBoundAndIgnoresTimeStandingStill) {
    PoseRecorder recorder(20, 5);
    recorder.add(0, moving(0));
    recorder.add(0.1, moving(0.1));
    // A paused run hands the same time again: nothing is added.
    recorder.add(0.1, moving(5));
    ASSERT_EQ(recorder.track().size(), 3u);
    EXPECT_EQ(recorder.track().samples()[2], moving(0.1));
    recorder.add(10, moving(10));
    EXPECT_EQ(recorder.track().size(), 5u);
    EXPECT_TRUE(recorder.full());
    recorder.clear();
    EXPECT_TRUE(recorder.track().empty());
}

TEST(PoseTrack, ReadsSamplesExactlyAndBlendsBetweenThem) {
    const PoseTrack track = record(1.0f / 60, 2);
    ASSERT_EQ(track.size(), 41u);
    const float third = 1.0f / 3;
    // Sums of frame times that land near sample times, from either side.
    double t = 0;
    for (int n = 0; n < 120; ++n) {
        if (n % 3 == 0) {
            EXPECT_EQ(track.at(t), track.samples()[static_cast<std::size_t>(n / 3)]) << n;
        }
        t += 1.0f / 60;
    }
    const Pose between = track.at(0.05 + third * 0.05);
    const Pose expected = engine::blend(track.samples()[1], track.samples()[2], third);
    expect_near(between, expected, 1e-5f);
    EXPECT_GT(between.position.x, track.samples()[1].position.x);
    EXPECT_LT(between.position.x, track.samples()[2].position.x);
    // Before the start, after the end, and a time that is not a number.
    EXPECT_EQ(track.at(-4), track.samples().front());
    EXPECT_EQ(track.at(std::nan("")), track.samples().front());
    EXPECT_EQ(track.at(99), track.samples().back());
    EXPECT_EQ(PoseTrack().at(1), Pose{});
}

}  // namespace
