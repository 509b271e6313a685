#pragma once
// The one audio output of the game: a speech stream (utterances one after
// another) and short effects mixed over it.
//
// In a window the output is the system's audio device, opened once; headless
// runs and tests have no device and the output is a recorder that plays on
// the world's clock. A window on a machine without a device also falls back
// to the recorder: the game plays silently, after one warning. Either way
// everything played is remembered, so scripts and tests can read back what
// was heard (`spoken` and `effects`).
//
// Everything is mono, 16-bit, AUDIO_SAMPLE_RATE samples a second; the device
// converts to its own format. All calls are made on the main thread; the
// device's own thread only mixes.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {

// eSpeak NG's own rate; effects are made at the same rate so nothing is resampled.
inline constexpr int AUDIO_SAMPLE_RATE = 22050;

using Samples = std::vector<int16_t>;

// One utterance as it was played.
struct SpeechRecord {
    std::string text;
    std::string voice;
    size_t samples = 0;  // its length
    size_t played = 0;   // how much of it was heard before it ended or was cut off
    bool cutOff = false; // stopped before its end (or before it began)
};

// One effect as it was played.
struct EffectRecord {
    std::string name;
    size_t samples = 0;
    double time = 0;  // the world's unscaled time when it started
};

class Audio {
public:
    // Back to a recorder with nothing played, nothing queued and no clips (the
    // game's start, tests). Closes the device if one is open.
    static void reset();

    // --- the device -------------------------------------------------------------
    // Opens the default audio device. Without one the game plays on silently
    // on the recorder: false, `error` says why, and the first failure of the
    // process is logged as a warning.
    static bool openDevice(std::string* error = nullptr);
    static void closeDevice();
    static bool hasDevice();
    // The device's buffer, in samples: how long a sample can wait to be heard.
    static constexpr int DEVICE_BUFFER_SAMPLES = 512;

    // --- effects ------------------------------------------------------------------
    // Registers (or replaces) a clip under `name`.
    static void addClip(const std::string& name, Samples samples);
    static bool hasClip(const std::string& name);
    // Effects are switched off by the player's setting; speech is not affected.
    static void setEffectsEnabled(bool on);
    static bool effectsEnabled();
    // Plays a clip over whatever plays. False (and nothing recorded) when
    // effects are off or there is no clip of that name; an unknown name is
    // logged once (unless no clip was registered at all).
    static bool playEffect(const std::string& name);

    // --- speech -------------------------------------------------------------------
    // Queues an utterance after what is queued already; an empty one queues nothing.
    static void queueSpeech(const std::string& text, const std::string& voice, Samples samples);
    // Stops the utterance being spoken and drops those queued (recorded as cut off).
    static void stopSpeech();
    static bool isSpeaking();

    // --- what was played since the start (the most recent MAX_RECORDS of each) ---
    static std::vector<SpeechRecord> spoken();
    static std::vector<EffectRecord> effects();
    static constexpr size_t MAX_RECORDS = 4096;

    // Mixes the next `frames` samples into `out` (or only moves everything on,
    // when `out` is null). The device's thread calls it for each buffer; the
    // recorder calls it for the time that passed. Public for tests.
    static void mix(int16_t* out, size_t frames);

    // At most this many effects sound at once; a new one replaces the oldest.
    static constexpr size_t MAX_VOICES = 12;
};

// Plays a clip by name through the audio output (a scene's sound).
class AudioSource : public Component {
public:
    std::string clip;
    int playCount = 0;
    void play();
};

}  // namespace engine
