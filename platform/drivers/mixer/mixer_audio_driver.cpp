// Voices on SDL2_mixer channels.
#include "platform/drivers/mixer/mixer_audio_driver.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/engine/audio/audio_source.hpp"

namespace drivers::mixer {

namespace {
// A clip that has run this close to its end finished by itself; the device keeps the tail.
constexpr float kNaturalEndSlack = 0.15f;
// The sound libraries under SDL print their own complaints when there is no device; the game
// reports the failure once, in its own words, so those are kept off the terminal.
class QuietStderr {
public:
    // Flushing first lets text already buffered reach the terminal before the switch. The swap is
    // made on descriptor 2 itself, so it also catches libraries that write there without going
    // through the stderr stream.
    QuietStderr() {
        std::fflush(stderr);
        saved_ = dup(2);
        int null = ::open("/dev/null", O_WRONLY);
        // Only swapped when the old descriptor was saved; otherwise the destructor would have
        // nothing to put back.
        if (saved_ >= 0 && null >= 0) dup2(null, 2);
        if (null >= 0) close(null);
    }
    ~QuietStderr() {
        // Text buffered during the quiet time must leave while descriptor 2 still points at
        // /dev/null, or it would show up after the restore.
        std::fflush(stderr);
        if (saved_ >= 0) {
            dup2(saved_, 2);
            close(saved_);
        }
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

}  // namespace

std::unique_ptr<MixerAudioDriver> MixerAudioDriver::open(std::string& error) {
    {
        // The block limits the silence to opening the device; leaving it, also by an early return,
        // gives stderr back.
        QuietStderr quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = SDL_GetError();
            return nullptr;
        }
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            // The reason is copied before SDL_QuitSubSystem, which could change SDL's error state.
            error = Mix_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return nullptr;
        }
    }
    std::unique_ptr<MixerAudioDriver> d(new MixerAudioDriver());
    Uint16 format = 0;
    // The device may run at another rate or channel count than was asked for, so the real values
    // are read back; chunk_for() converts clips to them.
    Mix_QuerySpec(&d->rate_, &format, &d->channels_);
    d->format_ = format;
    d->channel_count_ = Mix_AllocateChannels(16);
    // Pushed from high to low because take_channel() pops from the back: with 16 channels, 0 is
    // handed out first, then 1.
    for (int c = d->channel_count_ - 1; c >= 0; --c) d->free_channels_.push_back(c);
    return d;
}

MixerAudioDriver::~MixerAudioDriver() {
    Mix_HaltChannel(-1);
    for (auto& [k, s] : sounds_)
        if (s.chunk) Mix_FreeChunk(s.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// When no channel is free the number is doubled: going from 16 to 32 adds 31 down to 16, so 16 is
// handed out next. Channels in use keep their numbers.
int MixerAudioDriver::take_channel() {
    if (free_channels_.empty()) {
        int grown = Mix_AllocateChannels(channel_count_ * 2);
        for (int c = grown - 1; c >= channel_count_; --c) free_channels_.push_back(c);
        channel_count_ = grown;
    }
    int c = free_channels_.back();
    free_channels_.pop_back();
    return c;
}

// Converts a clip to the device's format once and keeps it, keyed by the clip's address. An
// address can be reused after a clip dies, so a hit counts only if the weak pointer still leads to
// the same clip. Null means nothing to play: no clip, no samples or a failed conversion.
Mix_Chunk* MixerAudioDriver::chunk_for(const engine::ClipPtr& clip) {
    if (!clip || clip->samples.empty()) return nullptr;
    auto it = sounds_.find(clip.get());
    if (it != sounds_.end() && it->second.clip.lock() == clip) return it->second.chunk;
    if (it != sounds_.end()) {
        // The entry belongs to a dead clip whose address this one took over. It has to go, since
        // emplace() below would not replace it.
        Mix_FreeChunk(it->second.chunk);
        sounds_.erase(it);
    }
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip->channels), clip->sample_rate, format_,
                          static_cast<Uint8>(channels_), rate_) < 0)
        return nullptr;
    Sound s;
    s.clip = clip;
    const auto bytes = clip->samples.size() * sizeof(std::int16_t);
    cvt.len = static_cast<int>(bytes);
    // SDL converts in place and needs room for the largest step: 2000 bytes with a len_mult of 4
    // get an 8000-byte buffer, cut down to len_cvt afterwards.
    s.data.resize(bytes * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
    std::memcpy(s.data.data(), clip->samples.data(), bytes);
    if (cvt.needed) {
        cvt.buf = s.data.data();
        if (SDL_ConvertAudio(&cvt) != 0) return nullptr;
        s.data.resize(static_cast<std::size_t>(cvt.len_cvt));
    }
    // The chunk points into s.data without copying it, so the two must live equally long. Moving
    // the Sound into the map keeps the vector's storage, and with it this pointer, valid.
    s.chunk = Mix_QuickLoad_RAW(s.data.data(), static_cast<Uint32>(s.data.size()));
    if (!s.chunk) return nullptr;
    Mix_Chunk* chunk = s.chunk;
    sounds_.emplace(clip.get(), std::move(s));
    return chunk;
}

void MixerAudioDriver::update(const std::vector<engine::AudioSource*>& sources, float listener_volume) {
    const unsigned long long now = SDL_GetTicks64();
    for (engine::AudioSource* src : sources) {
        auto [it, fresh] = voices_.try_emplace(src);
        Voice& v = it->second;
        if (fresh) {
            v.channel = take_channel();
            // A source created already playing (play on awake) still needs its start.
            v.play_count = src->is_playing() ? src->play_count() - 1 : src->play_count();
        }
        // A changed count means the source was played since the last update, so the voice restarts
        // even if it is still sounding. If the source has stopped again by now, the channel is
        // halted instead.
        if (src->play_count() != v.play_count) {
            v.play_count = src->play_count();
            Mix_Chunk* chunk = src->is_playing() ? chunk_for(src->clip()) : nullptr;
            if (chunk) {
                Mix_PlayChannel(v.channel, chunk, src->loop() ? -1 : 0);
                v.started_ms = now;
                v.clip_seconds = src->clip()->length_seconds;
                ++starts_;
            } else {
                Mix_HaltChannel(v.channel);
            }
        } else if (!src->is_playing() && Mix_Playing(v.channel)) {
            // For a 2 s clip the limit is 1.85 s: a source that stops after 1.9 s keeps its tail,
            // one stopped after 1.2 s is cut off. Looping clips have no natural end.
            float ran = static_cast<float>(now - v.started_ms) / 1000.0f;
            bool natural_end = !src->loop() && ran >= v.clip_seconds - kNaturalEndSlack;
            if (!natural_end) Mix_HaltChannel(v.channel);
        }
        float vol = std::clamp(src->effective_volume(listener_volume), 0.0f, 1.0f);
        Mix_Volume(v.channel, static_cast<int>(std::lround(vol * MIX_MAX_VOLUME)));
    }
    if (++updates_ % 600 == 0) sweep_sounds();
}

// Voices are keyed by raw address, so without this a later source at the same address would
// inherit the old play count and channel.
void MixerAudioDriver::forget(const engine::AudioSource& source) {
    auto it = voices_.find(&source);
    if (it == voices_.end()) return;
    Mix_HaltChannel(it->second.channel);
    free_channels_.push_back(it->second.channel);
    voices_.erase(it);
}

void MixerAudioDriver::sweep_sounds() {
    for (auto it = sounds_.begin(); it != sounds_.end();) {
        if (!it->second.clip.expired()) {
            ++it;
            continue;
        }
        // Halt whatever still plays the freed sound before its samples go.
        for (int c = 0; c < channel_count_; ++c)
            if (Mix_GetChunk(c) == it->second.chunk) Mix_HaltChannel(c);
        Mix_FreeChunk(it->second.chunk);
        it = sounds_.erase(it);
    }
}

int MixerAudioDriver::channel_of(const engine::AudioSource& source) const {
    auto it = voices_.find(&source);
    return it == voices_.end() ? -1 : it->second.channel;
}

bool MixerAudioDriver::channel_playing(int channel) const {
    // The check matters because SDL2_mixer takes -1, which channel_of() returns for an unknown
    // source, to mean all channels.
    return channel >= 0 && Mix_Playing(channel) != 0;
}

int MixerAudioDriver::channel_volume(int channel) const {
    // A volume of -1 asks for the current value without changing it.
    return channel >= 0 ? Mix_Volume(channel, -1) : 0;
}

}  // namespace drivers::mixer
