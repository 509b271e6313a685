#include "platform/Utf8.h"

#include <gtest/gtest.h>

namespace utf8 = platform::utf8;

TEST(Utf8, SequenceAtTakesOnlyTheShortestWellFormedForm) {
    struct Case {
        const char* bytes;
        size_t length;  // 0: broken
        char32_t codePoint;
    };
    const Case cases[] = {
        {"a", 1, U'a'},
        {"\xC3\xA9", 2, U'é'},
        {"\xD0\xBF", 2, U'п'},
        {"\xE2\x98\x85", 3, U'★'},
        {"\xF0\x9F\x99\x82", 4, 0x1F642},
        {"\xF4\x8F\xBF\xBF", 4, 0x10FFFF},
        {"\xC3", 0, 0},              // cut short
        {"\xC3(", 0, 0},             // not a continuation byte
        {"\xA9", 0, 0},              // a continuation byte on its own
        {"\xC0\xAF", 0, 0},          // overlong "/"
        {"\xE0\x80\xAF", 0, 0},      // overlong "/"
        {"\xED\xA0\x80", 0, 0},      // a surrogate
        {"\xF4\x90\x80\x80", 0, 0},  // past U+10FFFF
        {"\xFF", 0, 0},
    };
    for (const Case& c : cases) {
        char32_t cp = 0;
        EXPECT_EQ(utf8::sequenceAt(c.bytes, 0, &cp), c.length) << c.bytes;
        if (c.length) {
            EXPECT_EQ(cp, c.codePoint) << c.bytes;
        }
    }
    // A sequence is read where it starts, not from the start of the text.
    EXPECT_EQ(utf8::sequenceAt("x\xC3\xA9", 1), 2u);
    EXPECT_TRUE(utf8::isValid("Öt ökör, Париж ★"));
    EXPECT_FALSE(utf8::isValid("ok\xC3"));
}

TEST(Utf8, AppendWritesWhatSequenceAtReads) {
    for (char32_t c : {U'A', U'\u00FF', U'\u0150', U'\u042F', U'\u20AC', U'\uFFFD', char32_t(0x1F642)}) {
        std::string out;
        utf8::append(c, out);
        char32_t back = 0;
        EXPECT_EQ(utf8::sequenceAt(out, 0, &back), out.size()) << uint32_t(c);
        EXPECT_EQ(back, c);
    }
}
