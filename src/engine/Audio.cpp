#include "engine/Audio.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <mutex>
#include <set>

#include "engine/Log.h"
#include "engine/World.h"

namespace engine {

namespace {

using Clip = std::shared_ptr<const Samples>;

struct Voice {
    Clip samples;
    size_t pos = 0;
};

struct Utterance {
    Clip samples;
    uint64_t record = 0;  // its entry in the spoken log
    size_t pos = 0;
};

// The records keep their number for life, even once the oldest are dropped.
template <class Record>
struct RecordLog {
    std::deque<Record> entries;
    uint64_t dropped = 0;

    uint64_t add(Record r) {
        entries.push_back(std::move(r));
        if (entries.size() > Audio::MAX_RECORDS) {
            entries.pop_front();
            ++dropped;
        }
        return dropped + entries.size() - 1;
    }
    Record* find(uint64_t id) {
        if (id < dropped || id - dropped >= entries.size()) return nullptr;
        return &entries[id - dropped];
    }
};

struct State {
    std::mutex mutex;  // the device's thread mixes while the game queues
    std::map<std::string, Clip, std::less<>> clips;
    std::set<std::string, std::less<>> unknownClipsLogged;
    bool effectsOn = true;
    std::vector<Voice> voices;
    std::deque<Utterance> speech;
    RecordLog<SpeechRecord> spokenLog;
    RecordLog<EffectRecord> effectLog;
    SDL_AudioDeviceID device = 0;
    // The recorder's clock: where it last caught up, and the part of a sample left over.
    double lastTime = -1;
    double carry = 0;
};

State& state() {
    static State s;
    return s;
}

bool noDeviceWarned = false;  // once a process, however often the game restarts

double worldTime() { return World::exists() ? World::current().time().unscaledTime : 0.0; }

// Speech and effects together may pass full scale: above the knee the level
// bends smoothly towards full scale instead of being cut flat (which crackles).
int16_t limit(int32_t v) {
    constexpr double KNEE = 0.75 * 32767.0, ROOM = 32767.0 - KNEE;
    double a = std::abs(double(v));
    if (a <= KNEE) return int16_t(v);
    double bent = KNEE + ROOM * std::tanh((a - KNEE) / ROOM);
    return int16_t(v < 0 ? -std::lround(bent) : std::lround(bent));
}

void advanceSpeech(State& s, int32_t* acc, size_t n) {
    size_t i = 0;
    while (i < n && !s.speech.empty()) {
        Utterance& u = s.speech.front();
        size_t take = std::min(n - i, u.samples->size() - u.pos);
        if (acc)
            for (size_t k = 0; k < take; ++k) acc[i + k] += (*u.samples)[u.pos + k];
        u.pos += take;
        i += take;
        if (SpeechRecord* r = s.spokenLog.find(u.record)) r->played = u.pos;
        if (u.pos >= u.samples->size()) s.speech.pop_front();
    }
}

void advanceEffects(State& s, int32_t* acc, size_t n) {
    for (Voice& v : s.voices) {
        size_t take = std::min(n, v.samples->size() - v.pos);
        if (acc)
            for (size_t k = 0; k < take; ++k) acc[k] += (*v.samples)[v.pos + k];
        v.pos += take;
    }
    std::erase_if(s.voices, [](const Voice& v) { return v.pos >= v.samples->size(); });
}

void mixLocked(State& s, int16_t* out, size_t frames) {
    if (!out) {
        advanceSpeech(s, nullptr, frames);
        advanceEffects(s, nullptr, frames);
        return;
    }
    constexpr size_t CHUNK = 256;
    for (size_t done = 0; done < frames;) {
        size_t n = std::min(CHUNK, frames - done);
        int32_t acc[CHUNK] = {};
        advanceSpeech(s, acc, n);
        advanceEffects(s, acc, n);
        for (size_t k = 0; k < n; ++k) out[done + k] = limit(acc[k]);
        done += n;
    }
}

// Without a device, what plays moves on with the world's clock.
void catchUp(State& s) {
    if (s.device) return;
    double now = worldTime();
    if (s.lastTime < 0 || now < s.lastTime) {  // a new world, whose clock starts again
        s.lastTime = now;
        s.carry = 0;
        return;
    }
    double due = (now - s.lastTime) * AUDIO_SAMPLE_RATE + s.carry;
    size_t frames = size_t(due);
    s.carry = due - double(frames);
    s.lastTime = now;
    if (frames) mixLocked(s, nullptr, frames);
}

// ALSA prints its own complaints on standard error when a machine has no
// sound card; SDL hands us the failure anyway, and one warning says it all.
void ignoreAlsa(const char*, int, const char*, int, const char*, ...) {}

void quietAlsa() {
    // Only once SDL has loaded the library: this never loads it itself.
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
    if (!alsa) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    if (auto set = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"))) set(ignoreAlsa);
    dlclose(alsa);
}

void deviceCallback(void*, Uint8* stream, int len) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    mixLocked(s, reinterpret_cast<int16_t*>(stream), size_t(len) / sizeof(int16_t));
}

}  // namespace

void Audio::reset() {
    closeDevice();
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.clips.clear();
    s.unknownClipsLogged.clear();
    s.effectsOn = true;
    s.voices.clear();
    s.speech.clear();
    s.spokenLog = {};
    s.effectLog = {};
    s.lastTime = -1;
    s.carry = 0;
}

bool Audio::openDevice(std::string* error) {
    State& s = state();
    if (s.device) return true;
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        if (!noDeviceWarned) {
            noDeviceWarned = true;
            PlatformLog::warning("no audio device (" + why + "): the game plays silently");
        }
        return false;
    };
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail(SDL_GetError());
    quietAlsa();
    SDL_AudioSpec want{};
    want.freq = AUDIO_SAMPLE_RATE;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = DEVICE_BUFFER_SAMPLES;
    want.callback = deviceCallback;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts our format to the device's.
    SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id == 0) {
        std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail(why);
    }
    {
        std::lock_guard lock(s.mutex);
        catchUp(s);  // what played on the recorder's clock until now
        s.device = id;
    }
    SDL_PauseAudioDevice(id, 0);
    return true;
}

