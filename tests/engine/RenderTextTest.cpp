// How texts are laid out in their boxes: wrapping, line breaks, shrinking to fit.

#include "engine/RenderText.h"

#include <gtest/gtest.h>

#include <numeric>

using namespace engine;

namespace {

// Calls that leave out minSize get a floor of 14, so a best-fit test that has to go lower or stop
// higher passes its own, such as 10 or 40.
TextStyle style(int size, bool bestFit, int minSize = 14) {
    TextStyle s;
    s.fontSize = size;
    s.bestFit = bestFit;
    s.minFontSize = minSize;
    return s;
}

class RenderTextTest : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so a renderer that did not start
    // reports its error once.
    void SetUp() override { ASSERT_TRUE(text.ok()) << text.error(); }
    // GoogleTest builds a new fixture for each test, so the cache and renderedCount start afresh,
    // which the exact counts further down rely on.
    TextRenderer text;
};

TEST_F(RenderTextTest, LongTextsWrapBetweenWordsInsideTheBox) {
    TextLayout lay;
    ASSERT_TRUE(text.layout("Which planet is known as the red planet of the solar system?", style(36, false), 300,
                            1000, lay));
    EXPECT_GT(lay.lines.size(), 2u);
    for (size_t i = 0; i < lay.lines.size(); ++i) {
        EXPECT_LE(lay.lineWidths[i], 300) << lay.lines[i];
        EXPECT_NE(lay.lines[i].front(), ' ');
    }
    std::string joined;
    // Joining with one space restores the text only if each wrap dropped exactly the space it
    // broke at and lost no letters.
    for (auto& l : lay.lines) joined += (joined.empty() ? "" : " ") + l;
    EXPECT_EQ(joined, "Which planet is known as the red planet of the solar system?");
    EXPECT_TRUE(lay.fits);
}

TEST_F(RenderTextTest, LineBreaksAreKeptEmptyLinesIncluded) {
    TextLayout lay;
    ASSERT_TRUE(text.layout("Level 3\n\nwon", style(30, false), 600, 600, lay));
    EXPECT_EQ(lay.lines, (std::vector<std::string>{"Level 3", "", "won"}));
    EXPECT_GT(lay.height, 2 * lay.lineHeight);
}

TEST_F(RenderTextTest, BestFitShrinksToTheLargestSizeThatFits) {
    const char* q = "In which year did the first person walk on the Moon, and who was it?";
    TextLayout fitted, fixed, floor;
    ASSERT_TRUE(text.layout(q, style(80, true, 10), 400, 120, fitted));
    EXPECT_LT(fitted.fontSize, 80);
    EXPECT_GE(fitted.fontSize, 10);
    EXPECT_TRUE(fitted.fits);
    EXPECT_LE(fitted.height, 120);
    // One size up would not fit.
    TextLayout bigger;
    // The checks above would also pass for a needlessly small size. If 30 were chosen, 31 with
    // best fit off must overflow the same box.
    ASSERT_TRUE(text.layout(q, style(fitted.fontSize + 1, false), 400, 120, bigger));
    EXPECT_FALSE(bigger.fits);

    ASSERT_TRUE(text.layout(q, style(80, false), 400, 120, fixed));
    EXPECT_EQ(fixed.fontSize, 80);
    EXPECT_FALSE(fixed.fits);

    // Never below the smallest size, even if it still overflows.
    ASSERT_TRUE(text.layout(q, style(80, true, 40), 200, 50, floor));
    EXPECT_EQ(floor.fontSize, 40);
}

TEST_F(RenderTextTest, AWordWiderThanTheBoxBreaksBetweenLettersNotInsideThem) {
    std::string word = "Достопримечательность";  // two bytes a letter
    TextLayout lay;
    ASSERT_TRUE(text.layout(word, style(40, false), 150, 1000, lay));
    ASSERT_GT(lay.lines.size(), 1u);
    std::string joined;
    for (auto& l : lay.lines) {
        EXPECT_LE(text.render(l, style(40, false), 1000, 100)->mask.width, 150) << l;
        // The letters here are two bytes each in UTF-8, so a line with an odd byte count would
        // hold half a letter.
        EXPECT_EQ(l.size() % 2, 0u) << l;  // whole letters only
        joined += l;
    }
    EXPECT_EQ(joined, word);
}

TEST_F(RenderTextTest, RenderedTextsAreCachedByContentStyleAndBox) {
    const TextImage* a = text.render("Score", style(40, true), 300, 80);
    ASSERT_NE(a, nullptr);
    EXPECT_GT(a->mask.width, 0);
    // Comparing pointers, not pixels, shows that the same cached image came back. The next count
    // confirms that nothing was rendered twice.
    EXPECT_EQ(text.render("Score", style(40, true), 300, 80), a);
    EXPECT_EQ(text.renderedCount(), 1u);
    EXPECT_NE(text.render("Score", style(40, true), 301, 80), a);
    EXPECT_NE(text.render("Score", style(41, true), 300, 80), a);
    EXPECT_EQ(text.renderedCount(), 3u);
    // Blank text gives no image at all, so callers have to check the pointer before reading the
    // mask.
    EXPECT_EQ(text.render("", style(40, true), 300, 80), nullptr);
    EXPECT_EQ(text.render("   ", style(40, true), 300, 80), nullptr);
}

}  // namespace
