#pragma once
// The pictures of the sound controls, white glyphs like the others: a speaker
// with waves (speech on) or with a cross (speech off), and a pair of notes
// (effects on) or the notes struck through (effects off).

#include <string>

#include "engine/Resources.h"

namespace art {

inline constexpr const char* SPRITE_ICON_SPEAKER_ON = "icon_speaker_on";
inline constexpr const char* SPRITE_ICON_SPEAKER_OFF = "icon_speaker_off";
inline constexpr const char* SPRITE_ICON_NOTES_ON = "icon_notes_on";
inline constexpr const char* SPRITE_ICON_NOTES_OFF = "icon_notes_off";

enum class SoundGlyph { SpeakerOn, SpeakerOff, NotesOn, NotesOff };
engine::SpriteRef makeSoundGlyph(const std::string& name, SoundGlyph glyph, int size = 96);

// Registers the pictures above; again is harmless.
void registerSoundArt(engine::Resources& resources);

}  // namespace art
