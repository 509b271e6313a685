#pragma once
// Static text operations: the answer shuffle, the question-text decoder and
// the caption helper of the answer buttons.

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/Crypto.h"

class StringUtil {
public:
    // One process-wide generator, seeded from the time when the holder is
    // first used. Tests may reseed it.
    static std::mt19937 rnd;

    // The password of the question-text cipher (from the settings).
    static std::string userNou;
    // Its salt (from the settings).
    static platform::Bytes salt;
    static constexpr int ITERATIONS_MD5 = 20;
    static constexpr int SEGMENTS = 1;

    // Shuffles in place: each position in turn swaps with a position drawn
    // from the whole list, so a list of n answers takes exactly n draws.
    static void shuffleList(std::vector<std::string>& answers);

    // The plain text of one stored question text (Base64 of DES-CBC). Empty
    // text comes back unchanged. Throws platform::CryptoError when the text is
    // not Base64, not whole 8-byte blocks, badly padded or not UTF-8.
    static std::string DecryptUsernamePassword(const std::string& cipherText);
    static std::optional<std::string> DecryptUsernamePassword(const std::optional<std::string>& cipherText);
    static std::string DecryptUsernamePassword(const char* cipherText) {
        return DecryptUsernamePassword(std::string(cipherText));
    }
    // The reverse, as the question-bank builder stores texts.
    static std::string EncryptUsernamePassword(const std::string& plainText);

    // The text with its first character (a UTF-8 code point) in upper case;
    // "" for an absent or empty text. Upper case follows the game's one set
    // of case rules (i18n/TextCase.h).
    static std::string firtsCapital(const std::optional<std::string>& text);
    // The whole text in upper case, letter for letter: ß stays ß, so that
    // "Maße" and "Masse" remain two different answers.
    static std::string toUpper(const std::string& text);
    // Leading and trailing white space removed.
    static std::string trim(const std::string& text);

    // Password and salt back to the current settings (tests).
    static void reset();
};
