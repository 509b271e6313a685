// eSpeak NG as the speech engine: the voices of the game's locales, texts
// made safe to speak, real speech into the audio output, an engine that
// cannot start, and the settings screen and name.

#include "platform/EspeakSpeechEngine.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/Audio.h"
#include "platform/AndroidBridge.h"
#include "support/LogCapture.h"
#include "support/ServiceWorld.h"
#include "support/TempDir.h"

using engine::Audio;
using platform::EspeakSpeechEngine;
using testing_support::LogCapture;
using testing_support::ServiceWorld;

namespace {

// Audio is reached through static calls, so it is reset around each test; spoken() then starts
// empty and can be indexed from zero. The first reset runs after sw and log are built, the second
// before they are destroyed.
class EspeakSpeechEngineTest : public ::testing::Test {
protected:
    EspeakSpeechEngineTest() { Audio::reset(); }
    ~EspeakSpeechEngineTest() override { Audio::reset(); }
    ServiceWorld sw;
    LogCapture log;
};

// Counts log lines, not occurrences, and looks at all channels, so a line holding the text twice
// counts once.
size_t warningsWith(const LogCapture& log, const std::string& text) {
    size_t n = 0;
    for (auto& [channel, line] : log.lines())
        if (line.find(text) != std::string::npos) ++n;
    return n;
}

TEST(EspeakVoices, EveryLocaleOfTheGameHasItsVoice) {
    // The match is exact, case included: "en-gb" is the name of a voice but not a locale, so it
    // gives the empty string, as an unsupported or empty locale does.
    const std::pair<const char*, const char*> cases[] = {
        {"es-ES", "es"}, {"it-IT", "it"}, {"hu-HU", "hu"}, {"fr-FR", "fr-fr"},
        {"de-DE", "de"}, {"pt-PT", "pt"}, {"en-GB", "en-gb"},
        {"ru-RU", ""},   {"en-gb", ""},   {"", ""},
    };
    for (auto [locale, voice] : cases) EXPECT_EQ(EspeakSpeechEngine::voiceOf(locale), voice) << locale;
}

TEST(EspeakText, OnlyWellFormedPrintableTextOfBoundedLengthIsSpoken) {
    // Tab and newline each become one space, which is why a space is left at the end.
    EXPECT_EQ(EspeakSpeechEngine::speakable("Hola\tmundo\n"), "Hola mundo ");
    // Bytes that are not UTF-8 are dropped with nothing put in their place, while the valid
    // two-byte character stays whole.
    EXPECT_EQ(EspeakSpeechEngine::speakable("caf\xC3\xA9 \xFF\xFEok"), "caf\xC3\xA9 ok");
    EXPECT_EQ(EspeakSpeechEngine::speakable("<speak>[[a]]</speak>"), "<speak>[[a]]</speak>") << "plain text, never markup";
    // A long text is cut on a character boundary.
    std::string longText;
    while (longText.size() < EspeakSpeechEngine::MAX_TEXT_BYTES + 10) longText += "\xC3\xA9";  // two bytes each
    // The leading "x" moves each two-byte character to an odd offset, so an even limit falls
    // inside one and the cut has to step back a byte. That byte is the most that may be lost.
    std::string cut = EspeakSpeechEngine::speakable("x" + longText);
    EXPECT_LE(cut.size(), EspeakSpeechEngine::MAX_TEXT_BYTES);
    EXPECT_GE(cut.size(), EspeakSpeechEngine::MAX_TEXT_BYTES - 1);
    EXPECT_EQ((cut.size() - 1) % 2, 0u) << "no half character at the end";
}

TEST_F(EspeakSpeechEngineTest, ATextIsSpokenInTheVoiceOfTheLocale) {
    EspeakSpeechEngine tts;
    tts.initialise("hu-HU", "com.google.android.tts");
    tts.queue("Melyik város Magyarország fővárosa?");
    auto spoken = Audio::spoken();
    // No frame is run after queue(), so the utterance is already synthesised, with its sample
    // count known, when the call returns.
    ASSERT_EQ(spoken.size(), 1u);
    EXPECT_EQ(spoken[0].voice, "hu-HU");
    EXPECT_EQ(spoken[0].text, "Melyik város Magyarország fővárosa?");
    // A few words take one to five seconds to say.
    EXPECT_GT(spoken[0].samples, size_t(engine::AUDIO_SAMPLE_RATE));
    EXPECT_LT(spoken[0].samples, size_t(5 * engine::AUDIO_SAMPLE_RATE));
    EXPECT_TRUE(Audio::isSpeaking());
    EXPECT_EQ(warningsWith(log, "com.google.android.tts"), 1u) << "the engine asked for is missing: said once";
}

TEST_F(EspeakSpeechEngineTest, EachLocaleSpeaksWithItsOwnVoice) {
    EspeakSpeechEngine tts;
    // A set keeps only distinct lengths. Seven locales must give at least six, which leaves room
    // for one chance tie.
    std::set<size_t> lengths;
    for (const char* locale : {"es-ES", "it-IT", "hu-HU", "fr-FR", "de-DE", "pt-PT", "en-GB"}) {
        // Initialising the same engine again is enough to change its voice. The empty engine name
        // asks for none in particular and so brings no warning.
        tts.initialise(locale, "");
        tts.queue("Budapest, Roma, Lisboa y Paris.");
        EXPECT_EQ(Audio::spoken().back().voice, locale);
        lengths.insert(Audio::spoken().back().samples);
    }
    // The same words take a different time in each language's voice.
    EXPECT_GE(lengths.size(), 6u);
    EXPECT_EQ(warningsWith(log, "speech:"), 0u);
}

TEST_F(EspeakSpeechEngineTest, UtterancesQueueAndStopEndsThemAll) {
    EspeakSpeechEngine tts;
    tts.initialise("en-GB", "");
    tts.queue("First.");
    tts.queue("Second.");
    tts.queue("");
    tts.queue("   ");
    ASSERT_EQ(Audio::spoken().size(), 2u) << "empty texts queue nothing";
    tts.stop();
    EXPECT_FALSE(Audio::isSpeaking());
    // Stopping marks both the utterance being played and the one still waiting, and keeps their
    // entries in the list.
    EXPECT_TRUE(Audio::spoken()[0].cutOff);
    EXPECT_TRUE(Audio::spoken()[1].cutOff);
}

TEST_F(EspeakSpeechEngineTest, AnUnknownLocaleSpeaksBritishEnglishWithAWarning) {
    EspeakSpeechEngine tts;
    tts.initialise("xx-XX", "");
    tts.queue("Hello.");
    // The entry names the locale actually used, not the one asked for.
    EXPECT_EQ(Audio::spoken().back().voice, "en-GB");
    EXPECT_EQ(warningsWith(log, "xx-XX"), 1u);
}

TEST_F(EspeakSpeechEngineTest, AnEngineWithoutVoicesStaysSilentAndTheNextOneSpeaks) {
    testing_support::TempDir empty;
    {
        // The engine is pointed at an empty folder, so it finds no voice data when it tries to
        // start.
        EspeakSpeechEngine broken(empty.path());
        broken.initialise("es-ES", "");
        broken.queue("Hola.");
        broken.queue("Otra vez.");
        EXPECT_TRUE(broken.failed());
        EXPECT_TRUE(Audio::spoken().empty());
        // Two utterances were queued but one warning is logged, so a failed start is not reported
        // again for each text.
        EXPECT_EQ(warningsWith(log, "did not start"), 1u);
    }
    // The failure belongs to the engine object: a new one with the default data starts in the same
    // process.
    EspeakSpeechEngine working;
    working.initialise("es-ES", "");
    working.queue("Hola.");
    EXPECT_EQ(Audio::spoken().size(), 1u);
}

TEST_F(EspeakSpeechEngineTest, AShutDownEngineStartsAgainOnTheNextUtterance) {
    EspeakSpeechEngine tts;
    tts.initialise("de-DE", "");
    tts.queue("Eins.");
    tts.shutdown();
    EXPECT_FALSE(tts.ready());
    EXPECT_FALSE(Audio::isSpeaking()) << "shutting down silences it";
    // There is no new initialise() here; queue() alone must restart the engine and choose the
    // German voice again.
    tts.queue("Zwei.");
    EXPECT_TRUE(tts.ready());
    ASSERT_EQ(Audio::spoken().size(), 2u);
    EXPECT_EQ(Audio::spoken()[1].voice, "de-DE") << "the voice chosen before is kept";

    // Engines share eSpeak NG, each speaking in its own voice.
    EspeakSpeechEngine other;
    other.initialise("it-IT", "");
    other.queue("Uno.");
    tts.queue("Drei.");
    other.queue("Due.");
    auto spoken = Audio::spoken();
    // The order is Eins, Zwei, Uno, Drei, Due. The entry made before the shutdown is still
    // counted, so the indexes below start at the third.
    ASSERT_EQ(spoken.size(), 5u);
    EXPECT_EQ(spoken[2].voice, "it-IT");
    EXPECT_EQ(spoken[3].voice, "de-DE");
    EXPECT_EQ(spoken[4].voice, "it-IT");
    // The same word in the voice it was spoken in takes the same time.
    tts.queue("Uno.");
    // Entry 2 is the Italian "Uno.". The last text before this one was Italian as well, so an
    // equal length would mean that tts had spoken in the voice left set by the other engine.
    EXPECT_NE(Audio::spoken().back().samples, spoken[2].samples) << "the German voice came back";
}

TEST_F(EspeakSpeechEngineTest, TheSettingsScreenOpensOnlyWhereThereIsOne) {
    EspeakSpeechEngine tts;
    tts.openSettings();
    EXPECT_TRUE(platform::android::AndroidBridge::startedActivities().empty());
    EXPECT_EQ(warningsWith(log, "no speech settings screen"), 1u);

    // The platform is changed under an existing engine, so openSettings() has to look at it on
    // each call and not once at construction.
    sw.app().platform = engine::RuntimePlatform::Android;
    // Without this the warning from the first call would still be counted below.
    log.clear();
    tts.openSettings();
    ASSERT_EQ(platform::android::AndroidBridge::startedActivities().size(), 1u);
    EXPECT_EQ(platform::android::AndroidBridge::startedActivities()[0].action(), "com.android.settings.TTS_SETTINGS");
    EXPECT_EQ(warningsWith(log, "no speech settings screen"), 0u);
}

TEST_F(EspeakSpeechEngineTest, TheEngineNamesItself) {
    EspeakSpeechEngine tts;
    std::string name = tts.defaultEngineName();
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(name.rfind("eSpeak NG ", 0), 0u) << name;
    EXPECT_GT(name.size(), std::string("eSpeak NG ").size()) << "with its version";
}

}  // namespace
