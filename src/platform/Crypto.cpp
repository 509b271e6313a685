/*
 * Computes MD5 digests, enciphers and deciphers with DES-CBC, and converts bytes to and from
 * Base64 and hexadecimal text. The functions that read encoded input, desCbcDecrypt, base64Decode
 * and fromHex, check its length first and its content afterwards, and return a failure Result at
 * the first fault they meet. No mutable state is shared between calls, so they can come in any
 * order.
 */
#include "platform/Crypto.h"

#include <nettle/cbc.h>
#include <nettle/des.h>
#include <nettle/md5.h>

#include "platform/Utf8.h"

namespace platform::crypto {

Md5Digest md5(const uint8_t* data, size_t size) {
    md5_ctx ctx;
    md5_init(&ctx);
    md5_update(&ctx, size, data);
    Md5Digest out{};
    md5_digest(&ctx, out.size(), out.data());
    return out;
}

Md5Digest md5(std::string_view text) { return md5(reinterpret_cast<const uint8_t*>(text.data()), text.size()); }

namespace {
des_ctx makeDes(const DesBlock& key) {
    des_ctx ctx;
    // A weak key still gets its schedule; the question keys are derived, not
    // chosen, and the builder uses the very same schedule.
    des_set_key(&ctx, key.data());
    return ctx;
}
}  // namespace

// The output is always longer than the input: 13 bytes get three bytes of value 3 and make 16, and
// 8 bytes get a whole block of eights and also make 16. Decryption can therefore always find a
// count in the last byte.
Bytes desCbcEncrypt(const DesBlock& key, const DesBlock& iv, const uint8_t* data, size_t size) {
    // PKCS #7: always 1 to 8 bytes of padding, each holding the count.
    size_t pad = DES_BLOCK_SIZE - size % DES_BLOCK_SIZE;
    Bytes plain(data, data + size);
    plain.insert(plain.end(), pad, static_cast<uint8_t>(pad));
    Bytes out(plain.size());
    des_ctx ctx = makeDes(key);
    // Nettle overwrites the vector as it chains the blocks, so it gets a copy and the caller's iv
    // stays unchanged.
    DesBlock chain = iv;
    cbc_encrypt(&ctx, reinterpret_cast<nettle_cipher_func*>(des_encrypt), DES_BLOCK_SIZE, chain.data(),
                plain.size(), out.data(), plain.data());
    return out;
}

Result<Bytes> desCbcDecrypt(const DesBlock& key, const DesBlock& iv, const uint8_t* data, size_t size) {
    if (size == 0 || size % DES_BLOCK_SIZE != 0)
        return Result<Bytes>::failure("cipher text of " + std::to_string(size) +
                                      " bytes is not a whole number of 8-byte blocks");
    Bytes out(size);
    des_ctx ctx = makeDes(key);
    DesBlock chain = iv;
    cbc_decrypt(&ctx, reinterpret_cast<nettle_cipher_func*>(des_decrypt), DES_BLOCK_SIZE, chain.data(), size,
                out.data(), data);
    uint8_t pad = out.back();
    bool good = pad >= 1 && pad <= DES_BLOCK_SIZE;
    // The length check above leaves size at 8 or more and pad is at most 8 here, so the index
    // cannot wrap below zero. A last byte of 3 requires the last three bytes all to be 3.
    for (size_t i = 0; good && i < pad; ++i) good = out[size - 1 - i] == pad;
    if (!good) return Result<Bytes>::failure("padding does not check after deciphering (wrong key or damaged text)");
    // When the whole text was padding, such as one block of eights, the result is empty but still
    // a success.
    out.resize(size - pad);
    return out;
}

namespace {
constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

std::string describeChar(char c) {
    // Plain char may be signed; without the cast a byte such as 0xC3 could be negative and index
    // outside the digit table. A space falls below the printable range used here and is shown as
    // byte 0x20.
    auto u = static_cast<unsigned char>(c);
    if (u >= 0x21 && u < 0x7f) return std::string("'") + c + "'";
    static constexpr const char* hex = "0123456789ABCDEF";
    return std::string("byte 0x") + hex[u >> 4] + hex[u & 15];
}
}  // namespace

std::string base64Encode(const uint8_t* data, size_t size) {
    std::string out;
    // Four characters for each started group of three bytes: for 4 bytes, 6 / 3 * 4 = 8.
    out.reserve((size + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= size; i += 3) {
        uint32_t v = (uint32_t(data[i]) << 16) | (uint32_t(data[i + 1]) << 8) | data[i + 2];
        out += ALPHABET[v >> 18];
        out += ALPHABET[(v >> 12) & 63];
        out += ALPHABET[(v >> 6) & 63];
        out += ALPHABET[v & 63];
    }
    // With one byte left, say 0x4D, zero bits fill up the second character: the values are 19 and
    // 16, which gives "TQ==".
    if (size - i == 1) {
        uint32_t v = uint32_t(data[i]) << 16;
        out += ALPHABET[v >> 18];
        out += ALPHABET[(v >> 12) & 63];
        out += "==";
    } else if (size - i == 2) {
        uint32_t v = (uint32_t(data[i]) << 16) | (uint32_t(data[i + 1]) << 8);
        out += ALPHABET[v >> 18];
        out += ALPHABET[(v >> 12) & 63];
        out += ALPHABET[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

Result<Bytes> base64Decode(std::string_view text) {
    if (text.size() % 4 != 0)
        return Result<Bytes>::failure("Base64 text of " + std::to_string(text.size()) +
                                      " characters is not a multiple of 4 long");
    size_t padding = 0;
    // At most two '=' count as padding. In "A===" the loop below therefore meets the remaining one
    // at position 1 and refuses it.
    if (!text.empty() && text.back() == '=') padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
    Bytes out;
    out.reserve(text.size() / 4 * 3);
    const size_t dataEnd = text.size() - padding;
    uint32_t acc = 0;
    int bits = 0;
    for (size_t i = 0; i < dataEnd; ++i) {
        int v = base64Value(text[i]);
        if (v < 0) {
            if (text[i] == '=')
                return Result<Bytes>::failure("Base64 padding '=' at position " + std::to_string(i) +
                                              " before the end of the text");
            return Result<Bytes>::failure("Base64 text has the character " + describeChar(text[i]) +
                                          " at position " + std::to_string(i) + ", outside the Base64 alphabet");
        }
        // acc holds the bits not yet written out. For "TWE=" the values 19 and 22 make 1238 with
        // 12 bits, so 1238 >> 4 = 77 is written and 6 is kept; the value 4 then makes 388 with 10
        // bits, and 388 >> 2 = 97 is written.
        acc = (acc << 6) | uint32_t(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<uint8_t>(acc >> bits));
            acc &= (1u << bits) - 1;
        }
    }
    return out;
}

std::string toHex(const uint8_t* data, size_t size) {
    static constexpr const char* hex = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (size_t i = 0; i < size; ++i) {
        out += hex[data[i] >> 4];
        out += hex[data[i] & 15];
    }
    return out;
}

Result<Bytes> fromHex(std::string_view text) {
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    if (text.size() % 2 != 0)
        return Result<Bytes>::failure("hexadecimal text of " + std::to_string(text.size()) +
                                      " digits is not whole bytes");
    Bytes out;
    for (size_t i = 0; i < text.size(); i += 2) {
        int hi = digit(text[i]), lo = digit(text[i + 1]);
        // When both digits of a pair are bad, the first one is reported.
        if (hi < 0 || lo < 0)
            return Result<Bytes>::failure("hexadecimal text has " + describeChar(hi < 0 ? text[i] : text[i + 1]) +
                                          " at position " + std::to_string(hi < 0 ? i : i + 1));
        out.push_back(static_cast<uint8_t>(hi * 16 + lo));
    }
    return out;
}

bool isValidUtf8(std::string_view s) { return utf8::isValid(s); }

}  // namespace platform::crypto
