#pragma once
// Derives the DES key and initialisation vector of the question texts from a
// password and a salt (PBKDF1 with MD5, split as PBES1 does), and hands out
// the enciphering and deciphering transforms.

#include <array>
#include <cstdint>
#include <string>

#include "platform/Crypto.h"

// One DES-CBC pass with PKCS #7 padding, the whole text at once.
class DesTransform {
public:
    enum class Direction { Encrypt, Decrypt };
    DesTransform(Direction direction, const platform::crypto::DesBlock& key, const platform::crypto::DesBlock& iv)
        : direction_(direction), key_(key), iv_(iv) {}
    Direction direction() const { return direction_; }
    // Enciphering always succeeds; deciphering fails on a length that is not
    // whole blocks or on padding that does not check.
    platform::Result<platform::Bytes> TransformFinalBlock(const platform::Bytes& input) const;

private:
    Direction direction_;
    platform::crypto::DesBlock key_;
    platform::crypto::DesBlock iv_;
};

// DES in CBC mode with PKCS #7 padding: the cipher both transforms are made from.
struct DesCbcCipher {
    DesTransform createEncryptor(const platform::crypto::DesBlock& key, const platform::crypto::DesBlock& iv) const {
        return DesTransform(DesTransform::Direction::Encrypt, key, iv);
    }
    DesTransform createDecryptor(const platform::crypto::DesBlock& key, const platform::crypto::DesBlock& iv) const {
        return DesTransform(DesTransform::Direction::Decrypt, key, iv);
    }
};

class PKCSKeyGenerator {
public:
    PKCSKeyGenerator() = default;
    PKCSKeyGenerator(const std::string& keystring, const platform::Bytes& salt, int iterationsMd5, int segments);

    // Derives key and iv; returns the enciphering transform.
    DesTransform Generate(const std::string& keystring, const platform::Bytes& salt, int iterationsMd5,
                          int segments);

    const platform::crypto::DesBlock& Key() const { return key; }
    const platform::crypto::DesBlock& IV() const { return iv; }
    DesTransform Encryptor() const { return des.createEncryptor(key, iv); }
    DesTransform Decryptor() const { return des.createDecryptor(key, iv); }

    // All derived bytes of the last Generate (segments x 16), for tests.
    const platform::Bytes& derivedBytes() const { return derived_; }

private:
    platform::crypto::DesBlock key{};
    platform::crypto::DesBlock iv{};
    DesCbcCipher des;
    platform::Bytes derived_;
};
