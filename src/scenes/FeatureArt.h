#pragma once
// The pictures of the topics, the statistics, the stakes and the question
// report, drawn in code like the rest of the art: white glyphs that scene
// code tints.

#include <string>

#include "engine/Resources.h"

namespace art {

inline constexpr const char* SPRITE_ICON_REPORT = "icon_report";  // an exclamation mark in a speech bubble
inline constexpr const char* SPRITE_ICON_STATS = "icon_stats";    // a pie chart
inline constexpr const char* SPRITE_ICON_CLOCK = "icon_clock";    // a stopwatch

// One glyph per topic ("topic_<code>", see quiz/Topics.h) and one for a
// topic the game does not know.
engine::SpriteRef makeTopicIcon(const std::string& name, const std::string& topic, int size = 96);

// Registers the pictures above; again is harmless.
void registerFeatureArt(engine::Resources& resources);

}  // namespace art
