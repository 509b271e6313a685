// The audio output: utterances one after another on the recorder's clock,
// cut off by a stop; effects mixed over speech; the effects switch; what the
// device would hear; and a real device opened through SDL's file-writing
// driver.

#include "engine/Audio.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/GameObject.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "support/EnvVar.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using engine::Audio;
using engine::AUDIO_SAMPLE_RATE;
using engine::Samples;

namespace {

// A world whose clock the recorder follows, and an output with nothing played.
class AudioTest : public ::testing::Test {
protected:
    // Audio keeps its state in statics shared by the whole process, so it is cleared before and
    // after each test; otherwise clips, records or a switched-off effects flag would leak into the
    // next one.
    AudioTest() { Audio::reset(); }
    ~AudioTest() override { Audio::reset(); }
    void seconds(double s) { world.advance(s); }

    engine::World world;
};

// A flat level makes results easy to work out: the number of samples gives the duration, and mixed
// levels simply add up.
Samples constant(size_t n, int16_t level) { return Samples(n, level); }

TEST_F(AudioTest, UtterancesPlayOneAfterAnotherOnTheClock) {
    Audio::queueSpeech("one", "en-GB", constant(AUDIO_SAMPLE_RATE, 1000));       // 1 s
    Audio::queueSpeech("two", "hu-HU", constant(AUDIO_SAMPLE_RATE / 2, 1000));   // 0.5 s
    EXPECT_TRUE(Audio::isSpeaking());

    seconds(0.5);
    auto log = Audio::spoken();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NEAR(double(log[0].played), AUDIO_SAMPLE_RATE * 0.5, 400);
    EXPECT_EQ(log[1].played, 0u) << "the second waits for the first";

    // The clock is now at 1.25 s: the first utterance ended at 1 s, so 0.25 s of the second has
    // played.
    seconds(0.75);
    log = Audio::spoken();
    EXPECT_EQ(log[0].played, log[0].samples);
    EXPECT_NEAR(double(log[1].played), AUDIO_SAMPLE_RATE * 0.25, 400);
    EXPECT_TRUE(Audio::isSpeaking());

    // At 1.75 s both are over, since together they last 1.5 s.
    seconds(0.5);
    EXPECT_FALSE(Audio::isSpeaking());
    log = Audio::spoken();
    EXPECT_EQ(log[1].text, "two");
    EXPECT_EQ(log[1].voice, "hu-HU");
    EXPECT_EQ(log[1].played, log[1].samples);
    EXPECT_FALSE(log[0].cutOff);
    EXPECT_FALSE(log[1].cutOff);
}

TEST_F(AudioTest, StopCutsOffWhatPlaysAndDropsWhatIsQueued) {
    Audio::queueSpeech("long", "es-ES", constant(3 * AUDIO_SAMPLE_RATE, 1000));
    Audio::queueSpeech("next", "es-ES", constant(AUDIO_SAMPLE_RATE, 1000));
    seconds(1);
    Audio::stopSpeech();
    EXPECT_FALSE(Audio::isSpeaking());
    seconds(5);  // nothing plays on after the stop

    auto log = Audio::spoken();
    ASSERT_EQ(log.size(), 2u);
    // A stop marks the queued utterance as cut off too. Its record stays in the log with nothing
    // played, so callers can tell it was never heard.
    EXPECT_TRUE(log[0].cutOff);
    EXPECT_NEAR(double(log[0].played), AUDIO_SAMPLE_RATE, 400);
    EXPECT_TRUE(log[1].cutOff);
    EXPECT_EQ(log[1].played, 0u);

    // A stop after the end cuts nothing off.
    Audio::queueSpeech("short", "es-ES", constant(100, 1000));
    seconds(0.1);
    Audio::stopSpeech();
    EXPECT_FALSE(Audio::spoken().back().cutOff);
}

TEST_F(AudioTest, SilenceIsNotAnUtterance) {
    // Empty samples leave no record at all, so nothing waits for an utterance that could never
    // finish.
    Audio::queueSpeech("nothing came", "en-GB", {});
    EXPECT_TRUE(Audio::spoken().empty());
    EXPECT_FALSE(Audio::isSpeaking());
}

TEST_F(AudioTest, EffectsAreRecordedWithTheirTimeAndTheSwitchSilencesThem) {
    Audio::addClip("coin", constant(500, 2000));
    seconds(0.25);
    EXPECT_TRUE(Audio::playEffect("coin"));

    Audio::setEffectsEnabled(false);
    EXPECT_FALSE(Audio::playEffect("coin"));
    Audio::setEffectsEnabled(true);
    seconds(0.5);
    EXPECT_TRUE(Audio::playEffect("coin"));

    // The call made while effects were off leaves no record, so the two entries are the plays at
    // 0.25 s and 0.75 s.
    auto effects = Audio::effects();
    ASSERT_EQ(effects.size(), 2u);
    EXPECT_EQ(effects[0].name, "coin");
    EXPECT_EQ(effects[0].samples, 500u);
    EXPECT_NEAR(effects[0].time, 0.25, 0.02);
    EXPECT_NEAR(effects[1].time, 0.75, 0.02);
}

TEST_F(AudioTest, AnUnknownEffectIsRefusedAndLoggedOnce) {
    testing_support::LogCapture log;
    Audio::addClip("tap", constant(10, 1));
    EXPECT_FALSE(Audio::playEffect("fanfare"));
    EXPECT_FALSE(Audio::playEffect("fanfare"));
    EXPECT_FALSE(Audio::playEffect(""));
    EXPECT_TRUE(Audio::effects().empty());
    size_t warnings = 0;
    // Only lines naming "fanfare" are counted, so whatever the empty name may log does not affect
    // the result.
    for (auto& [channel, text] : log.lines())
        if (text.find("fanfare") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1u);
}

TEST_F(AudioTest, TheMixAddsEffectsToSpeechAndBendsPeaksInsteadOfClipping) {
    Audio::addClip("beep", constant(4, 3000));
    Audio::queueSpeech("s", "en-GB", constant(6, 1000));
    Audio::playEffect("beep");
    int16_t out[8];
    // Calling mix directly consumes samples without moving the clock. Four samples hold 1000 +
    // 3000 = 4000, the next two hold speech alone, and the last two are filled with silence.
    Audio::mix(out, 8);
    EXPECT_EQ(std::vector<int16_t>(out, out + 8), (std::vector<int16_t>{4000, 4000, 4000, 4000, 1000, 1000, 0, 0}));

    // Loud speech with several loud effects stays below full scale and keeps its order.
    Audio::addClip("loud", constant(4, 20000));
    Audio::queueSpeech("s", "en-GB", constant(4, 20000));
    Audio::playEffect("loud");
    Audio::playEffect("loud");
    // The plain sum would be 60000, far above the 16-bit limit of 32767, so the peak is bent to a
    // value between 30000 and that limit.
    Audio::mix(out, 4);
    EXPECT_GT(out[0], 30000);
    EXPECT_LE(out[0], 32767);
    // The earlier voices were four samples long and have all been consumed, so only these two mix:
    // -20000 + 20000 = 0.
    Audio::queueSpeech("s", "en-GB", constant(4, -20000));
    Audio::playEffect("loud");
    Audio::mix(out, 1);
    EXPECT_EQ(out[0], 0);
}

TEST_F(AudioTest, TooManyEffectsAtOnceReplaceTheOldest) {
    Audio::addClip("old", constant(100, 1));
    Audio::addClip("new", constant(100, 100));
    Audio::playEffect("old");
    // One "old" and MAX_VOICES "new" effects are one too many. If the last "new" were refused
    // instead, the sum would be 100 * (MAX_VOICES - 1) + 1, so the exact value shows which voice
    // gave way.
    for (size_t i = 0; i < Audio::MAX_VOICES; ++i) Audio::playEffect("new");
    int16_t out[1];
    Audio::mix(out, 1);
    EXPECT_EQ(out[0], int16_t(100 * Audio::MAX_VOICES));
}

TEST_F(AudioTest, TheLogKeepsTheMostRecentAndStillFollowsWhatPlays) {
    // The texts run from "0" to MAX_RECORDS + 2, and the first three records are pushed out,
    // leaving "3" in front.
    for (size_t i = 0; i < Audio::MAX_RECORDS + 3; ++i) Audio::queueSpeech(std::to_string(i), "en-GB", constant(1, 1));
    auto log = Audio::spoken();
    ASSERT_EQ(log.size(), Audio::MAX_RECORDS);
    EXPECT_EQ(log.front().text, "3");
    // Playing past the dropped records marks the kept ones, not their neighbours.
    Audio::mix(nullptr, Audio::MAX_RECORDS + 1);
    log = Audio::spoken();
    EXPECT_EQ(log[0].played, 1u);
    EXPECT_EQ(log[Audio::MAX_RECORDS - 3].played, 1u);
    EXPECT_EQ(log[Audio::MAX_RECORDS - 2].played, 0u);
}

TEST_F(AudioTest, AudioSourceAndAPlayersPressPlayTheirClips) {
    Audio::addClip("correct", constant(10, 1));
    Audio::addClip("tap", constant(10, 1));
    engine::GameObject* o = world.createObject("Screen");
    auto* source = o->addComponent<engine::AudioSource>();
    source->clip = "correct";
    source->play();
    EXPECT_EQ(source->playCount, 1);

    engine::GameObject* b = world.createObject("Button");
    b->size(100, 100).position(360, 640);
    b->addComponent<engine::Image>();
    auto* button = b->addComponent<engine::Button>();
    button->pressClip = "tap";
    int clicks = 0;
    button->addListener([&] { ++clicks; });
    // The tap runs the listener and plays pressClip, while click() runs only the listener: two
    // clicks, but a single "tap" effect.
    ASSERT_TRUE(world.tapObject(*b).pressed);
    button->click();  // the game's own click is not a finger
    EXPECT_EQ(clicks, 2);

    auto effects = Audio::effects();
    ASSERT_EQ(effects.size(), 2u);
    EXPECT_EQ(effects[0].name, "correct");
    EXPECT_EQ(effects[1].name, "tap");
}

TEST_F(AudioTest, ResetForgetsEverything) {
    Audio::addClip("tap", constant(10, 1));
    Audio::playEffect("tap");
    Audio::queueSpeech("x", "en-GB", constant(10, 1));
    Audio::setEffectsEnabled(false);
    Audio::reset();
    EXPECT_TRUE(Audio::spoken().empty());
    EXPECT_TRUE(Audio::effects().empty());
    EXPECT_FALSE(Audio::hasClip("tap"));
    EXPECT_TRUE(Audio::effectsEnabled());
    EXPECT_FALSE(Audio::isSpeaking());
}

TEST_F(AudioTest, WithoutADeviceTheGamePlaysOnSilentlyAfterOneWarning) {
    // SDL finds no driver of this name, so opening fails on any machine, with or without sound
    // hardware.
    testing_support::EnvVar driver("SDL_AUDIODRIVER", "no-such-driver");
    testing_support::LogCapture log;
    std::string error;
    EXPECT_FALSE(Audio::openDevice(&error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(Audio::openDevice());
    EXPECT_FALSE(Audio::hasDevice());
    // Warned at most once a process: another test may have warned already.
    size_t warnings = 0;
    for (auto& [channel, text] : log.lines())
        if (channel == engine::LogChannel::Warning && text.find("no audio device") != std::string::npos) ++warnings;
    EXPECT_LE(warnings, 1u);

    // The recorder keeps time as before.
    Audio::queueSpeech("still heard", "en-GB", constant(AUDIO_SAMPLE_RATE / 10, 1));
    seconds(0.2);
    EXPECT_FALSE(Audio::isSpeaking());
    // With no device pulling samples, the world's clock still drives the utterance to its end.
    EXPECT_EQ(Audio::spoken().back().played, size_t(AUDIO_SAMPLE_RATE / 10));
}

TEST_F(AudioTest, TheDeviceHearsTheMix) {
    testing_support::TempDir dir;
    std::string file = dir.path() + "/out.raw";
    // Both variables have to be set before openDevice, because SDL reads them when it opens the
    // audio driver and its output file.
    testing_support::EnvVar driver("SDL_AUDIODRIVER", "disk");
    testing_support::EnvVar target("SDL_DISKAUDIOFILE", file);
    std::string error;
    ASSERT_TRUE(Audio::openDevice(&error)) << error;
    EXPECT_TRUE(Audio::hasDevice());
    Audio::queueSpeech("device", "en-GB", constant(AUDIO_SAMPLE_RATE / 20, 1234));  // 50 ms
    // An open device takes samples in real time on its own, so the test waits on the wall clock
    // and does not advance the world. The loop gives up after 200 waits of 10 ms, about 2 s.
    for (int i = 0; i < 200 && Audio::isSpeaking(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(Audio::isSpeaking()) << "the device never took the utterance";
    // Closing comes before reading, so the file is complete and no longer being written.
    Audio::closeDevice();
    EXPECT_FALSE(Audio::hasDevice());

    std::ifstream in(file, std::ios::binary);
    std::vector<int16_t> heard;
    for (int16_t s; in.read(reinterpret_cast<char*>(&s), sizeof s);) heard.push_back(s);
    size_t loud = std::count(heard.begin(), heard.end(), int16_t(1234));
    // Silence around the utterance is not counted, so an equal count means each sample reached the
    // device once and at its exact level.
    EXPECT_EQ(loud, size_t(AUDIO_SAMPLE_RATE / 20));
    // The utterance had finished before the device closed, so closing must not mark it as cut off.
    EXPECT_FALSE(Audio::spoken().back().cutOff);
}

}  // namespace
