// The menu's sound switches: each flips its own setting, shows it, and the
// speech switch says that speech is on in the current voice.

#include "ui/SoundSwitch.h"

#include <gtest/gtest.h>

#include "engine/Audio.h"
#include "engine/PlayerPrefs.h"
#include "i18n/Idioma.h"
#include "i18n/TextToSpeechVelmor.h"
#include "scenes/SoundArt.h"
#include "scenes/Sounds.h"
#include "support/SceneWorld.h"
#include "ui/SoundEffects.h"

using engine::Audio;
using testing_support::SceneWorld;

namespace {

// Each test starts from the opened menu, works it through taps on named buttons, and reads back
// the stored settings, the icons and the record of sounds.
class SoundSwitchTest : public ::testing::Test {
protected:
    SoundSwitchTest() {
        sw.open("MainScene");
        sw.seconds(4);  // the daily gift's toast and coins are over
    }
    // A missing icon gives an empty name, so the comparison fails instead of the test crashing.
    // The button itself must exist.
    std::string sprite(const std::string& button) {
        engine::GameObject* icon = sw.find(button)->find("Disc/Icon");
        return icon ? icon->getComponent<engine::Image>()->spriteName() : "";
    }
    // Unlike sprite(), this needs the icon to be there as well.
    float alpha(const std::string& button) { return sw.find(button)->find("Disc/Icon")->getComponent<engine::Image>()->color.a; }
    // Counts over the whole record of effects, so tests compare with an earlier count and not with
    // a fixed number.
    size_t effectsNamed(const std::string& name) {
        size_t n = 0;
        for (auto& e : Audio::effects()) n += e.name == name;
        return n;
    }

    SceneWorld sw;
};

TEST_F(SoundSwitchTest, TheSpeechSwitchTurnsSpeechOnAndSaysSoAndOffAgain) {
    EXPECT_EQ(sprite("ButtonSpeech"), art::SPRITE_ICON_SPEAKER_OFF);
    EXPECT_LT(alpha("ButtonSpeech"), 1.0f);

    ASSERT_TRUE(sw.tap("ButtonSpeech"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("sonido"), 1);
    EXPECT_EQ(sprite("ButtonSpeech"), art::SPRITE_ICON_SPEAKER_ON);
    EXPECT_EQ(alpha("ButtonSpeech"), 1.0f);
    // Must hold before entry 0 is read; the same entry is looked at again after the second tap, to
    // see it cut off.
    ASSERT_EQ(Audio::spoken().size(), 1u);
    EXPECT_EQ(Audio::spoken()[0].text, Idioma::getText("speech_on"));
    EXPECT_EQ(Audio::spoken()[0].voice, "en-GB");

    ASSERT_TRUE(sw.tap("ButtonSpeech"));
    // The default of -1 tells a stored 0 from a setting that was never written.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("sonido", -1), 0);
    EXPECT_EQ(sprite("ButtonSpeech"), art::SPRITE_ICON_SPEAKER_OFF);
    EXPECT_TRUE(Audio::spoken()[0].cutOff) << "switching off silences it at once";
    EXPECT_TRUE(SoundEffects::isOn()) << "the effects keep their own setting";
}

TEST_F(SoundSwitchTest, TheEffectsSwitchSilencesEveryEffectButNotSpeech) {
    EXPECT_EQ(sprite("ButtonEffects"), art::SPRITE_ICON_NOTES_ON);
    // The baseline for this test: one more tap when the effects go off, still one more after the
    // speech switch, two more once they are on again.
    size_t taps = effectsNamed(SoundEffects::TAP);

    ASSERT_TRUE(sw.tap("ButtonEffects"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("sound_effects", -1), 0);
    EXPECT_FALSE(Audio::effectsEnabled());
    EXPECT_EQ(sprite("ButtonEffects"), art::SPRITE_ICON_NOTES_OFF);
    EXPECT_EQ(effectsNamed(SoundEffects::TAP), taps + 1) << "the press that switches them off is still heard";

    ASSERT_TRUE(sw.tap("ButtonSpeech"));
    EXPECT_EQ(effectsNamed(SoundEffects::TAP), taps + 1) << "no tap while off";
    EXPECT_EQ(Audio::spoken().size(), 1u) << "speech is not an effect";

    ASSERT_TRUE(sw.tap("ButtonEffects"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("sound_effects", -1), 1);
    EXPECT_EQ(effectsNamed(SoundEffects::TAP), taps + 2) << "switching on answers with a tap";
    EXPECT_EQ(sprite("ButtonEffects"), art::SPRITE_ICON_NOTES_ON);
}

TEST_F(SoundSwitchTest, AStoredSettingIsShownAndAppliedWhenTheMenuOpens) {
    // The fixture has already opened the menu, so both settings are changed behind it; registering
    // the sounds and opening the scene again must then pick them up.
    engine::PlayerPrefs::SetInt("sound_effects", 0);
    engine::PlayerPrefs::SetInt("sonido", 1);
    sounds::registerSounds();  // as at start-up
    sw.open("MainScene");
    EXPECT_FALSE(Audio::effectsEnabled());
    EXPECT_EQ(sprite("ButtonEffects"), art::SPRITE_ICON_NOTES_OFF);
    EXPECT_EQ(sprite("ButtonSpeech"), art::SPRITE_ICON_SPEAKER_ON);
}

}  // namespace
