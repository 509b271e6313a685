/*
 * Shuffles answers, ciphers question texts and offers small text helpers, all as static functions.
 * The cipher's password and salt are static copies of the settings, taken at start-up and again by
 * reset(); a change of settings in between has no effect here. Encryption and decryption build
 * their keys from the same four values, so a text can be read back only while these stay the same.
 * The shuffle draws from the shared generator rnd and so advances it for every other user.
 */
#include "quiz/StringUtil.h"

#include <chrono>

#include "i18n/TextCase.h"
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
    // Without this return, n - 1 would wrap round to the largest size_t and the draws would index
    // outside the list.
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
    // A wrong key can by chance leave valid padding, so a successful transform does not yet prove
    // that the text is right.
    if (!platform::crypto::isValidUtf8(text))
        throw CryptoError("question text deciphers to bytes that are not UTF-8 (wrong key or damaged text)");
    return text;
}

// Null stays null and is kept apart from an empty text, which comes back empty.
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
    if (!text) return "";
    return textcase::upperFirst(*text);
}

std::string StringUtil::toUpper(const std::string& text) { return textcase::toUpper(text, textcase::SharpS::Keep); }

std::string StringUtil::trim(const std::string& text) {
    const char* ws = " \t\n\r\f\v";
    size_t b = text.find_first_not_of(ws);
    if (b == std::string::npos) return "";
    size_t e = text.find_last_not_of(ws);
    // For " a b " b is 1 and e is 3, so three characters are kept; the inner space stays.
    return text.substr(b, e - b + 1);
}
