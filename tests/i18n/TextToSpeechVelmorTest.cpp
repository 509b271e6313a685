// Speech output: the switch, the voice of every language, what read, speak
// and readTraduccion ask of the engine and in which order, a second read
// cutting off the first, and the component's life.

#include "i18n/TextToSpeechVelmor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/PlayerPrefs.h"
#include "i18n/Idioma.h"
#include "platform/EspeakSpeechEngine.h"
#include "platform/SpeechEngine.h"
#include "support/ServiceWorld.h"

using engine::Audio;
using testing_support::ServiceWorld;

namespace {

// Writes down every call the speech output makes.
class RecordingEngine : public platform::SpeechEngine {
public:
    // Keeps a reference to the caller's list, not a copy, so the list must outlive the engine.
    explicit RecordingEngine(std::vector<std::string>& calls) : calls_(calls) {}
    void initialise(const std::string& locale, const std::string& package) override {
        calls_.push_back("initialise " + locale + " " + package);
    }
    void queue(const std::string& text) override { calls_.push_back("queue " + text); }
    void stop() override { calls_.push_back("stop"); }
    void shutdown() override { calls_.push_back("shutdown"); }
    void openSettings() override { calls_.push_back("openSettings"); }
    std::string defaultEngineName() override { return "Recording engine"; }

private:
    std::vector<std::string>& calls_;
};

class TextToSpeechVelmorTest : public ::testing::Test {
protected:
    // The component instance and the audio record are shared by the whole process, so both are
    // cleared before each test; otherwise speech from an earlier test would show up in this one.
    TextToSpeechVelmorTest() {
        Audio::reset();
        TextToSpeechVelmor::setInstance(nullptr);
    }
    // The body of a destructor runs before the members go, so a recording engine is dropped here
    // while the calls list it refers to still exists.
    ~TextToSpeechVelmorTest() override {
        TextToSpeechVelmor::setInstance(nullptr);
        platform::SpeechEngine::setCurrent(nullptr);
        Audio::reset();
    }
    // The calls from now on go to a recording engine.
    std::vector<std::string>& recordCalls() {
        platform::SpeechEngine::setCurrent(std::make_unique<RecordingEngine>(calls));
        return calls;
    }
    // Writes the preference only. A test that needs translated texts has to call
    // Idioma::updateTranslations() afterwards.
    void language(const std::string& code) { engine::PlayerPrefs::SetString("IDIOMA", code); }

    ServiceWorld sw;
    std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

TEST_F(TextToSpeechVelmorTest, OffOnAFreshInstallationAndSwitchedByTheSonidoPreference) {
    EXPECT_FALSE(TextToSpeechVelmor::isSound());
    TextToSpeechVelmor::saveSound(true);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("sonido"), 1);
    EXPECT_TRUE(TextToSpeechVelmor::isSound());
    TextToSpeechVelmor::saveSound(false);
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("sonido", -1), 0);
    EXPECT_FALSE(TextToSpeechVelmor::isSound());
    // Only 1 means on.
    engine::PlayerPrefs::SetInt("sonido", 2);
    EXPECT_FALSE(TextToSpeechVelmor::isSound());
}

TEST_F(TextToSpeechVelmorTest, EveryLanguageHasItsLocale) {
    // Catalan is read with the Spanish voice. Russian, Dutch and the unknown code "xx" end at
    // en-GB.
    const std::pair<const char*, const char*> cases[] = {
        {"es", "es-ES"}, {"ca", "es-ES"}, {"it", "it-IT"}, {"hu", "hu-HU"}, {"fr", "fr-FR"}, {"de", "de-DE"},
        {"pt", "pt-PT"}, {"en", "en-GB"}, {"ru", "en-GB"}, {"nl", "en-GB"}, {"EN", "en-GB"}, {"xx", "en-GB"},
    };
    TextToSpeechVelmor::saveSound(true);
    recordCalls();
    TextToSpeechVelmor* tts = TextToSpeechVelmor::instance();
    for (auto [code, locale] : cases) {
        language(code);
        // Drops what creating the component or the previous round recorded, so each comparison
        // sees a single initialise call.
        calls.clear();
        tts->inicializeSpeaker();
        EXPECT_EQ(calls, Calls{std::string("initialise ") + locale + " com.google.android.tts"}) << code;
    }
}

