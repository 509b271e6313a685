/*
 * Passes texts to the platform's speech engine, subject to a stored on/off setting. read checks
 * that setting and calls speak or stop; readTraduccion first turns a tag into text. The locale is
 * worked out from the stored language at each initialisation, so a language change is picked up by
 * the next speak.
 */
#include "i18n/TextToSpeechVelmor.h"

#include "engine/PlayerPrefs.h"
#include "i18n/Idioma.h"
#include "platform/SpeechEngine.h"

namespace {
platform::SpeechEngine& speechEngine() { return platform::SpeechEngine::current(); }
}  // namespace

void TextToSpeechVelmor::inicializeSpeaker() {
    if (isSound()) speechEngine().initialise(getIdioma(), ENGINE_PACKAGE);
}

void TextToSpeechVelmor::saveSound(bool isSound) { engine::PlayerPrefs::SetInt(SO, isSound ? 1 : 0); }

bool TextToSpeechVelmor::isSound() { return engine::PlayerPrefs::GetInt(SO, 0) == 1; }

std::string TextToSpeechVelmor::getIdioma() {
    std::string idioma = Idioma::getIdioma();
    // Catalan shares the Spanish locale; codes not listed here, such as "nl" and "ru", end at
    // en-GB.
    if (idioma == "es" || idioma == "ca") return "es-ES";
    if (idioma == "it") return "it-IT";
    if (idioma == "hu") return "hu-HU";
    if (idioma == "fr") return "fr-FR";
    if (idioma == "de") return "de-DE";
    if (idioma == "pt") return "pt-PT";
    return "en-GB";
}

void TextToSpeechVelmor::speak(const std::string& txt) {
    inicializeSpeaker();
    // Stops the earlier utterance before queuing, so the new text does not wait behind it.
    speechEngine().stop();
    speechEngine().queue(txt);
}

void TextToSpeechVelmor::read(const std::string& txt) {
    if (isSound())
        speak(txt);
    else
        stop();
}

void TextToSpeechVelmor::readTraduccion(const std::string& txt) { read(Idioma::getText(txt)); }

void TextToSpeechVelmor::stop() { speechEngine().stop(); }

void TextToSpeechVelmor::Destroy() {
    stop();
    // The shared pointer is cleared only if it names this component, so another instance stays
    // registered.
    if (instance() == this) setInstance(nullptr);
    // The component goes with its object when nothing else lives there.
    if (gameObject().components().size() == 1)
        gameObject().destroy();
    else
        setEnabled(false);
}

void TextToSpeechVelmor::openSettings() { speechEngine().openSettings(); }

std::string TextToSpeechVelmor::getEngineName() { return speechEngine().defaultEngineName(); }

void TextToSpeechVelmor::awake() { inicializeSpeaker(); }

void TextToSpeechVelmor::onDisable() { stop(); }