void Audio::closeDevice() {
    State& s = state();
    if (!s.device) return;
    // Closing waits for the device's thread, which takes the lock: close unlocked.
    SDL_CloseAudioDevice(s.device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    std::lock_guard lock(s.mutex);
    s.device = 0;
    s.lastTime = worldTime();
    s.carry = 0;
}

bool Audio::hasDevice() { return state().device != 0; }

void Audio::addClip(const std::string& name, Samples samples) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.clips[name] = std::make_shared<const Samples>(std::move(samples));
}

bool Audio::hasClip(const std::string& name) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    return s.clips.count(name) != 0;
}

void Audio::setEffectsEnabled(bool on) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.effectsOn = on;
}

bool Audio::effectsEnabled() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    return s.effectsOn;
}

bool Audio::playEffect(const std::string& name) {
    State& s = state();
    std::unique_lock lock(s.mutex);
    catchUp(s);
    // No clips at all: an output nobody gave sounds to (the engine on its own) stays quiet.
    if (!s.effectsOn || name.empty() || s.clips.empty()) return false;
    auto it = s.clips.find(name);
    if (it == s.clips.end() || it->second->empty()) {
        bool first = s.unknownClipsLogged.insert(name).second;
        lock.unlock();
        if (first) PlatformLog::warning("no sound named \"" + name + "\"");
        return false;
    }
    if (s.voices.size() >= MAX_VOICES) s.voices.erase(s.voices.begin());
    s.voices.push_back(Voice{it->second, 0});
    s.effectLog.add(EffectRecord{name, it->second->size(), worldTime()});
    return true;
}

void Audio::queueSpeech(const std::string& text, const std::string& voice, Samples samples) {
    if (samples.empty()) return;
    auto clip = std::make_shared<const Samples>(std::move(samples));
    State& s = state();
    std::lock_guard lock(s.mutex);
    catchUp(s);
    uint64_t id = s.spokenLog.add(SpeechRecord{text, voice, clip->size(), 0, false});
    s.speech.push_back(Utterance{std::move(clip), id, 0});
}

void Audio::stopSpeech() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    catchUp(s);
    for (const Utterance& u : s.speech)
        if (SpeechRecord* r = s.spokenLog.find(u.record)) r->cutOff = true;
    s.speech.clear();
}

bool Audio::isSpeaking() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    catchUp(s);
    return !s.speech.empty();
}

std::vector<SpeechRecord> Audio::spoken() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    catchUp(s);
    return {s.spokenLog.entries.begin(), s.spokenLog.entries.end()};
}

std::vector<EffectRecord> Audio::effects() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    catchUp(s);
    return {s.effectLog.entries.begin(), s.effectLog.entries.end()};
}

void Audio::mix(int16_t* out, size_t frames) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    mixLocked(s, out, frames);
}

void AudioSource::play() {
    ++playCount;
    Audio::playEffect(clip);
}

}  // namespace engine
