/*
 * Changes the case of UTF-8 text one code point at a time, and trims white space. toUpper and
 * toLower pass upperOf or lowerOf to mapText, which decodes, maps and encodes again, while
 * upperFirst maps the first character alone. The two parity helpers serve both directions, so a
 * range changed there changes upper and lower case together. Nothing is kept between calls.
 */
#include "i18n/TextCase.h"

#include "platform/Utf8.h"

namespace textcase {

namespace utf8 = platform::utf8;

namespace {

// Latin Extended-A and Cyrillic pair upper and lower case on neighbouring
// code points; which one of the pair is upper depends on the block.
bool evenIsUpper(char32_t c) {
    // The gap at U+0178 matters: its lower case is U+00FF, which the callers map by hand. Example:
    // ő is U+0151, odd, so its capital is U+0150.
    return (c >= 0x0100 && c <= 0x0137) || (c >= 0x014A && c <= 0x0177) || (c >= 0x0460 && c <= 0x0481) ||
           (c >= 0x048A && c <= 0x04BF) || (c >= 0x04D0 && c <= 0x052F);
}
bool oddIsUpper(char32_t c) {
    // The parity is reversed here: Ź is U+0179 and ź is U+017A.
    return (c >= 0x0139 && c <= 0x0148) || (c >= 0x0179 && c <= 0x017E) || (c >= 0x04C1 && c <= 0x04CE);
}

template <class Fn>
std::string mapText(std::string_view text, Fn fn, bool sharpSToSS) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        char32_t c = 0;
        size_t n = utf8::sequenceAt(text, i, &c);
        // No valid sequence starts here: the byte is copied as it is and the index moves by one,
        // so the loop still ends.
        if (n == 0) {
            out += text[i++];
            continue;
        }
        i += n;
        if (sharpSToSS && c == 0x00DF) {  // ß has no single capital in running text
            out += "SS";
            continue;
        }
        utf8::append(fn(c), out);
    }
    return out;
}

}  // namespace

char32_t upperOf(char32_t c) {
    if (c >= 'a' && c <= 'z') return c - 32;
    if (c < 0x80) return c;
    // The division sign U+00F7 lies among the accented letters but has no case.
    if ((c >= 0x00E0 && c <= 0x00FE) && c != 0x00F7) return c - 0x20;
    if (c == 0x00FF) return 0x0178;
    if (c == 0x00B5) return 0x039C;
    // Must come before the parity test, which would turn U+0131 into U+0130 instead of a plain I.
    if (c == 0x0131) return 'I';
    if (c == 0x017F) return 'S';
    if (evenIsUpper(c)) return (c % 2 == 1) ? c - 1 : c;
    if (oddIsUpper(c)) return (c % 2 == 0) ? c - 1 : c;
    if (c >= 0x0430 && c <= 0x044F) return c - 0x20;
    if (c >= 0x0450 && c <= 0x045F) return c - 0x50;
    if (c == 0x04CF) return 0x04C0;
    return c;
}

char32_t lowerOf(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c < 0x80) return c;
    if ((c >= 0x00C0 && c <= 0x00DE) && c != 0x00D7) return c + 0x20;
    if (c == 0x0178) return 0x00FF;
    // Also ahead of the parity test, which would give U+0131.
    if (c == 0x0130) return 'i';
    if (evenIsUpper(c)) return (c % 2 == 0) ? c + 1 : c;
    if (oddIsUpper(c)) return (c % 2 == 1) ? c + 1 : c;
    if (c >= 0x0410 && c <= 0x042F) return c + 0x20;
    if (c >= 0x0400 && c <= 0x040F) return c + 0x50;
    if (c == 0x04C0) return 0x04CF;
    return c;
}

std::string toUpper(std::string_view text, SharpS sharpS) {
    return mapText(text, upperOf, sharpS == SharpS::ToSS);
}
std::string toLower(std::string_view text) { return mapText(text, lowerOf, false); }

std::string upperFirst(std::string_view text) {
    char32_t c = 0;
    size_t n = text.empty() ? 0 : utf8::sequenceAt(text, 0, &c);
    if (n == 0) return std::string(text);
    std::string out;
    out.reserve(text.size());
    utf8::append(upperOf(c), out);
    out.append(text.substr(n));
    return out;
}

bool equalsIgnoreCase(std::string_view a, std::string_view b) { return toLower(a) == toLower(b); }

namespace {
// Length of a white-space character at `i` (0 when there is none).
size_t spaceAt(std::string_view s, size_t i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c == ' ' || (c >= '\t' && c <= '\r')) return 1;
    if (c == 0xC2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0xA0) return 2;
    return 0;
}
// Length of a white-space character ending just before `end`.
size_t spaceBefore(std::string_view s, size_t end) {
    unsigned char c = static_cast<unsigned char>(s[end - 1]);
    if (c == ' ' || (c >= '\t' && c <= '\r')) return 1;
    // The byte before must be checked, since 0xA0 also ends other characters: à is C3 A0 and must
    // not be cut.
    if (c == 0xA0 && end >= 2 && static_cast<unsigned char>(s[end - 2]) == 0xC2) return 2;
    return 0;
}
}  // namespace

std::string trim(std::string_view text) {
    size_t b = 0, e = text.size();
    // On all-blank text b reaches e here, and the empty result is what isBlank tests.
    while (b < e) {
        size_t n = spaceAt(text, b);
        if (!n) break;
        b += n;
    }
    while (e > b) {
        size_t n = spaceBefore(text, e);
        if (!n) break;
        e -= n;
    }
    return std::string(text.substr(b, e - b));
}

bool isBlank(std::string_view text) { return trim(text).empty(); }

}  // namespace textcase
