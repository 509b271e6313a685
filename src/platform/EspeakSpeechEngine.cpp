/*
 * Turns text into speech samples with eSpeak NG and hands them to engine::Audio for playing.
 * Queued text is cleaned by speakable, the engine is started if needed, the voice is matched to
 * the locale, and espeak_Synth fills a buffer through the onSamples callback before the call
 * returns. eSpeak NG and its loaded voice are shared by the whole process, while each engine
 * object has its own status and locale, so an engine checks the shared voice again before it
 * speaks.
 */
#include "platform/EspeakSpeechEngine.h"

#include <espeak-ng/espeak_ng.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>

#include "engine/Audio.h"
#include "engine/Log.h"
#include "platform/AndroidBridge.h"
#include "platform/Utf8.h"

namespace platform {

namespace {

// Milliseconds of sound eSpeak NG hands over at a time.
constexpr int SYNTH_BUFFER_MS = 100;

// eSpeak NG starts once a process and stays: this release hangs when it is
// terminated and started again, so shutting an engine down only silences it.
enum class Espeak { Off, Ready, Failed };
Espeak espeakState = Espeak::Off;
std::string espeakFailure;
// Empty until a first voice has loaded, and changed only after a successful load.
std::string espeakLanguage;  // the voice loaded, shared by every engine

struct Synthesis {
    engine::Samples samples;
    bool truncated = false;
};

// Runs inside espeak_Synth, which passes its Synthesis along as user_data. Since no more than room
// is ever inserted, the subtraction cannot wrap. Sound that exactly fills the limit is not marked
// as truncated; only a further sample sets the flag and stops the synthesis.
int onSamples(short* wav, int count, espeak_EVENT* events) {
    auto* out = events ? static_cast<Synthesis*>(events->user_data) : nullptr;
    if (!out || !wav || count <= 0) return 0;
    size_t room = EspeakSpeechEngine::MAX_SAMPLES - out->samples.size();
    size_t take = std::min(room, size_t(count));
    out->samples.insert(out->samples.end(), wav, wav + take);
    if (take < size_t(count)) {
        out->truncated = true;
        return 1;  // stop synthesising
    }
    return 0;
}

}  // namespace

EspeakSpeechEngine::EspeakSpeechEngine(std::string dataDir) : dataDir_(std::move(dataDir)) {}

EspeakSpeechEngine::~EspeakSpeechEngine() { shutdown(); }

std::string EspeakSpeechEngine::voiceOf(const std::string& locale) {
    static const std::map<std::string, std::string> VOICES = {
        {"es-ES", "es"}, {"it-IT", "it"}, {"hu-HU", "hu"},   {"fr-FR", "fr-fr"},
        {"de-DE", "de"}, {"pt-PT", "pt"}, {"en-GB", "en-gb"},
    };
    auto it = VOICES.find(locale);
    return it == VOICES.end() ? std::string() : it->second;
}

// Cleans text for eSpeak NG. Control characters become spaces, so "a\nb" turns into "a b" and an
// embedded null byte cannot end the C string early. The limit is tested with the length of the
// whole character, so a cut never splits a UTF-8 sequence.
std::string EspeakSpeechEngine::speakable(const std::string& text) {
    std::string out;
    out.reserve(std::min(text.size(), MAX_TEXT_BYTES));
    for (size_t i = 0; i < text.size();) {
        size_t n = utf8::sequenceAt(text, i);
        if (n == 0) {  // a broken byte is dropped
            ++i;
            continue;
        }
        if (out.size() + n > MAX_TEXT_BYTES) break;
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (n == 1 && (c < 0x20 || c == 0x7F))
            out += ' ';
        else
            out.append(text, i, n);
        i += n;
    }
    return out;
}

namespace {

bool startEspeak(const std::string& dataDir, std::string& why) {
    if (espeakState == Espeak::Ready) return true;
    // A failure is final for the process: later engines get the stored reason without another
    // attempt.
    if (espeakState == Espeak::Failed) {
        why = espeakFailure;
        return false;
    }
    espeak_ng_InitializePath(dataDir.empty() ? nullptr : dataDir.c_str());
    espeak_ng_ERROR_CONTEXT context = nullptr;
    espeak_ng_STATUS status = espeak_ng_Initialize(&context);
    if (context) espeak_ng_ClearErrorContext(&context);
    if (status == ENS_OK) status = espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, SYNTH_BUFFER_MS, nullptr);
    int rate = status == ENS_OK ? espeak_ng_GetSampleRate() : 0;
    // The samples go to the audio side without resampling, so a rate other than the engine's
    // counts as a failed start. In that case status is still ENS_OK and the preset message is the
    // one reported.
    if (status != ENS_OK || rate != engine::AUDIO_SAMPLE_RATE) {
        char message[256] = "an unexpected sample rate";
        if (status != ENS_OK) espeak_ng_GetStatusCodeMessage(status, message, sizeof message);
        espeakState = Espeak::Failed;
        espeakFailure = why = message;
        return false;
    }
    espeak_SetSynthCallback(onSamples);
    espeakState = Espeak::Ready;
    return true;
}

}  // namespace

