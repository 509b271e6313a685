// The synthesised effects: each is registered, short, loud enough without
// clipping, and starts and ends on silence (a clip that starts or stops at a
// high level clicks).

#include "scenes/Sounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/Audio.h"
#include "engine/Ui.h"
#include "ui/SoundEffects.h"

namespace {

// Makes each effect from its generator and measures the samples directly, with no sound played:
// length, peak, first and last sample, and the average level at the start, at the end and over the
// whole clip. Levels are fractions of full scale, 32768. The second test registers the effects in
// the shared audio state and puts that state back afterwards.
struct Clip {
    const std::string& name;
    std::function<engine::Samples()> make;
    double minSeconds, maxSeconds;
};

// Squares are summed as doubles, so long clips do not overflow. Samples all at 16384 give 0.5. The
// caller must keep count above zero and from + count within the clip, as neither is checked.
double rms(const engine::Samples& s, size_t from, size_t count) {
    double sum = 0;
    for (size_t i = from; i < from + count; ++i) sum += double(s[i]) * s[i];
    return std::sqrt(sum / double(count)) / 32768.0;
}

TEST(Sounds, EveryEffectIsShortCleanAndAtAPleasantLevel) {
    const Clip clips[] = {
        {SoundEffects::TAP, sounds::makeTap, 0.02, 0.1},
        {SoundEffects::CORRECT, sounds::makeCorrect, 0.2, 0.8},
        {SoundEffects::WRONG, sounds::makeWrong, 0.2, 0.8},
        {SoundEffects::COIN, sounds::makeCoin, 0.1, 0.4},
        {SoundEffects::LEVEL_WON, sounds::makeLevelWon, 0.5, 1.5},
        {SoundEffects::DAILY_GIFT, sounds::makeDailyGift, 0.3, 1.2},
    };
    // Samples in one millisecond, rounded down: a rate of 44100 would give 44.
    constexpr size_t MS = engine::AUDIO_SAMPLE_RATE / 1000;
    for (const Clip& c : clips) {
        engine::Samples s = c.make();
        double seconds = double(s.size()) / engine::AUDIO_SAMPLE_RATE;
        EXPECT_GE(seconds, c.minSeconds) << c.name;
        EXPECT_LE(seconds, c.maxSeconds) << c.name;
        // Must come before the checks below: front() and back() need a sample, and s.size() - 2 *
        // MS is unsigned and would wrap round on a shorter clip.
        ASSERT_GT(s.size(), 10 * MS) << c.name;

        int peak = 0;
        // Widened to int first, so that -32768 becomes 32768, which a 16-bit value cannot hold.
        for (int16_t v : s) peak = std::max(peak, std::abs(int(v)));
        double peakOfFull = peak / 32768.0;
        // Between -20 and -6 dB of full scale: heard over speech, never clipped.
        EXPECT_GT(peakOfFull, 0.1) << c.name;
        EXPECT_LT(peakOfFull, 0.5) << c.name;

        EXPECT_LT(std::abs(int(s.front())), 100) << c.name << " starts with a click";
        // The end must be exactly zero, while the first sample may be up to 99, about 0.3% of full
        // scale.
        EXPECT_EQ(s.back(), 0) << c.name << " stops with a click";
        EXPECT_LT(rms(s, 0, MS / 2), 0.02) << c.name << " jumps in at full level";
        EXPECT_LT(rms(s, s.size() - 2 * MS, 2 * MS), 0.01) << c.name << " is cut off while sounding";
        EXPECT_GT(rms(s, 0, s.size()), 0.03) << c.name << " is barely audible";
    }
}

TEST(Sounds, RegisteringGivesEveryEffectAndMakesPressesTap) {
    // Empties the clips first, so that those found below come from registerSounds.
    engine::Audio::reset();
    sounds::registerSounds();
    for (const std::string* name : {&SoundEffects::TAP, &SoundEffects::CORRECT, &SoundEffects::WRONG,
                                    &SoundEffects::COIN, &SoundEffects::LEVEL_WON, &SoundEffects::DAILY_GIFT})
        EXPECT_TRUE(engine::Audio::hasClip(*name)) << *name;
    EXPECT_EQ(engine::Button::defaultPressClip, SoundEffects::TAP);
    // The default clip is shared by all buttons, so it is cleared for the tests that follow. The
    // checks above are EXPECTs, which lets a failed run get here too.
    engine::Button::defaultPressClip.clear();
    engine::Audio::reset();
}

}  // namespace
