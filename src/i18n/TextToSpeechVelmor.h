#pragma once
// Speech output: reads texts aloud with the device's text-to-speech engine,
// in the voice of the interface language. Off until the player switches it
// on (the "sonido" preference). One per app, reached through instance().
//
// Every utterance starts from an engine initialised afresh in the current
// language's voice, and a new utterance always cuts off the one before.

#include <string>

#include "device/Singleton.h"

class TextToSpeechVelmor : public Singleton<TextToSpeechVelmor> {
public:
    // The single speech output: found in the scene, or made.
    static TextToSpeechVelmor* instance() { return mInstance(); }
    static void setInstance(TextToSpeechVelmor* tts) { setMInstance(tts); }

    // The engine asked for at every initialisation.
    static inline const std::string ENGINE_PACKAGE = "com.google.android.tts";

    // With speech on, initialises the engine in the current language's voice.
    void inicializeSpeaker();
    static void saveSound(bool isSound);
    // True when the stored "sonido" value is 1.
    static bool isSound();

    // Initialises (with speech on), stops what is spoken, queues `txt`.
    void speak(const std::string& txt);
    // Speaks `txt` with speech on; with speech off only stops any speech.
    void read(const std::string& txt);
    // The same for the current language's text of a tag.
    void readTraduccion(const std::string& txt);
    void stop();
    // Stops speaking and removes this component.
    void Destroy();
    void openSettings();
    std::string getEngineName();

    void awake() override;
    void onDisable() override;

private:
    static inline const std::string SO = "sonido";
    // The engine's locale for the current language.
    std::string getIdioma();
};
