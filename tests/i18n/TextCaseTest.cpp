/*
 * Compares literal UTF-8 strings with what the textcase functions make of them: case changes in
 * both directions, trimming, blank checks and comparison without regard to case. One table of word
 * pairs drives the upper-case and the lower-case check, and the remaining tests cover input that
 * has to come through unchanged or only partly changed.
 */
#include "i18n/TextCase.h"

#include <gtest/gtest.h>

TEST(TextCase, UpperAndLowerOfEveryScriptOfTheGame) {
    struct Case {
        const char* lower;
        const char* upper;
    };
    const Case cases[] = {
        {"abc xyz 123", "ABC XYZ 123"},
        {"canción ñandú", "CANCIÓN ÑANDÚ"},
        {"ça été à l'œil", "ÇA ÉTÉ À L'ŒIL"},
        {"coração não", "CORAÇÃO NÃO"},
        {"perché così", "PERCHÉ COSÌ"},
        {"grüße öl", "GRÜSSE ÖL"},
        {"col·lecció", "COL·LECCIÓ"},
        {"őrült tűz ár", "ŐRÜLT TŰZ ÁR"},
        {"съешь ещё этих", "СЪЕШЬ ЕЩЁ ЭТИХ"},
        {"ÿ", "Ÿ"},
    };
    for (const auto& c : cases) EXPECT_EQ(textcase::toUpper(c.lower), c.upper) << c.lower;
    for (const auto& c : cases) {
        // Upper case turns "ß" into "SS", and nothing in "GRÜSSE" tells that it came from "ß", so
        // this pair is checked upwards only.
        if (std::string(c.lower).find("ß") != std::string::npos) continue;
        EXPECT_EQ(textcase::toLower(c.upper), c.lower) << c.upper;
    }
}

TEST(TextCase, NonLettersAndBrokenBytesPassThrough) {
    EXPECT_EQ(textcase::toUpper("50:50 ★ \n"), "50:50 ★ \n");
    // 0xC3 opens a two-byte sequence that "(" cannot complete, and 0xFF occurs nowhere in UTF-8.
    // Both bytes stay, while the letters around them still change.
    const std::string broken = "a\xC3(b\xFF";
    EXPECT_EQ(textcase::toUpper(broken), "A\xC3(B\xFF");
}

TEST(TextCase, TrimRemovesWhiteSpaceIncludingNoBreakSpace) {
    EXPECT_EQ(textcase::trim("  \t tag \r\n"), "tag");
    EXPECT_EQ(textcase::trim("\u00a0Oui\u00a0!\u00a0"), "Oui\u00a0!");
    EXPECT_TRUE(textcase::isBlank("   "));
    EXPECT_FALSE(textcase::isBlank(" a "));
}

TEST(TextCase, EqualsIgnoreCase) {
    EXPECT_TRUE(textcase::equalsIgnoreCase("EN", "en"));
    EXPECT_TRUE(textcase::equalsIgnoreCase("Español", "ESPAÑOL"));
    EXPECT_FALSE(textcase::equalsIgnoreCase("es", "en"));
}

TEST(TextCase, UpperFirstAndLetterForLetterUpperCase) {
    EXPECT_EQ(textcase::upperFirst("élan vital"), "Élan vital");
    EXPECT_EQ(textcase::upperFirst("ßx"), "ßx");
    EXPECT_EQ(textcase::upperFirst("\xC3(abc"), "\xC3(abc");
    EXPECT_EQ(textcase::upperFirst(""), "");
    // Letter for letter, "Maße" and "Masse" stay two different words.
    EXPECT_EQ(textcase::toUpper("Maße", textcase::SharpS::Keep), "MAßE");
    EXPECT_NE(textcase::toUpper("Maße", textcase::SharpS::Keep), textcase::toUpper("Masse", textcase::SharpS::Keep));
    EXPECT_EQ(textcase::toUpper("Maße"), "MASSE");
}
