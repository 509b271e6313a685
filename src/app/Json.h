#pragma once
// A small JSON writer for the automation's answers (scene dumps, preference
// lists). Strings are escaped as JSON requires and always come out as valid
// UTF-8: a broken byte sequence in a text becomes U+FFFD.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace app {

class JsonWriter {
public:
    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();
    JsonWriter& key(std::string_view k);
    JsonWriter& value(std::string_view s);
    JsonWriter& value(const char* s) { return value(std::string_view(s)); }
    JsonWriter& value(const std::string& s) { return value(std::string_view(s)); }
    JsonWriter& value(bool b);
    JsonWriter& value(int64_t n);
    JsonWriter& value(int n) { return value(int64_t(n)); }
    // Shortest form that reads back the same; NaN and infinities become null.
    JsonWriter& value(double d);
    JsonWriter& value(float f);  // shortest form of the float itself (0.1f is 0.1)
    JsonWriter& null();

    const std::string& str() const { return out_; }

private:
    void beforeValue();
    std::string out_;
    std::vector<bool> firstInScope_;
    bool afterKey_ = false;
};

// `s` as a quoted JSON string.
std::string jsonQuote(std::string_view s);

}  // namespace app
