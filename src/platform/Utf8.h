#pragma once
// UTF-8, strictly: a sequence is well formed only in its shortest form, and
// never encodes a surrogate or a value past U+10FFFF. The one codec that the
// case rules, the JSON writer and the question-text check share.

#include <cstddef>
#include <string>
#include <string_view>

namespace platform::utf8 {

// The length (1 to 4) of the well-formed sequence that starts at s[i], or 0
// when the bytes there are broken; `codePoint`, when given, receives the
// value of a well-formed one.
size_t sequenceAt(std::string_view s, size_t i, char32_t* codePoint = nullptr);

// True when every byte belongs to a well-formed sequence.
bool isValid(std::string_view s);

// Appends the encoding of a code point (one up to U+10FFFF).
void append(char32_t c, std::string& out);

}  // namespace platform::utf8
