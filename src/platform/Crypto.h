#pragma once
// Thin wrappers of Nettle: MD5, DES-CBC with PKCS #7 padding and standard
// Base64 (RFC 4648). Bad input never yields a partial result: it comes back
// as an error that says what is wrong.

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

using Bytes = std::vector<uint8_t>;

// A value or the reason there is none.
template <class T>
class Result {
public:
    Result(T value) : v_(std::move(value)) {}
    static Result failure(std::string message) { return Result(Failure{std::move(message)}); }

    bool ok() const { return v_.index() == 0; }
    explicit operator bool() const { return ok(); }
    const T& value() const& { return std::get<0>(v_); }
    T&& value() && { return std::get<0>(std::move(v_)); }
    const std::string& error() const {
        static const std::string none;
        return ok() ? none : std::get<1>(v_).message;
    }

private:
    struct Failure {
        std::string message;
    };
    explicit Result(Failure f) : v_(std::move(f)) {}
    std::variant<T, Failure> v_;
};

// Raised by the operations whose callers expect an error to propagate (the
// question-text decoding); everything else returns a Result.
class CryptoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace crypto {

using Md5Digest = std::array<uint8_t, 16>;
using DesBlock = std::array<uint8_t, 8>;

Md5Digest md5(const uint8_t* data, size_t size);
inline Md5Digest md5(const Bytes& b) { return md5(b.data(), b.size()); }
Md5Digest md5(std::string_view text);

// DES in CBC mode, PKCS #7 padding. Decryption checks the length (whole
// 8-byte blocks, at least one) and the padding.
Bytes desCbcEncrypt(const DesBlock& key, const DesBlock& iv, const uint8_t* data, size_t size);
inline Bytes desCbcEncrypt(const DesBlock& key, const DesBlock& iv, const Bytes& b) {
    return desCbcEncrypt(key, iv, b.data(), b.size());
}
Result<Bytes> desCbcDecrypt(const DesBlock& key, const DesBlock& iv, const uint8_t* data, size_t size);
inline Result<Bytes> desCbcDecrypt(const DesBlock& key, const DesBlock& iv, const Bytes& b) {
    return desCbcDecrypt(key, iv, b.data(), b.size());
}

// Standard Base64 with "=" padding. Decoding refuses characters outside the
// alphabet (white space included), a length that is not a multiple of four
// and misplaced or missing padding.
std::string base64Encode(const uint8_t* data, size_t size);
inline std::string base64Encode(const Bytes& b) { return base64Encode(b.data(), b.size()); }
Result<Bytes> base64Decode(std::string_view text);

// Two hexadecimal digits a byte; case-insensitive on reading.
std::string toHex(const uint8_t* data, size_t size);
Result<Bytes> fromHex(std::string_view text);

// True when the bytes are well-formed UTF-8.
bool isValidUtf8(std::string_view text);

}  // namespace crypto
}  // namespace platform
