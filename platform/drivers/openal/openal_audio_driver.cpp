// Voices on OpenAL sources, clips in OpenAL buffers.
#include "platform/drivers/openal/openal_audio_driver.hpp"

#include <AL/al.h>
#include <AL/alc.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "platform/engine/audio/audio_source.hpp"

namespace drivers::openal {

namespace {
// A clip that has run this close to its end finished by itself; the device keeps the tail.
constexpr float kNaturalEndSlack = 0.15f;

// The sound library prints its own complaints when there is no device; the game reports the
// failure once, in its own words, so those are kept off the terminal.
class QuietStderr {
public:
    QuietStderr() {
        std::fflush(stderr);
        saved_ = dup(2);
        int null = ::open("/dev/null", O_WRONLY);
        if (saved_ >= 0 && null >= 0) dup2(null, 2);
        if (null >= 0) close(null);
    }
    ~QuietStderr() {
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

ALCdevice* as_device(void* d) {
    return static_cast<ALCdevice*>(d);
}

const char* alc_reason(ALCdevice* device, const char* what) {
    const ALCenum e = alcGetError(device);
    return e == ALC_NO_ERROR ? what : alcGetString(device, e);
}

}  // namespace

std::unique_ptr<OpenAlAudioDriver> OpenAlAudioDriver::open(std::string& error, const std::string& device) {
    QuietStderr quiet;
    ALCdevice* dev = alcOpenDevice(device.empty() ? nullptr : device.c_str());
    if (!dev) {
        // OpenAL's own code for a missing device says little ("Out of Memory" from some outputs), so
        // the device comes first.
        error = (device.empty() ? std::string("no sound output could be opened") : "cannot open '" + device + "'") +
                "; OpenAL: " + alc_reason(nullptr, "no such device");
        return nullptr;
    }
    ALCcontext* ctx = alcCreateContext(dev, nullptr);
    if (!ctx || !alcMakeContextCurrent(ctx)) {
        error = std::string("cannot start sound on the device: ") + alc_reason(dev, "no context");
        if (ctx) alcDestroyContext(ctx);
        alcCloseDevice(dev);
        return nullptr;
    }
    std::unique_ptr<OpenAlAudioDriver> d(new OpenAlAudioDriver());
    d->device_ = dev;
    d->context_ = ctx;
    const ALCchar* name = alcGetString(dev, ALC_DEVICE_SPECIFIER);
    d->device_name_ = name ? name : "";
    // Sounds are heard as they are; nothing here moves or fades with distance yet.
    alDistanceModel(AL_NONE);
    alGetError();
    // Sound will be heard: deferred clips are made now, in the background, before they first play.
    engine::AudioClip::make_early(true);
    return d;
}

OpenAlAudioDriver::~OpenAlAudioDriver() {
    for (auto& [src, v] : voices_) {
        alSourceStop(v.source);
        alDeleteSources(1, &v.source);
    }
    for (auto& [k, s] : sounds_) alDeleteBuffers(1, &s.buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
    alcCloseDevice(as_device(device_));
}

unsigned OpenAlAudioDriver::buffer_for(const engine::ClipPtr& clip) {
    if (!clip || clip->channels < 1 || clip->channels > 2) return 0;
    // A deferred clip's samples are made here, the first time it plays.
    const std::vector<std::int16_t>& pcm = clip->pcm();
    if (pcm.empty()) return 0;
    auto it = sounds_.find(clip.get());
    if (it != sounds_.end() && it->second.clip.lock() == clip) return it->second.buffer;
    if (it != sounds_.end()) {
        // Another clip took the freed one's address: its old samples go.
        free_buffer(it->second.buffer);
        sounds_.erase(it);
    }
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) return 0;
    alBufferData(buffer, clip->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), clip->sample_rate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    sounds_.emplace(clip.get(), Sound{clip, buffer});
    return buffer;
}

void OpenAlAudioDriver::update(const std::vector<engine::AudioSource*>& sources, float listener_volume) {
    for (engine::AudioSource* src : sources) {
        auto [it, fresh] = voices_.try_emplace(src);
        Voice& v = it->second;
        if (fresh) {
            alGetError();
            alGenSources(1, &v.source);
            if (alGetError() != AL_NO_ERROR) {
                // The device has no voice left; the source stays silent.
                voices_.erase(it);
                continue;
            }
            // Heard as it is, not placed in the world.
            alSourcei(v.source, AL_SOURCE_RELATIVE, AL_TRUE);
            alSource3f(v.source, AL_POSITION, 0, 0, 0);
            // A source created already playing (play on awake) still needs its start.
            v.play_count = src->is_playing() ? src->play_count() - 1 : src->play_count();
        }
        alSourcei(v.source, AL_LOOPING, src->loop() ? AL_TRUE : AL_FALSE);
        alSourcef(v.source, AL_GAIN, std::clamp(src->effective_volume(listener_volume), 0.0f, 1.0f));
        alSourcef(v.source, AL_PITCH, src->pitch());
        ALint state = AL_STOPPED;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        if (src->play_count() != v.play_count) {
            v.play_count = src->play_count();
            const ALuint buffer = src->is_playing() ? buffer_for(src->clip()) : 0;
            alSourceStop(v.source);
            if (buffer) {
                alSourcei(v.source, AL_BUFFER, static_cast<ALint>(buffer));
                alSourcePlay(v.source);
                ++starts_;
            }
        } else if (!src->is_playing() && state == AL_PLAYING) {
            float at = 0;
            alGetSourcef(v.source, AL_SEC_OFFSET, &at);
            const float length = src->clip() ? src->clip()->length_seconds : 0;
            const bool natural_end = !src->loop() && at >= length - kNaturalEndSlack * src->pitch();
            if (!natural_end) alSourceStop(v.source);
        }
    }
    if (++updates_ % 600 == 0) sweep_sounds();
}

void OpenAlAudioDriver::forget(const engine::AudioSource& source) {
    auto it = voices_.find(&source);
    if (it == voices_.end()) return;
    alSourceStop(it->second.source);
    alDeleteSources(1, &it->second.source);
    voices_.erase(it);
}

void OpenAlAudioDriver::sweep_sounds() {
    for (auto it = sounds_.begin(); it != sounds_.end();) {
        if (!it->second.clip.expired()) {
            ++it;
            continue;
        }
        free_buffer(it->second.buffer);
        it = sounds_.erase(it);
    }
}

void OpenAlAudioDriver::free_buffer(unsigned buffer) {
    // Stop whatever still plays the sound before its samples go.
    for (auto& [src, v] : voices_) {
        ALint b = 0;
        alGetSourcei(v.source, AL_BUFFER, &b);
        if (static_cast<ALuint>(b) == buffer) {
            alSourceStop(v.source);
            alSourcei(v.source, AL_BUFFER, 0);
        }
    }
    alDeleteBuffers(1, &buffer);
}

unsigned OpenAlAudioDriver::voice_of(const engine::AudioSource& source) const {
    auto it = voices_.find(&source);
    return it == voices_.end() ? 0 : it->second.source;
}

bool OpenAlAudioDriver::has_voice(const engine::AudioSource& source) const {
    return voice_of(source) != 0;
}

bool OpenAlAudioDriver::voice_playing(const engine::AudioSource& source) const {
    const ALuint v = voice_of(source);
    if (!v) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(v, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

float OpenAlAudioDriver::voice_gain(const engine::AudioSource& source) const {
    const ALuint v = voice_of(source);
    float g = 0;
    if (v) alGetSourcef(v, AL_GAIN, &g);
    return g;
}

float OpenAlAudioDriver::voice_pitch(const engine::AudioSource& source) const {
    const ALuint v = voice_of(source);
    float p = 0;
    if (v) alGetSourcef(v, AL_PITCH, &p);
    return p;
}

}  // namespace drivers::openal
