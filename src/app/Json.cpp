/*
 * Builds JSON text by appending to a single string, never going back to change what is written.
 * Values, keys and opening brackets first pass through beforeValue(), which decides on a comma
 * from a stack holding one flag per open object or array; the end calls pop that stack. The order
 * of calls is taken as given: callers pair each begin with its end and call key() before each
 * value inside an object.
 */
#include "app/Json.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/Utf8.h"

namespace app {

namespace {


}  // namespace

std::string jsonQuote(std::string_view s) {
    std::string out;
    out.reserve(s.size() + 2);
    out += '"';
    for (size_t i = 0; i < s.size();) {
        // Unsigned, because a signed char would make bytes from 0x80 up negative and send them
        // into the control-character branch below.
        unsigned char c = static_cast<unsigned char>(s[i]);
        switch (c) {
            case '"': out += "\\\""; ++i; continue;
            case '\\': out += "\\\\"; ++i; continue;
            case '\n': out += "\\n"; ++i; continue;
            case '\r': out += "\\r"; ++i; continue;
            case '\t': out += "\\t"; ++i; continue;
            case '\b': out += "\\b"; ++i; continue;
            case '\f': out += "\\f"; ++i; continue;
            default: break;
        }
        if (c < 0x20 || c == 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
            ++i;
            continue;
        }
        // A length of 0 marks a broken sequence. Just one byte is replaced, so reading resumes at
        // the very next byte and good text after it survives.
        size_t n = platform::utf8::sequenceAt(s, i);
        if (n == 0) {
            out += "\xEF\xBF\xBD";  // U+FFFD
            ++i;
            continue;
        }
        out.append(s.substr(i, n));
        i += n;
    }
    out += '"';
    return out;
}

// A value right after its key takes no comma and leaves the flags alone, since key() already went
// through here. Otherwise the first item of a scope clears its flag and later ones add a comma: 1
// then 2 in an array gives [1,2].
void JsonWriter::beforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!firstInScope_.empty()) {
        if (!firstInScope_.back()) out_ += ',';
        firstInScope_.back() = false;
    }
}

JsonWriter& JsonWriter::beginObject() {
    beforeValue();
    out_ += '{';
    // Pushed after beforeValue(), so the comma before the bracket is decided by the enclosing
    // scope, not the new one.
    firstInScope_.push_back(true);
    return *this;
}

JsonWriter& JsonWriter::endObject() {
    out_ += '}';
    if (!firstInScope_.empty()) firstInScope_.pop_back();
    return *this;
}

JsonWriter& JsonWriter::beginArray() {
    beforeValue();
    out_ += '[';
    firstInScope_.push_back(true);
    return *this;
}

JsonWriter& JsonWriter::endArray() {
    out_ += ']';
    if (!firstInScope_.empty()) firstInScope_.pop_back();
    return *this;
}

JsonWriter& JsonWriter::key(std::string_view k) {
    beforeValue();
    out_ += jsonQuote(k);
    out_ += ':';
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::value(std::string_view s) {
    beforeValue();
    out_ += jsonQuote(s);
    return *this;
}

JsonWriter& JsonWriter::value(bool b) {
    beforeValue();
    out_ += b ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::value(int64_t n) {
    beforeValue();
    out_ += std::to_string(n);
    return *this;
}

JsonWriter& JsonWriter::value(double d) {
    // null() calls beforeValue() itself, so this returns before doing so; a second call would
    // write an extra comma.
    if (!std::isfinite(d)) return null();
    beforeValue();
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, d);
    out_.append(buf, res.ptr);
    return *this;
}

JsonWriter& JsonWriter::value(float f) {
    if (!std::isfinite(f)) return null();
    beforeValue();
    char buf[32];
    // The float overload matters: widened to double, 0.1f would print as 0.10000000149011612.
    // to_chars writes no terminating zero, hence the append up to res.ptr.
    auto res = std::to_chars(buf, buf + sizeof buf, f);
    out_.append(buf, res.ptr);
    return *this;
}

JsonWriter& JsonWriter::null() {
    beforeValue();
    out_ += "null";
    return *this;
}

}  // namespace app
