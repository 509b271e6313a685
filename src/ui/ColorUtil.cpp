/*
 * Turns a colour text into components from 0 to 1 and spreads one colour over a button's four
 * states. The text is stripped of its markers, read two digits at a time, and rejected as a whole
 * if a needed pair fails.
 */
#include "ui/ColorUtil.h"

#include "engine/Ui.h"
#include "quiz/Logs.h"

namespace {

// The text to erase must not be empty, or the loop would never end.
void eraseAll(std::string& s, const std::string& what) {
    for (size_t pos = s.find(what); pos != std::string::npos; pos = s.find(what, pos)) s.erase(pos, what.size());
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The byte of two hexadecimal digits at `at`, or -1.
int hexByte(const std::string& s, size_t at) {
    int hi = hexDigit(s[at]), lo = hexDigit(s[at + 1]);
    return hi < 0 || lo < 0 ? -1 : hi * 16 + lo;
}

}  // namespace

engine::Color ColorUtil::hexToColor(const std::string& hex) {
    std::string digits = hex;
    eraseAll(digits, "0x");
    eraseAll(digits, "#");
    // Starting at -1 sends a text that is too short into the same fallback as a bad digit.
    int r = -1, g = -1, b = -1, a = 255;
    if (digits.size() >= 6) {
        r = hexByte(digits, 0);
        g = hexByte(digits, 2);
        b = hexByte(digits, 4);
        // Alpha is read only from exactly eight digits; otherwise it stays 255, fully opaque.
        if (digits.size() == 8) a = hexByte(digits, 6);
    }
    if (r < 0 || g < 0 || b < 0 || a < 0) {
        Logs::warn("ColorUtil.hexToColor: \"" + hex + "\" is not a colour; using black");
        return engine::Color::black();
    }
    // For "41B238FF" the bytes are 65, 178, 56 and 255, giving about 0.25, 0.70, 0.22 and 1.
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

void ColorUtil::setColorToButton(const std::string& colorHex, engine::Button* b) {
    setColorToButton(hexToColor(colorHex), b);
}

void ColorUtil::setColorToButton(engine::Color c, engine::Button* b) {
    // Not clamped: the renderer shows a negative component as 0.
    engine::Color highlighted{c.r - 0.04f, c.g - 0.04f, c.b - 0.04f, c.a};
    // A component of 0.30 becomes 0.26 highlighted and 0.08 pressed; alpha is unchanged.
    engine::Color pressed{c.r - 0.22f, c.g - 0.22f, c.b - 0.22f, c.a};
    setColorsToButton(c, highlighted, pressed, c, b);
}

void ColorUtil::setColorsToButton(engine::Color nc, engine::Color hc, engine::Color pc, engine::Color dc,
                                  engine::Button* b) {
    if (!b) return;
    engine::ColorBlock block = b->colors;
    block.normalColor = nc;
    block.highlightedColor = hc;
    block.pressedColor = pc;
    block.disabledColor = dc;
    b->colors = block;
}
