#pragma once
// The speech engine of this build: eSpeak NG, synthesising a whole utterance
// into a buffer at once (it runs about a thousand times faster than it
// speaks, so a question and its four answers take a few milliseconds) and
// handing it to the engine's audio output.
//
// eSpeak NG keeps its state per process and starts once: engines share it,
// and shutting one down silences it without stopping eSpeak NG itself.

#include <string>

#include "platform/SpeechEngine.h"

namespace platform {

class EspeakSpeechEngine final : public SpeechEngine {
public:
    // `dataDir`: the folder holding espeak-ng-data; empty for the system's.
    explicit EspeakSpeechEngine(std::string dataDir = {});
    ~EspeakSpeechEngine() override;

    void initialise(const std::string& locale, const std::string& enginePackage) override;
    void queue(const std::string& text) override;
    void stop() override;
    void shutdown() override;
    void openSettings() override;
    std::string defaultEngineName() override;

    // The eSpeak NG language a locale is spoken in ("fr-FR" -> "fr-fr"), or
    // empty for a locale the game does not speak.
    static std::string voiceOf(const std::string& locale);
    // The text as it is handed to the synthesiser: well-formed UTF-8, no
    // control characters, at most MAX_TEXT_BYTES.
    static std::string speakable(const std::string& text);

    static constexpr size_t MAX_TEXT_BYTES = 2000;
    // Two minutes of speech: far more than any question with its answers.
    static constexpr size_t MAX_SAMPLES = 120 * 22050;
    static constexpr const char* FALLBACK_LOCALE = "en-GB";

    bool ready() const { return status_ == Status::Ready; }
    bool failed() const { return status_ == Status::Failed; }
    const std::string& locale() const { return locale_; }

private:
    enum class Status { Off, Ready, Failed };
    bool start();
    void selectVoice(const std::string& locale);

    std::string dataDir_;
    Status status_ = Status::Off;
    std::string locale_ = FALLBACK_LOCALE;  // the voice later utterances use
    bool packageNoted_ = false;
};

}  // namespace platform
