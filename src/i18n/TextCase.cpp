#include "i18n/TextCase.h"

namespace textcase {

namespace {

// Decodes one code point at `i`; an invalid sequence yields its first byte
// as is (and `valid` false) so that it can be copied through.
char32_t decode(std::string_view s, size_t& i, bool& valid) {
    unsigned char b0 = static_cast<unsigned char>(s[i]);
    valid = true;
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int len = (b0 & 0xE0) == 0xC0 ? 2 : (b0 & 0xF0) == 0xE0 ? 3 : (b0 & 0xF8) == 0xF0 ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
        valid = false;
        ++i;
        return b0;
    }
    char32_t c = b0 & (0x7F >> len);
    for (int k = 1; k < len; ++k) {
        unsigned char b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) {
            valid = false;
            ++i;
            return b0;
        }
        c = (c << 6) | (b & 0x3F);
    }
    // Overlong forms and surrogates are not characters.
    static constexpr char32_t minOf[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < minOf[len] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
        valid = false;
        ++i;
        return b0;
    }
    i += len;
    return c;
}

void encode(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Latin Extended-A and Cyrillic pair upper and lower case on neighbouring
// code points; which one of the pair is upper depends on the block.
bool evenIsUpper(char32_t c) {
    return (c >= 0x0100 && c <= 0x0137) || (c >= 0x014A && c <= 0x0177) || (c >= 0x0460 && c <= 0x0481) ||
           (c >= 0x048A && c <= 0x04BF) || (c >= 0x04D0 && c <= 0x052F);
}
bool oddIsUpper(char32_t c) {
    return (c >= 0x0139 && c <= 0x0148) || (c >= 0x0179 && c <= 0x017E) || (c >= 0x04C1 && c <= 0x04CE);
}

template <class Fn>
std::string mapText(std::string_view text, Fn fn, bool sharpSToSS) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        size_t start = i;
        bool valid = true;
        char32_t c = decode(text, i, valid);
        if (!valid) {
            out += text[start];
            continue;
        }
        if (sharpSToSS && c == 0x00DF) {  // ß has no single capital in running text
            out += "SS";
            continue;
        }
        encode(fn(c), out);
    }
    return out;
}

}  // namespace

char32_t upperOf(char32_t c) {
    if (c >= 'a' && c <= 'z') return c - 32;
    if (c < 0x80) return c;
    if ((c >= 0x00E0 && c <= 0x00FE) && c != 0x00F7) return c - 0x20;
    if (c == 0x00FF) return 0x0178;
    if (c == 0x00B5) return 0x039C;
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
    if (c == 0x0130) return 'i';
    if (evenIsUpper(c)) return (c % 2 == 0) ? c + 1 : c;
    if (oddIsUpper(c)) return (c % 2 == 1) ? c + 1 : c;
    if (c >= 0x0410 && c <= 0x042F) return c + 0x20;
    if (c >= 0x0400 && c <= 0x040F) return c + 0x50;
    if (c == 0x04C0) return 0x04CF;
    return c;
}

std::string toUpper(std::string_view text) { return mapText(text, upperOf, true); }
std::string toLower(std::string_view text) { return mapText(text, lowerOf, false); }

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
    if (c == 0xA0 && end >= 2 && static_cast<unsigned char>(s[end - 2]) == 0xC2) return 2;
    return 0;
}
}  // namespace

std::string trim(std::string_view text) {
    size_t b = 0, e = text.size();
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
