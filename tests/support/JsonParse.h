#pragma once
// A strict little JSON reader for tests that check what the automation
// prints (scene dumps, preference lists): it rejects anything RFC 8259 does.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

struct JsonValue {
    enum class Kind { Null, Bool, Number, String, Array, Object } kind = Kind::Null;
    bool boolean = false;
    double number = 0;
    std::string string;
    std::vector<JsonValue> array;
    std::vector<std::pair<std::string, JsonValue>> object;  // in document order

    // The member named `key` of an object, or nullptr.
    const JsonValue* get(std::string_view key) const;
    bool isObject() const { return kind == Kind::Object; }
    bool isArray() const { return kind == Kind::Array; }
};

// The value of the whole text, or nothing with the reason in `error`.
std::optional<JsonValue> parseJson(std::string_view text, std::string* error = nullptr);

}  // namespace testing_support
