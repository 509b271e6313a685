#pragma once
// Upper and lower case of UTF-8 texts for the ten languages of the game:
// ASCII, the Latin-1 accents (é, ñ, ç, ü...), Latin Extended-A (Hungarian
// ő and ű, Catalan ŀ) and Cyrillic. Other characters, and bytes that are not
// valid UTF-8, pass through unchanged.

#include <string>
#include <string_view>

namespace textcase {

// How ß upper-cases: to "SS" in running text, or kept as it is (it has no
// single capital) where the letters must stay one for one, as in keys that
// tell words apart ("Maße" and "Masse").
enum class SharpS { ToSS, Keep };
std::string toUpper(std::string_view text, SharpS sharpS = SharpS::ToSS);
std::string toLower(std::string_view text);
// The text with its first character in upper case and the rest as it is.
std::string upperFirst(std::string_view text);
char32_t upperOf(char32_t c);
char32_t lowerOf(char32_t c);
// Both lower-cased compare equal.
bool equalsIgnoreCase(std::string_view a, std::string_view b);
// Without leading and trailing white space (ASCII white space and the
// no-break space).
std::string trim(std::string_view text);
bool isBlank(std::string_view text);

}  // namespace textcase
