/*
 * Derives a DES key and IV from a password and salt by chained MD5, and runs DES-CBC in the
 * direction a transform holds. The constructor goes through Generate and drops the transform it
 * returns; key and iv stay in the object.
 */
#include "quiz/PKCSKeyGenerator.h"

#include <algorithm>

using platform::Bytes;
namespace crypto = platform::crypto;

platform::Result<Bytes> DesTransform::TransformFinalBlock(const Bytes& input) const {
    if (direction_ == Direction::Encrypt) return crypto::desCbcEncrypt(key_, iv_, input);
    return crypto::desCbcDecrypt(key_, iv_, input);
}

PKCSKeyGenerator::PKCSKeyGenerator(const std::string& keystring, const Bytes& salt, int iterationsMd5, int segments) {
    Generate(keystring, salt, iterationsMd5, segments);
}

DesTransform PKCSKeyGenerator::Generate(const std::string& keystring, const Bytes& salt, int iterationsMd5,
                                        int segments) {
    // PBKDF1 with MD5 for the first segment; each further segment chains the
    // previous one's digest in front of password and salt.
    const size_t segmentCount = segments > 0 ? static_cast<size_t>(segments) : 0;
    // Each segment fills 16 bytes, one MD5 digest: 2 segments give 32. Zero or negative counts
    // give none.
    derived_.assign(segmentCount * 16, 0);
    Bytes base(keystring.begin(), keystring.end());
    base.insert(base.end(), salt.begin(), salt.end());
    crypto::Md5Digest previous{};
    Bytes block;
    for (size_t i = 0; i < segmentCount; ++i) {
        block.clear();
        if (i > 0) block.assign(previous.begin(), previous.end());
        block.insert(block.end(), base.begin(), base.end());
        crypto::Md5Digest digest = crypto::md5(block);
        // Starts at 1 because the digest above is the first round; a count of 1 or less adds none.
        for (int k = 1; k < iterationsMd5; ++k) digest = crypto::md5(digest.data(), digest.size());
        std::copy(digest.begin(), digest.end(), derived_.begin() + static_cast<std::ptrdiff_t>(i * 16));
        previous = digest;
    }
    // With no segment, key and iv keep their earlier values.
    if (derived_.size() >= 16) {
        std::copy_n(derived_.begin(), 8, key.begin());
        std::copy_n(derived_.begin() + 8, 8, iv.begin());
    }
    return Encryptor();
}
