#include "quiz/StringUtil.h"

#include <locale.h>
#include <wctype.h>

#include <chrono>

#include "platform/Settings.h"
#include "quiz/PKCSKeyGenerator.h"

using platform::Bytes;
using platform::CryptoError;

namespace {

platform::Bytes settingsSalt() {
    const auto& s = platform::Settings::current().cipher.salt;
    return Bytes(s.begin(), s.end());
}

uint32_t timeSeed() {
    return static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

// The platform's default case rules for every script we show (Latin with
// accents, Cyrillic); without the locale the text stays as it is.
locale_t utf8Locale() {
    static locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    return l;
}

// Decodes the code point at `i` of well-formed UTF-8; `len` gets its length.
// A malformed byte counts as a code point of its own and is kept unchanged.
uint32_t decodeAt(const std::string& s, size_t i, size_t& len) {
    auto c = static_cast<unsigned char>(s[i]);
    size_t n = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : 99;
    if (n == 0 || n == 99 || i + n >= s.size()) {
        len = 1;
        return n == 0 ? c : 0xFFFFFFFF;
    }
    uint32_t cp = c & (0x3F >> n);
    for (size_t k = 1; k <= n; ++k) {
        auto cc = static_cast<unsigned char>(s[i + k]);
        if ((cc & 0xC0) != 0x80) {
            len = 1;
            return 0xFFFFFFFF;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    len = n + 1;
    return cp;
}

void encode(uint32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Upper-cases the first `count` code points of s.
std::string upper(const std::string& s, size_t count) {
    std::string out;
    out.reserve(s.size());
    size_t i = 0;
    for (size_t done = 0; i < s.size() && done < count; ++done) {
        size_t len = 1;
        uint32_t cp = decodeAt(s, i, len);
        if (cp == 0xFFFFFFFF || !utf8Locale()) {
            out.append(s, i, len);
        } else {
            encode(static_cast<uint32_t>(towupper_l(static_cast<wint_t>(cp), utf8Locale())), out);
        }
        i += len;
    }
    out.append(s, i, std::string::npos);
    return out;
}

DesTransform questionDecryptor() {
    PKCSKeyGenerator keys(StringUtil::userNou, StringUtil::salt, StringUtil::ITERATIONS_MD5, StringUtil::SEGMENTS);
    return keys.Decryptor();
}

}  // namespace

std::mt19937 StringUtil::rnd{timeSeed()};
std::string StringUtil::userNou = platform::Settings::current().cipher.password;
platform::Bytes StringUtil::salt = settingsSalt();

void StringUtil::reset() {
    userNou = platform::Settings::current().cipher.password;
    salt = settingsSalt();
}

void StringUtil::shuffleList(std::vector<std::string>& answers) {
    const size_t n = answers.size();
    if (n == 0) return;
    // Every step draws from the whole list, as the game always has: the
    // orders are not all equally likely, and that is how the answers fall.
    std::uniform_int_distribution<size_t> pick(0, n - 1);
    for (size_t i = 0; i < n; ++i) {
        size_t j = pick(rnd);
        std::swap(answers[i], answers[j]);
    }
}

std::string StringUtil::DecryptUsernamePassword(const std::string& cipherText) {
    if (cipherText.empty()) return cipherText;
    // The key is derived afresh on every call: nothing of it stays in memory.
    DesTransform decryptor = questionDecryptor();
    auto bytes = platform::crypto::base64Decode(cipherText);
    if (!bytes) throw CryptoError("question text cannot be decoded: " + bytes.error());
    auto plain = decryptor.TransformFinalBlock(bytes.value());
    if (!plain) throw CryptoError("question text cannot be deciphered: " + plain.error());
    std::string text(plain.value().begin(), plain.value().end());
    if (!platform::crypto::isValidUtf8(text))
        throw CryptoError("question text deciphers to bytes that are not UTF-8 (wrong key or damaged text)");
    return text;
}

std::optional<std::string> StringUtil::DecryptUsernamePassword(const std::optional<std::string>& cipherText) {
    if (!cipherText) return std::nullopt;
    return DecryptUsernamePassword(*cipherText);
}

std::string StringUtil::EncryptUsernamePassword(const std::string& plainText) {
    if (plainText.empty()) return plainText;
    PKCSKeyGenerator keys(userNou, salt, ITERATIONS_MD5, SEGMENTS);
    Bytes plain(plainText.begin(), plainText.end());
    return platform::crypto::base64Encode(keys.Encryptor().TransformFinalBlock(plain).value());
}

std::string StringUtil::firtsCapital(const std::optional<std::string>& text) {
    if (!text || text->empty()) return "";
    return upper(*text, 1);
}

std::string StringUtil::toUpper(const std::string& text) { return upper(text, std::string::npos); }

std::string StringUtil::trim(const std::string& text) {
    const char* ws = " \t\n\r\f\v";
    size_t b = text.find_first_not_of(ws);
    if (b == std::string::npos) return "";
    size_t e = text.find_last_not_of(ws);
    return text.substr(b, e - b + 1);
}
