/*
 * Pins down how hex text becomes a colour and how one colour becomes a button's state colours.
 * Accepted texts may carry a # or 0x and either letter case; text that cannot be read must give
 * opaque black plus a warning. The button tests then check which fields of the colour block a
 * single call replaces and which it leaves alone.
 */
#include "ui/ColorUtil.h"

#include <gtest/gtest.h>

#include "engine/Ui.h"
#include "quiz/Logs.h"
#include "support/LogCapture.h"

using engine::Color;

namespace {
// Channels are given as 0 to 255, the scale of two hex digits: 0x41 is 65, so 41B238FF is
// bytes(65, 178, 56).
Color bytes(int r, int g, int b, int a = 255) { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
}  // namespace

TEST(ColorUtil, HexTextsOfEveryAcceptedForm) {
    struct Case {
        const char* text;
        Color expected;
    };
    const Case cases[] = {
        {"41B238FF", bytes(65, 178, 56)},      {"#41B238FF", bytes(65, 178, 56)},
        {"0x41B238FF", bytes(65, 178, 56)},    {"41b238ff", bytes(65, 178, 56)},
        {"FF4545FF", bytes(255, 69, 69)},      {"3b3b3b", bytes(59, 59, 59)},
        {"#00000080", bytes(0, 0, 0, 128)},    {"3b3b3b7", bytes(59, 59, 59)},  // a 7th digit is ignored
        {"0xff0000", bytes(255, 0, 0)},
    };
    for (const auto& c : cases) EXPECT_EQ(ColorUtil::hexToColor(c.text), c.expected) << c.text;
}

TEST(ColorUtil, TextThatIsNotAColourGivesOpaqueBlackAndAWarning) {
    Logs::isDebug = true;
    for (const char* bad : {"", "#fff", "zz0000", "12345g", "112233zz"}) {
        testing_support::LogCapture log;
        EXPECT_EQ(ColorUtil::hexToColor(bad), Color::black()) << bad;
        EXPECT_TRUE(log.contains(engine::LogChannel::Warning, "is not a colour")) << bad;
    }
}

TEST(ColorUtil, OneColourGivesTheFourButtonStates) {
    engine::Button b;
    b.colors.selectedColor = bytes(1, 2, 3);
    b.colors.colorMultiplier = 2;
    b.colors.fadeDuration = 0.5f;
    ColorUtil::setColorToButton(Color::white(), &b);
    EXPECT_EQ(b.colors.normalColor, Color::white());
    // White less 0.04 a channel is 0.96 and less 0.22 is 0.78; alpha is not darkened.
    EXPECT_FLOAT_EQ(b.colors.highlightedColor.r, 0.96f);
    EXPECT_FLOAT_EQ(b.colors.highlightedColor.b, 0.96f);
    EXPECT_FLOAT_EQ(b.colors.pressedColor.g, 0.78f);
    EXPECT_FLOAT_EQ(b.colors.pressedColor.a, 1.0f);
    EXPECT_EQ(b.colors.disabledColor, Color::white());
    EXPECT_EQ(b.colors.selectedColor, bytes(1, 2, 3)) << "the rest of the block is left as it was";
    EXPECT_EQ(b.colors.colorMultiplier, 2);
    EXPECT_EQ(b.colors.fadeDuration, 0.5f);
}

TEST(ColorUtil, DarkerShadesOfBlackGoBelowZero) {
    engine::Button b;
    ColorUtil::setColorToButton("00000080", &b);
    // Nothing clamps at zero: 0 - 0.04 stays -0.04, while alpha keeps the text's 0x80, 128 / 255.
    EXPECT_FLOAT_EQ(b.colors.highlightedColor.r, -0.04f);
    EXPECT_FLOAT_EQ(b.colors.pressedColor.g, -0.22f);
    EXPECT_FLOAT_EQ(b.colors.pressedColor.a, 128 / 255.0f);
}
