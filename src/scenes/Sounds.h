#pragma once
// The game's sound effects, synthesised in code at start-up like the
// pictures are drawn (no sound files to ship or lose): a soft tap, a rising
// chime for a right answer, a low falling tone for a wrong one, the ting of a
// coin landing, a fanfare for a won level and a sparkle for the daily gift.
//
// Every note rises in a few milliseconds and dies away smoothly, and every
// clip starts and ends on silence, so nothing clicks.

#include "engine/Audio.h"

namespace sounds {

// Registers every effect of SoundEffects with the audio output, makes a
// player's press of any button tap, and applies the player's switch.
void registerSounds();

engine::Samples makeTap();
engine::Samples makeCorrect();
engine::Samples makeWrong();
engine::Samples makeCoin();
engine::Samples makeLevelWon();
engine::Samples makeDailyGift();

}  // namespace sounds
