#pragma once
// The device's text-to-speech engine, as the game's speech output drives it:
// initialise with a voice, queue texts, stop, shut down, its settings screen
// and its name. This build speaks with eSpeak NG (EspeakSpeechEngine); tests
// may put another engine in its place.

#include <memory>
#include <string>

namespace platform {

class SpeechEngine {
public:
    virtual ~SpeechEngine() = default;

    // Later utterances use the voice of `locale` ("hu-HU"). `enginePackage`
    // names the engine the game asks for (an Android package); an engine
    // that is not that one speaks anyway.
    virtual void initialise(const std::string& locale, const std::string& enginePackage) = 0;
    // Speaks `text` after what is queued; an empty text queues nothing.
    virtual void queue(const std::string& text) = 0;
    // The current and the queued speech stop at once.
    virtual void stop() = 0;
    // Releases the engine; the next initialise starts it again.
    virtual void shutdown() = 0;
    // Opens the device's speech settings screen, where there is one.
    virtual void openSettings() = 0;
    // A display name of the engine ("eSpeak NG 1.51").
    virtual std::string defaultEngineName() = 0;

    // The engine of this process: eSpeak NG unless replaced.
    static SpeechEngine& current();
    // Replaces it (tests); null goes back to a fresh eSpeak NG. The engine
    // replaced is shut down.
    static void setCurrent(std::unique_ptr<SpeechEngine> engine);
    // Shuts the current engine down (the app quits).
    static void shutdownCurrent();
};

}  // namespace platform