TEST_F(TextToSpeechVelmorTest, EachOperationAsksTheEngineInOrder) {
    recordCalls();
    // The language is set before the component exists; with speech off it has no effect until the
    // first initialisation further down.
    language("hu");
    TextToSpeechVelmor* tts = TextToSpeechVelmor::instance();
    ASSERT_NE(tts, nullptr);
    EXPECT_TRUE(calls.empty()) << "created with speech off: nothing initialised";

    // Speech off: read only stops; speak stops and queues without initialising.
    tts->read("Szia");
    // Adds nothing to the list while speech is off, which is why the check below finds only the
    // stop from read().
    tts->inicializeSpeaker();
    EXPECT_EQ(calls, (Calls{"stop"}));
    calls.clear();
    // speak() does not look at the switch: the text is queued even with speech off. Only read()
    // holds it back.
    tts->speak("Szia");
    EXPECT_EQ(calls, (Calls{"stop", "queue Szia"}));

    // Speech on: a fresh initialisation before every utterance.
    TextToSpeechVelmor::saveSound(true);
    calls.clear();
    // Each read makes three calls. The stop comes before the queue, so that a new text replaces
    // the one being spoken and does not wait behind it.
    tts->read("Egy");
    tts->read("Kettő");
    EXPECT_EQ(calls, (Calls{"initialise hu-HU com.google.android.tts", "stop", "queue Egy",
                            "initialise hu-HU com.google.android.tts", "stop", "queue Kettő"}));

    calls.clear();
    tts->openSettings();
    EXPECT_EQ(tts->getEngineName(), "Recording engine");
    tts->stop();
    EXPECT_EQ(calls, (Calls{"openSettings", "stop"}));
}

TEST_F(TextToSpeechVelmorTest, ReadTraduccionSpeaksTheTextOfTheTagOrTheTagItself) {
    sw.world().resources().setText("string", "tag\tes\ten\nspeech_on\tLectura activada\tRead aloud is on\n");
    language("en");
    // language() changed only the preference, so the table has to be loaded again for "speech_on"
    // to give the English text.
    Idioma::updateTranslations();
    TextToSpeechVelmor::saveSound(true);
    recordCalls();
    TextToSpeechVelmor* tts = TextToSpeechVelmor::instance();
    calls.clear();
    tts->readTraduccion("speech_on");
    tts->readTraduccion("no_such_tag");
    // Each readTraduccion makes three calls, initialise, stop and queue, so the queued texts are
    // at 2 and 5. at() throws on a shorter list where [] would read past the end.
    EXPECT_EQ(calls.at(2), "queue Read aloud is on");
    EXPECT_EQ(calls.at(5), "queue no_such_tag");
}

TEST_F(TextToSpeechVelmorTest, FirstActivationInitialisesAndDisablingSilences) {
    TextToSpeechVelmor::saveSound(true);
    language("de");
    recordCalls();
    engine::GameObject* holder = sw.world().createObject("Speech");
    holder->addComponent<TextToSpeechVelmor>();
    EXPECT_EQ(calls, Calls{"initialise de-DE com.google.android.tts"});
    calls.clear();
    // Disabling the object is enough to silence speech; the component need not be destroyed.
    holder->setActive(false);
    EXPECT_EQ(calls, Calls{"stop"});
}

TEST_F(TextToSpeechVelmorTest, ASecondReadCutsOffTheFirstInTheLanguagesVoice) {
    TextToSpeechVelmor::saveSound(true);
    language("hu");
    // No recording engine is installed here, so the speech goes to Audio and can be measured in
    // samples.
    TextToSpeechVelmor* tts = TextToSpeechVelmor::instance();
    tts->read("Melyik a leghosszabb folyó Európában?");
    sw.seconds(0.5);
    tts->read("Duna.");
    // Long enough for "Duna." to finish, which the last two checks rely on.
    sw.seconds(3);

    auto spoken = Audio::spoken();
    ASSERT_EQ(spoken.size(), 2u);
    EXPECT_EQ(spoken[0].voice, "hu-HU");
    EXPECT_TRUE(spoken[0].cutOff);
    EXPECT_LT(spoken[0].played, spoken[0].samples);
    // Half a second passed between the two reads, so about half of AUDIO_SAMPLE_RATE samples were
    // played; the margin of 400 samples allows for the cut not falling exactly on that moment.
    EXPECT_NEAR(double(spoken[0].played), 0.5 * engine::AUDIO_SAMPLE_RATE, 400);
    EXPECT_EQ(spoken[1].text, "Duna.");
    EXPECT_FALSE(spoken[1].cutOff);
    EXPECT_EQ(spoken[1].played, spoken[1].samples);
}

TEST_F(TextToSpeechVelmorTest, AFreshInstallationSaysNothing) {
    // The preference has not been written in this test, so speech counts as off and neither way of
    // reading may reach Audio.
    TextToSpeechVelmor::instance()->read("Hello");
    TextToSpeechVelmor::instance()->readTraduccion("speech_on");
    EXPECT_TRUE(Audio::spoken().empty());
}

TEST_F(TextToSpeechVelmorTest, DestroyStopsAndRemovesTheComponent) {
    TextToSpeechVelmor::saveSound(true);
    TextToSpeechVelmor* tts = TextToSpeechVelmor::instance();
    tts->read("A long sentence that is still being spoken when the component goes.");
    // tts is a raw pointer and must not be used once the component is gone; the Ref turns null and
    // can still be asked.
    engine::Ref<TextToSpeechVelmor> ref = tts;
    tts->Destroy();
    // The sound ends within Destroy() itself, while the removal is checked after one more frame.
    EXPECT_FALSE(Audio::isSpeaking());
    sw.frames(1);
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_NE(TextToSpeechVelmor::instance(), nullptr) << "the next use makes a new one";
}

}  // namespace
