#pragma once
// The twelve topics of the question banks (the `tema` of each row), in the
// order the statistics list them, with the translation tag of each name and
// the sprite of its icon.

#include <array>
#include <string>

namespace topics {

inline constexpr std::array<const char*, 12> CODES = {
    "geography", "history",    "science",  "nature",   "sport",    "arts_literature",
    "music_film", "food",      "technology", "language", "mythology_religion", "society",
};

// Whether `tema` is one of the twelve.
bool isKnown(const std::string& tema);
// "tema_geography": the tag of the topic's name in the translation table.
std::string nameTag(const std::string& tema);
// The translated name; a topic not among the twelve shows as it is stored.
std::string name(const std::string& tema);
// "topic_geography", or the sprite of an unknown topic.
std::string iconSprite(const std::string& tema);
inline constexpr const char* UNKNOWN_ICON = "topic_other";

}  // namespace topics
