/*
 * Parses JSON text by recursive descent into a tree of JsonValue. parseJson runs a Reader over the
 * whole text; value looks at one character and hands over to the method for that kind, and object
 * and array call value again for their contents. All of them share the position i_, which moves
 * forward only, and return false on the first problem. The caller gets either the complete tree or
 * the reason for the failure, never a partial tree.
 */
#include "support/JsonParse.h"

#include <cstdlib>

namespace testing_support {

// A linear search in document order, so the first of several equal keys wins. Other kinds have an
// empty member list and give nullptr. The pointer refers into this value and lasts only as long as
// the list is unchanged.
const JsonValue* JsonValue::get(std::string_view key) const {
    for (auto& [k, v] : object)
        if (k == key) return &v;
    return nullptr;
}

namespace {

class Reader {
public:
    explicit Reader(std::string_view t) : t_(t) {}
    std::string error;

    bool document(JsonValue& out) {
        space();
        if (!value(out, 0)) return false;
        space();
        // One value must fill the text: "1 2" parses the 1 and fails here at offset 2.
        if (i_ != t_.size()) return fail("text after the value");
        return true;
    }

private:
    bool fail(const std::string& why) {
        // Only the first reason is kept, since it is the most exact one. When hex4 fails inside a
        // surrogate pair, the caller's "bad surrogate pair" does not replace it.
        if (error.empty()) error = why + " at offset " + std::to_string(i_);
        return false;
    }
    void space() {
        while (i_ < t_.size() && (t_[i_] == ' ' || t_[i_] == '\t' || t_[i_] == '\n' || t_[i_] == '\r')) ++i_;
    }
    bool literal(std::string_view word) {
        // substr stops at the end of the text, so a cut-off "tru" compares unequal without reading
        // past it.
        if (t_.substr(i_, word.size()) != word) return fail("bad literal");
        i_ += word.size();
        return true;
    }
    bool value(JsonValue& out, int depth) {
        // The outermost value has depth 0 and each container adds one. The limit bounds the
        // recursion, so deep nesting ends in an error and not in a stack overflow.
        if (depth > 200) return fail("nested too deep");
        if (i_ >= t_.size()) return fail("value missing");
        char c = t_[i_];
        if (c == '{') return object(out, depth);
        if (c == '[') return array(out, depth);
        if (c == '"') {
            out.kind = JsonValue::Kind::String;
            return string(out.string);
        }
        if (c == 't') {
            out.kind = JsonValue::Kind::Bool;
            out.boolean = true;
            return literal("true");
        }
        if (c == 'f') {
            out.kind = JsonValue::Kind::Bool;
            // boolean keeps its default of false, which holds because each caller passes a new
            // JsonValue.
            return literal("false");
        }
        if (c == 'n') {
            out.kind = JsonValue::Kind::Null;
            return literal("null");
        }
        // Any other character ends up here too, and number reports it as "value expected".
        return number(out);
    }
    bool object(JsonValue& out, int depth) {
        out.kind = JsonValue::Kind::Object;
        ++i_;
        space();
        if (i_ < t_.size() && t_[i_] == '}') {
            ++i_;
            return true;
        }
        for (;;) {
            space();
            std::string key;
            // After a comma a name is required, so the trailing comma in {"a":1,} fails here. In
            // an array, [1,] fails in number, because ']' starts no value.
            if (i_ >= t_.size() || t_[i_] != '"') return fail("member name expected");
            if (!string(key)) return false;
            space();
            if (i_ >= t_.size() || t_[i_] != ':') return fail("':' expected");
            ++i_;
            space();
            JsonValue v;
            if (!value(v, depth + 1)) return false;
            out.object.emplace_back(std::move(key), std::move(v));
            space();
            if (i_ < t_.size() && t_[i_] == ',') {
                ++i_;
                continue;
            }
            if (i_ < t_.size() && t_[i_] == '}') {
                ++i_;
                return true;
            }
            return fail("',' or '}' expected");
        }
    }
    bool array(JsonValue& out, int depth) {
        out.kind = JsonValue::Kind::Array;
        ++i_;
        space();
        if (i_ < t_.size() && t_[i_] == ']') {
            ++i_;
            return true;
        }
        for (;;) {
            space();
            JsonValue v;
            if (!value(v, depth + 1)) return false;
            out.array.push_back(std::move(v));
            space();
            if (i_ < t_.size() && t_[i_] == ',') {
                ++i_;
                continue;
            }
            if (i_ < t_.size() && t_[i_] == ']') {
                ++i_;
                return true;
            }
            return fail("',' or ']' expected");
        }
    }
    static void appendUtf8(std::string& s, unsigned cp) {
        if (cp < 0x80) {
            s += char(cp);
        } else if (cp < 0x800) {
            // The lead byte holds the top bits and each following byte six more: U+00E9 becomes C3
            // A9.
            s += char(0xC0 | cp >> 6);
            s += char(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            s += char(0xE0 | cp >> 12);
            s += char(0x80 | (cp >> 6 & 0x3F));
            s += char(0x80 | (cp & 0x3F));
        } else {
            s += char(0xF0 | cp >> 18);
            s += char(0x80 | (cp >> 12 & 0x3F));
            s += char(0x80 | (cp >> 6 & 0x3F));
            s += char(0x80 | (cp & 0x3F));
        }
    }
    bool hex4(unsigned& out) {
        // Checked once up front, so the loop can read four characters without testing for the end.
        if (i_ + 4 > t_.size()) return fail("short \\u escape");
        out = 0;
        for (int k = 0; k < 4; ++k) {
            char c = t_[i_++];
            out <<= 4;
            if (c >= '0' && c <= '9') out |= unsigned(c - '0');
            else if (c >= 'a' && c <= 'f') out |= unsigned(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') out |= unsigned(c - 'A' + 10);
            else return fail("bad \\u escape");
        }
        return true;
    }
    // Expects i_ on the opening quote and leaves it just past the closing one. Used for both
    // member names and values.
    bool string(std::string& out) {
        ++i_;  // the opening quote
        while (i_ < t_.size()) {
            // Unsigned, so that UTF-8 bytes from 0x80 up do not look negative and fail the control
            // character test. They are copied unchanged.
            unsigned char c = static_cast<unsigned char>(t_[i_]);
            if (c == '"') {
                ++i_;
                return true;
            }
            if (c < 0x20) return fail("raw control character in a string");
            if (c != '\\') {
                out += char(c);
                ++i_;
                continue;
            }
            // A backslash as the last character leaves the loop and counts as an unterminated
            // string.
            if (++i_ >= t_.size()) break;
            char e = t_[i_++];
            switch (e) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': {
                    unsigned cp = 0;
                    if (!hex4(cp)) return false;
                    // Code points above U+FFFF come as two escapes, a high half followed directly
                    // by a low half.
                    if (cp >= 0xD800 && cp <= 0xDBFF) {
                        unsigned low = 0;
                        if (t_.substr(i_, 2) != "\\u") return fail("lone surrogate");
                        i_ += 2;
                        if (!hex4(low) || low < 0xDC00 || low > 0xDFFF) return fail("bad surrogate pair");
                        // For D83D and DE00: 0x3D shifted by 10 is 0xF400, plus 0x200 and 0x10000
                        // gives U+1F600.
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                        return fail("lone surrogate");
                    }
                    appendUtf8(out, cp);
                    break;
                }
                default: return fail("bad escape");
            }
        }
        return fail("unterminated string");
    }
    bool number(JsonValue& out) {
        size_t start = i_;
        auto digits = [&] {
            size_t n = 0;
            while (i_ < t_.size() && t_[i_] >= '0' && t_[i_] <= '9') ++i_, ++n;
            return n;
        };
        if (i_ < t_.size() && t_[i_] == '-') ++i_;
        // A leading zero stands alone: "01" yields 0 and leaves the 1, which the caller then
        // rejects.
        if (i_ < t_.size() && t_[i_] == '0')
            ++i_;
        else if (digits() == 0)
            return fail("value expected");
        if (i_ < t_.size() && t_[i_] == '.') {
            ++i_;
            if (digits() == 0) return fail("digits expected after '.'");
        }
        if (i_ < t_.size() && (t_[i_] == 'e' || t_[i_] == 'E')) {
            ++i_;
            if (i_ < t_.size() && (t_[i_] == '+' || t_[i_] == '-')) ++i_;
            if (digits() == 0) return fail("digits expected in the exponent");
        }
        out.kind = JsonValue::Kind::Number;
        // strtod needs a terminated string, which a string_view does not promise, hence the copy.
        out.number = std::strtod(std::string(t_.substr(start, i_ - start)).c_str(), nullptr);
        return true;
    }

    std::string_view t_;
    size_t i_ = 0;
};

}  // namespace

std::optional<JsonValue> parseJson(std::string_view text, std::string* error) {
    Reader r(text);
    JsonValue v;
    if (!r.document(v)) {
        // error is written only on failure and keeps its old content on success.
        if (error) *error = r.error;
        return std::nullopt;
    }
    return v;
}

}  // namespace testing_support
