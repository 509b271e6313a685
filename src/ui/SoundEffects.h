#pragma once
// The game's sound effects: their names (the scenes register a clip for each,
// synthesised in code) and the player's switch for them, kept apart from the
// speech switch. Effects are on until the player switches them off.

#include <string>

class SoundEffects {
public:
    static inline const std::string TAP = "tap";
    static inline const std::string CORRECT = "correct";
    static inline const std::string WRONG = "wrong";
    static inline const std::string COIN = "coin";
    static inline const std::string LEVEL_WON = "level_won";
    static inline const std::string DAILY_GIFT = "daily_gift";

    // The preference: 1 on (also when never stored), 0 off.
    static inline const std::string SOUND_EFFECTS = "sound_effects";

    static bool isOn();
    // Stores the switch and applies it at once.
    static void setOn(bool on);
    // Hands the stored switch to the audio output (at start-up).
    static void apply();
    // Plays an effect, unless the player switched effects off.
    static void play(const std::string& name);
};
