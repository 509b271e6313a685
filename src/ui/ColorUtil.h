#pragma once
// Colours from hexadecimal texts ("41B238FF", "#3b3b3b", "0xFF4545") and
// button colouring: a button always gets its normal colour together with
// slightly darker highlighted and pressed shades, so every button of the game
// reacts to a finger the same way.

#include <string>

#include "engine/Math.h"

namespace engine { class Button; }

class ColorUtil {
public:
    // Six or eight hexadecimal digits (red, green, blue, optional alpha),
    // upper or lower case, with an optional "#" or "0x" in front. A text that
    // is not such a colour gives opaque black and a warning in the log.
    static engine::Color hexToColor(const std::string& hex);

    // Normal = the colour, highlighted 0.04 darker, pressed 0.22 darker,
    // disabled = the colour. A missing button is skipped.
    static void setColorToButton(const std::string& colorHex, engine::Button* b);
    static void setColorToButton(engine::Color c, engine::Button* b);
    // Writes the four state colours and leaves the rest of the colour block alone.
    static void setColorsToButton(engine::Color nc, engine::Color hc, engine::Color pc, engine::Color dc,
                                  engine::Button* b);
};
