/*
 * Holds the one speech engine of the process: current() creates it on first use or after
 * setCurrent(null), and shutdownCurrent() shuts it down but keeps the object.
 */
#include "platform/SpeechEngine.h"

#include "platform/EspeakSpeechEngine.h"

namespace platform {

namespace {
std::unique_ptr<SpeechEngine>& engine() {
    static std::unique_ptr<SpeechEngine> e;
    return e;
}
}  // namespace

SpeechEngine& SpeechEngine::current() {
    if (!engine()) engine() = std::make_unique<EspeakSpeechEngine>();
    return *engine();
}

void SpeechEngine::setCurrent(std::unique_ptr<SpeechEngine> e) {
    if (engine()) engine()->shutdown();
    engine() = std::move(e);
}

void SpeechEngine::shutdownCurrent() {
    // No engine is created merely to be shut down.
    if (engine()) engine()->shutdown();
}

}  // namespace platform
