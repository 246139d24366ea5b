// Sound clips: samples, length and the clip a driver plays.
#include "platform/engine/audio/audio_clip.hpp"

#include <future>

namespace engine {

namespace {

// Deferred clips waiting to be made, and those being made early. At exit the futures wait for
// the making still under way.
struct EarlyMaking {
    std::mutex mutex;
    bool on = false;
    std::vector<std::weak_ptr<DeferredSamples>> waiting;
    std::vector<std::future<void>> making;

    // Callers hold `mutex`, since this appends to `making`. The task's own shared pointer keeps
    // the samples alive even if the clip is dropped meanwhile.
    void start(std::shared_ptr<DeferredSamples> s) {
        // The future must be stored: one from std::async waits in its destructor, so dropping it
        // here would block the caller until the samples were made.
        making.push_back(std::async(std::launch::async, [s = std::move(s)] { s->get(); }));
    }
};

EarlyMaking& early() {
    static EarlyMaking e;
    return e;
}

}  // namespace

const std::vector<std::int16_t>& DeferredSamples::get() {
    // A background task and a driver may ask together; the later one waits here until `made` is
    // filled. Clearing `make` frees whatever it captured.
    std::call_once(once, [this] {
        made = make();
        make = nullptr;
    });
    return made;
}

void AudioClip::make_early(bool on) {
    EarlyMaking& e = early();
    std::lock_guard lock(e.mutex);
    e.on = on;
    if (!on) return;
    // The list holds weak pointers, so clips already gone are skipped rather than made.
    for (auto& w : e.waiting)
        if (auto s = w.lock()) e.start(std::move(s));
    e.waiting.clear();
}

std::shared_ptr<AudioClip> AudioClip::silent(std::string name, float seconds) {
    auto c = std::make_shared<AudioClip>();
    c->name = std::move(name);
    c->length_seconds = seconds;
    return c;
}

std::shared_ptr<AudioClip> AudioClip::from_samples(std::string name, std::vector<std::int16_t> samples, int sample_rate,
                                                   int channels) {
    auto c = std::make_shared<AudioClip>();
    c->name = std::move(name);
    c->sample_rate = sample_rate;
    c->channels = channels;
    // `samples` counts every channel: 88200 stereo values at 44100 Hz last 1 second. Read before
    // the move below empties it.
    c->length_seconds = static_cast<float>(samples.size()) / static_cast<float>(sample_rate * channels);
    c->samples = std::move(samples);
    return c;
}

std::shared_ptr<AudioClip> AudioClip::deferred(std::string name, std::size_t frames, int sample_rate, int channels,
                                               std::function<std::vector<std::int16_t>()> make) {
    auto c = std::make_shared<AudioClip>();
    c->name = std::move(name);
    c->sample_rate = sample_rate;
    c->channels = channels;
    c->length_seconds = static_cast<float>(frames) / static_cast<float>(sample_rate);
    c->later_ = std::make_shared<DeferredSamples>();
    c->later_->make = std::move(make);
    EarlyMaking& e = early();
    // Checking `on` and queueing under one lock keeps a clip from joining `waiting` just after
    // make_early has emptied it.
    std::lock_guard lock(e.mutex);
    if (e.on)
        e.start(c->later_);
    else
        e.waiting.push_back(c->later_);
    return c;
}

const std::vector<std::int16_t>& AudioClip::pcm() const {
    return later_ ? later_->get() : samples;
}

}  // namespace engine
