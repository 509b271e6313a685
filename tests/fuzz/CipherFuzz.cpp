// Base64 and DES-CBC, as the question texts are stored: any text decodes or
// is refused, never half; what decodes encodes back to the same bytes.

#include <cstdlib>

#include "FuzzSupport.h"
#include "platform/Crypto.h"
#include "quiz/StringUtil.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzz::text(data, size);
    platform::Result<platform::Bytes> bytes = platform::crypto::base64Decode(text);
    if (bytes) {
        auto again = platform::crypto::base64Decode(platform::crypto::base64Encode(bytes.value()));
        if (!again || again.value() != bytes.value()) std::abort();
    }

    platform::crypto::DesBlock key{}, iv{};
    for (size_t i = 0; i < 8 && i < size; ++i) key[i] = data[i];
    for (size_t i = 8; i < 16 && i < size; ++i) iv[i - 8] = data[i];
    auto plain = platform::crypto::desCbcDecrypt(key, iv, data, size);
    if (plain) {
        platform::Bytes back = platform::crypto::desCbcEncrypt(key, iv, plain.value());
        if (back != platform::Bytes(data, data + size)) std::abort();
    }

    try {
        std::string decoded = StringUtil::DecryptUsernamePassword(text);
        if (StringUtil::DecryptUsernamePassword(StringUtil::EncryptUsernamePassword(decoded)) != decoded) std::abort();
    } catch (const platform::CryptoError&) {
    }
    return 0;
}
