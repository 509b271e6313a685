#include "flow/CanvasStats.h"

#include <cmath>

#include "i18n/Idioma.h"
#include "quiz/QuizStats.h"
#include "quiz/Topics.h"

namespace {

void setText(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (auto* label = t.get()) label->setText(s);
}

void setBar(const engine::Ref<engine::Image>& bar, int64_t right, int64_t answered) {
    if (auto* b = bar.get()) b->fillAmount = answered > 0 ? float(double(right) / double(answered)) : 0.0f;
}

}  // namespace

std::string CanvasStats::share(int64_t right, int64_t answered) {
    if (answered <= 0) return "\u2013";
    return std::to_string(std::lround(100.0 * double(right) / double(answered))) + "%";
}

std::string CanvasStats::languageName(const std::string& code) {
    static const std::pair<const char*, const char*> NAMES[] = {
        {"es", "Español"}, {"en", "English"}, {"fr", "Français"}, {"pt", "Português"}, {"it", "Italiano"},
        {"de", "Deutsch"}, {"ca", "Català"},  {"hu", "Magyar"},   {"ru", "Русский"},   {"nl", "Nederlands"},
    };
    for (const auto& [c, name] : NAMES)
        if (code == c) return name;
    return code;
}

void CanvasStats::onEnable() {
    std::string language = Idioma::getText("stats_language");
    if (size_t at = language.find("[lang]"); at != std::string::npos)
        language.replace(at, 6, languageName(Idioma::getIdioma()));
    setText(textLanguage, language);
    setText(textGamesContinuous, std::to_string(QuizStats::get(QuizStats::gamesKey(1))));
    setText(textGamesLevels, std::to_string(QuizStats::get(QuizStats::gamesKey(2))));
    const int64_t answered = QuizStats::get(QuizStats::answeredKey(0));
    setText(textAnswered, std::to_string(answered));
    setText(textRight, share(QuizStats::get(QuizStats::rightKey(0)), answered));
    setText(textBestRun, std::to_string(QuizStats::get(QuizStats::BEST_RUN)));
    setText(textJokers, std::to_string(QuizStats::get(QuizStats::jokerKey(QuizStats::Joker::FiftyFifty)) +
                                       QuizStats::get(QuizStats::jokerKey(QuizStats::Joker::NewQuestion))));
    for (int d = 1; d <= 5; ++d) {
        int64_t right = QuizStats::get(QuizStats::rightKey(d)), asked = QuizStats::get(QuizStats::answeredKey(d));
        setBar(barsDifficulty[size_t(d - 1)], right, asked);
        setText(textsDifficulty[size_t(d - 1)], share(right, asked));
    }
    for (size_t i = 0; i < topics::CODES.size(); ++i) {
        int64_t right = QuizStats::get(QuizStats::rightTopicKey(topics::CODES[i]));
        int64_t asked = QuizStats::get(QuizStats::answeredTopicKey(topics::CODES[i]));
        setBar(barsTopic[i], right, asked);
        setText(textsTopic[i], share(right, asked));
    }
}