bool EspeakSpeechEngine::start() {
    if (status_ == Status::Ready) return true;
    // A failed engine does not try again, which also keeps the error from being logged for each
    // text. shutdown() sets the status back to Off and so allows another attempt.
    if (status_ == Status::Failed) return false;
    std::string why;
    std::error_code ec;
    // The voices' data must be there before eSpeak NG reads it: it starts only once.
    if (!dataDir_.empty() && !std::filesystem::is_regular_file(std::filesystem::path(dataDir_) / "phondata", ec))
        why = "no voices there";
    else
        startEspeak(dataDir_, why);
    if (!why.empty()) {
        status_ = Status::Failed;
        engine::PlatformLog::error("speech: eSpeak NG did not start (" + why + ", voices from " +
                                   (dataDir_.empty() ? std::string("the system's espeak-ng-data") : dataDir_) +
                                   "): the game stays silent");
        return false;
    }
    status_ = Status::Ready;
    return true;
}

void EspeakSpeechEngine::selectVoice(const std::string& locale) {
    std::string language = voiceOf(locale);
    // Stored before the voice is loaded: if loading fails, the shared language stays unchanged and
    // queue() sees the mismatch and tries again with the next text.
    locale_ = locale;
    if (language.empty()) {
        engine::PlatformLog::warning("speech: no voice for \"" + locale + "\"; speaking " + FALLBACK_LOCALE);
        locale_ = FALLBACK_LOCALE;
        language = voiceOf(FALLBACK_LOCALE);
    }
    // Loading a voice reads its dictionary; the same voice again costs nothing.
    if (language == espeakLanguage) return;
    espeak_VOICE wanted{};
    wanted.languages = language.c_str();
    if (espeak_SetVoiceByProperties(&wanted) != EE_OK) {
        engine::PlatformLog::warning("speech: eSpeak NG has no voice \"" + language + "\"");
        return;
    }
    espeakLanguage = language;
}

void EspeakSpeechEngine::initialise(const std::string& locale, const std::string& enginePackage) {
    if (!packageNoted_ && !enginePackage.empty()) {
        packageNoted_ = true;
        engine::PlatformLog::info("speech: " + enginePackage + " is not on this machine; eSpeak NG speaks instead");
    }
    if (!start()) return;
    selectVoice(locale);
}

void EspeakSpeechEngine::queue(const std::string& text) {
    std::string clean = speakable(text);
    // Text with nothing but spaces left after cleaning is dropped before it can start the engine.
    if (clean.find_first_not_of(' ') == std::string::npos) return;
    if (!start()) return;
    // Another engine object may have loaded its own voice since the last call, so the shared
    // language is compared with this engine's locale.
    if (espeakLanguage != voiceOf(locale_)) selectVoice(locale_);
    // A local buffer is enough because the synchronous output mode finishes all callbacks before
    // espeak_Synth returns.
    Synthesis out;
    espeak_ERROR e = espeak_Synth(clean.c_str(), clean.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, &out);
    // When onSamples stopped the synthesis itself, an error status is ignored and the samples
    // gathered so far are still spoken.
    if (e != EE_OK && !out.truncated) {
        engine::PlatformLog::error("speech: eSpeak NG could not speak (error " + std::to_string(int(e)) + ")");
        return;
    }
    if (out.truncated) engine::PlatformLog::warning("speech: a text too long to speak was cut short");
    engine::Audio::queueSpeech(clean, locale_, std::move(out.samples));
}

void EspeakSpeechEngine::stop() { engine::Audio::stopSpeech(); }

void EspeakSpeechEngine::shutdown() {
    // Only a started engine can have queued speech, so closing one that never started does not cut
    // off the speech of another.
    if (status_ == Status::Ready) engine::Audio::stopSpeech();
    status_ = Status::Off;
}

void EspeakSpeechEngine::openSettings() {
    try {
        android::JavaClass intentClass("android.content.Intent");
        android::Intent intent(intentClass);
        intent.setAction("com.android.settings.TTS_SETTINGS");
        android::currentActivity().startActivity(intent);
    } catch (const android::JavaException&) {
        engine::PlatformLog::info("speech: this platform has no speech settings screen to open");
    }
}

std::string EspeakSpeechEngine::defaultEngineName() { return std::string("eSpeak NG ") + espeak_Info(nullptr); }

}  // namespace platform
