// Makes each of the game's sounds once and hands the same clip to every scene that asks.
#include "content/sounds/sound_bank.hpp"

#include <functional>

#include "content/sounds/car_sounds.hpp"
#include "content/sounds/synth.hpp"

namespace content {

namespace {

using synth::pitch;
using synth::Track;
using synth::Wave;

// The clip is as long as the whole track, silence at the end included, so the seconds given to
// Track set how long the sound lasts. It is mono at the synth's own rate, with to_pcm's default
// level.
engine::ClipPtr clip(const char* name, const Track& t) {
    return engine::AudioClip::from_samples(name, t.to_pcm(), synth::kRate, 1);
}

// Two layers start together: a triangle blip gliding from 1800 down to 900 Hz, and a quieter noise
// tick that gives it an edge.
engine::ClipPtr make_click() {
    Track t(0.08f);
    t.note(0, 0.012f, 1800, 0.6f, Wave::Triangle, 0.01f, 900);
    t.note(0, 0.01f, 0, 0.15f, Wave::Noise, 0.006f);
    return clip("click", t);
}

engine::ClipPtr make_alert() {
    Track t(0.35f);
    // Two rising notes a fifth apart: 7 semitones above A4 is about 659 Hz, and 14 is about 988
    // Hz.
    t.note(0.0f, 0.07f, pitch(7), 0.5f, Wave::Triangle, 0.05f);
    t.note(0.09f, 0.12f, pitch(14), 0.5f, Wave::Triangle, 0.08f);
    return clip("alert", t);
}

engine::ClipPtr make_purchase() {
    Track t(0.6f);
    // A major chord climbed one note at a time, from 12 semitones above A4 (880 Hz) to 24 (1760
    // Hz).
    const int steps[] = {12, 16, 19, 24};
    for (int i = 0; i < 4; ++i)
        t.note(0.06f * static_cast<float>(i), 0.06f, pitch(steps[i]), 0.4f, Wave::Square, 0.12f);
    // Comes in as the fourth step's length runs out (0.18 + 0.06 = 0.24 s), a fifth above that
    // step.
    t.note(0.24f, 0.2f, pitch(31), 0.25f, Wave::Sine, 0.15f);
    return clip("purchase", t);
}

engine::ClipPtr make_level_complete() {
    Track t(2.0f);
    const int melody[] = {0, 4, 7, 12, 7, 12, 16};
    for (int i = 0; i < 7; ++i) {
        // Steps are 0.12 s apart, so the seventh starts at 0.72 s and the closing chord follows
        // one step later, at 0.84 s. A change to the spacing or the number of steps has to move
        // the chord too.
        float s = 0.12f * static_cast<float>(i);
        t.note(s, 0.1f, pitch(3 + melody[i]), 0.45f, Wave::Square, 0.06f);
    }
    // Three notes at the same moment form a major chord on the melody's own root, 3 semitones
    // above A4. With the release they take up 0.84 + 0.7 + 0.3 = 1.84 s of the 2 s track.
    t.note(0.84f, 0.7f, pitch(3 + 12), 0.3f, Wave::Triangle, 0.3f);
    t.note(0.84f, 0.7f, pitch(3 + 16), 0.3f, Wave::Triangle, 0.3f);
    t.note(0.84f, 0.7f, pitch(3 + 19), 0.3f, Wave::Triangle, 0.3f);
    return clip("level_complete", t);
}

engine::ClipPtr make_game_over() {
    Track t(1.8f);
    // Less the 5 taken off below, these are 2, 1, 0 and -1: a fall of one semitone a note.
    const int melody[] = {7, 6, 5, 4};
    for (int i = 0; i < 4; ++i)
        t.note(0.28f * static_cast<float>(i), 0.24f, pitch(melody[i] - 5), 0.45f, Wave::Saw, 0.1f);
    // Starts where a fifth melody note would (4 x 0.28 = 1.12 s), and sags four semitones while it
    // sounds.
    t.note(1.12f, 0.4f, pitch(-13), 0.4f, Wave::Square, 0.25f, pitch(-17));
    return clip("game_over", t);
}

engine::ClipPtr make_clock() {
    Track t(1.0f);
    // Ticks at 0, 0.25, 0.5 and 0.75 s, the even ones higher. The last is also a quarter second
    // from the end, so the beat stays even if the clip is repeated.
    for (int i = 0; i < 4; ++i)
        t.note(0.25f * static_cast<float>(i), 0.02f, i % 2 ? 2100.0f : 2600.0f, 0.5f, Wave::Triangle, 0.02f);
    return clip("clock", t);
}

engine::ClipPtr make_horn() {
    Track t(0.7f);
    // Two tones about a major third apart, with a square wave an octave under the lower one for
    // body.
    t.note(0, 0.55f, 392, 0.35f, Wave::Saw, 0.05f);
    t.note(0, 0.55f, 494, 0.3f, Wave::Saw, 0.05f);
    t.note(0, 0.55f, 196, 0.2f, Wave::Square, 0.05f);
    return clip("horn", t);
}

engine::ClipPtr make_pickup() {
    Track t(0.35f);
    // The second note takes over at 0.05 s, just as the first one's length ends, and is a fourth
    // higher.
    t.note(0, 0.05f, pitch(19), 0.45f, Wave::Square, 0.04f);
    t.note(0.05f, 0.12f, pitch(24), 0.45f, Wave::Square, 0.1f);
    return clip("pickup", t);
}

// Four bars of four beats.
float music_seconds(float bpm) {
    // Used both for the track that make_music fills and for the length music_later announces, so
    // the two agree for the same bpm. At 120 bpm it gives 0.5 x 16 = 8 s.
    return 60.0f / bpm * 4 * 4;
}

// A loop of bars over a chord progression: bass, chord stabs, a hi-hat and a lead line.
engine::ClipPtr make_music(const char* name, const int (&roots)[4], const int (&lead)[16], float bpm, Wave lead_wave) {
    const float beat = 60.0f / bpm;
    const float bar = beat * 4;
    Track t(music_seconds(bpm));
    for (int b = 0; b < 4; ++b) {
        float s = bar * static_cast<float>(b);
        int r = roots[b];
        // Eight half-beat bass notes, two octaves below the bar's root. The fourth and eighth (q
        // of 3 and 7) go up a fifth.
        for (int q = 0; q < 8; ++q)
            t.note(s + beat * 0.5f * static_cast<float>(q), beat * 0.35f, pitch(r - 24 + (q % 4 == 3 ? 7 : 0)), 0.35f,
                   Wave::Triangle, 0.05f);
        for (int q = 0; q < 4; ++q) {
            // Stabs fall half a beat after each beat, between the drums. Their intervals are
            // fixed, so every root gets a major chord.
            float c = s + beat * static_cast<float>(q) + beat * 0.5f;
            for (int iv : {0, 4, 7}) t.note(c, beat * 0.2f, pitch(r + iv), 0.08f, Wave::Square, 0.06f);
            t.note(s + beat * static_cast<float>(q), 0.01f, 0, 0.12f, Wave::Noise, 0.02f);
        }
        for (int q = 0; q < 4; ++q) {
            // One lead note a beat, four to a bar: bar b = 2, beat q = 1 reads lead[9]. A value of
            // -100 or below leaves the beat silent.
            int n = lead[b * 4 + q];
            if (n > -100) t.note(s + beat * static_cast<float>(q), beat * 0.8f, pitch(n), 0.16f, lead_wave, 0.1f);
        }
        // Drums: a kick on one and three, a snare on two and four.
        for (int q = 0; q < 4; ++q) {
            float at = s + beat * static_cast<float>(q);
            if (q % 2 == 0)
                t.note(at, 0.07f, 150, 0.55f, Wave::Sine, 0.05f, 48);
            else
                t.note(at, 0.04f, 0, 0.22f, Wave::Noise, 0.06f);
        }
    }
    // Rounder tone and a little space; both wrap so the loop joins without a seam.
    t.low_pass(4500, true);
    // Three quarters of a beat puts the repeats off the beat at any tempo, about 0.34 s at 132
    // bpm.
    t.echo(beat * 0.75f, 0.3f, 0.22f, true);
    return clip(name, t);
}

// A clip of `seconds` (the length of the track `make` fills) that is made only when it may be
// heard (see AudioClip::make_early) or first plays; a headless run makes none.
engine::ClipPtr later(const char* name, float seconds, std::function<engine::ClipPtr()> make) {
    // The cast drops any part of a frame: 0.25 s x 22050 = 5512.5 becomes 5512.
    const auto frames = static_cast<std::size_t>(seconds * synth::kRate);
    // The lambda owns the moved maker, so it can run long after this call has returned. It returns
    // the samples by value, copied out before the temporary clip pointer goes.
    return engine::AudioClip::deferred(name, frames, synth::kRate, 1, [make = std::move(make)] { return make()->samples; });
}

// A music loop of `bpm` made by `make`.
engine::ClipPtr music_later(const char* name, float bpm, std::function<engine::ClipPtr()> make) {
    return later(name, music_seconds(bpm), std::move(make));
}

}  // namespace

const SoundBank& SoundBank::get() {
    // A static local is initialised once even when several threads arrive together; the later ones
    // wait for the lambda to finish.
    static const SoundBank bank = [] {
        SoundBank b;
        // Each length is that of the track its maker fills (the sound bank's test holds them to it).
        b.click = later("click", 0.08f, make_click);
        b.alert = later("alert", 0.35f, make_alert);
        b.purchase = later("purchase", 0.6f, make_purchase);
        b.level_complete = later("level_complete", 2.0f, make_level_complete);
        b.game_over = later("game_over", 1.8f, make_game_over);
        b.clock = later("clock", 1.0f, make_clock);
        b.horn = later("horn", 0.7f, make_horn);
        b.pickup = later("pickup", 0.35f, make_pickup);
        // Must not be above the -100 that make_music tests against, or rests would sound as very
        // low notes. Being constexpr, it can be used in the lambdas below without a capture.
        constexpr int kRest = -100;
        // The tempo is written twice, here for the announced length and inside the lambda for the
        // notes. Change both together.
        b.menu_music = music_later("menu_music", 104, [] {
            return make_music("menu_music", {0, -4, 3, -2},
                              {12, 11, 7, kRest, 8, 7, 3, kRest, 10, 12, 15, 14, 10, 9, 5, kRest}, 104, Wave::Triangle);
        });
        // The order of the push_back calls sets the index: level_music_1 is at 0, level_music_2 at
        // 1.
        b.level_music.push_back(music_later("level_music_1", 132, [] {
            return make_music("level_music_1", {-3, 5, 0, 7},
                              {9, 12, 16, 12, 17, 16, 12, 9, 12, 16, 19, 16, 19, 17, 14, 12}, 132, Wave::Square);
        }));
        b.level_music.push_back(music_later("level_music_2", 140, [] {
            return make_music("level_music_2", {2, 0, -2, 0},
                              {14, kRest, 17, 14, 12, 16, 19, kRest, 10, 14, 17, 22, 19, 17, 16, 12}, 140, Wave::Saw);
        }));
        b.engine_idle = later("engine_idle", 1.0f, car_sounds::engine_idle);
        b.engine_drive = later("engine_drive", 1.0f, car_sounds::engine_drive);
        b.skid = later("skid", 1.0f, car_sounds::skid);
        b.crash = later("crash", 1.4f, car_sounds::crash);
        b.nitro = later("nitro", 1.0f, car_sounds::nitro);
        b.turbo = later("turbo", 0.7f, car_sounds::turbo);
        b.gear_shift = later("gear_shift", 0.25f, car_sounds::gear_shift);
        return b;
    }();
    return bank;
}

}  // namespace content
