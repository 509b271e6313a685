/*
 * Keeps the effects switch in the preferences and passes it to the audio output. setOn stores
 * before calling apply, because apply reads the stored value back.
 */
#include "ui/SoundEffects.h"

#include "engine/Audio.h"
#include "engine/PlayerPrefs.h"

bool SoundEffects::isOn() { return engine::PlayerPrefs::GetInt(SOUND_EFFECTS, 1) != 0; }

void SoundEffects::setOn(bool on) {
    engine::PlayerPrefs::SetInt(SOUND_EFFECTS, on ? 1 : 0);
    apply();
}

void SoundEffects::apply() { engine::Audio::setEffectsEnabled(isOn()); }

void SoundEffects::play(const std::string& name) { engine::Audio::playEffect(name); }
