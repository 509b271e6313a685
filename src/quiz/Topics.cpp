/*
 * Maps a topic code to its translated name and icon, with isKnown() deciding in both cases between
 * the table and a fallback.
 */
#include "quiz/Topics.h"

#include <algorithm>

#include "i18n/Idioma.h"
#include "quiz/StringUtil.h"

namespace topics {

bool isKnown(const std::string& tema) {
    return std::any_of(CODES.begin(), CODES.end(), [&](const char* c) { return tema == c; });
}

std::string nameTag(const std::string& tema) { return "tema_" + tema; }

std::string name(const std::string& tema) {
    // An unlisted "chess" shows as "Chess", without a translation lookup.
    if (!isKnown(tema)) return StringUtil::firtsCapital(tema);
    return Idioma::getText(nameTag(tema));
}

std::string iconSprite(const std::string& tema) { return isKnown(tema) ? "topic_" + tema : UNKNOWN_ICON; }

}  // namespace topics
