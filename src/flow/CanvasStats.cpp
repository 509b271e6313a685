/*
 * Reads the QuizStats counters of one language and writes them into labels and bars. Opening
 * starts at the current language; step then moves through the list from browsable, wrapping at
 * both ends, and both end in show, which refills the whole screen. lang_ remembers the language on
 * show, the place step counts from. Labels and bars the scene leaves unset are skipped.
 */
#include "flow/CanvasStats.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/GameObject.h"
#include "i18n/Idioma.h"
#include "quiz/QuizStats.h"
#include "quiz/Topics.h"

namespace {

void setText(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (auto* label = t.get()) label->setText(s);
}

// The fill is a fraction: 3 right of 4 gives 0.75. With nothing answered the bar is empty, which
// also avoids dividing by zero.
void setBar(const engine::Ref<engine::Image>& bar, int64_t right, int64_t answered) {
    if (auto* b = bar.get()) b->fillAmount = answered > 0 ? float(double(right) / double(answered)) : 0.0f;
}

}  // namespace

// Rounds to the nearest whole percent, halves upward: 1 of 8 is 12.5 and reads "13%".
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

namespace {

// The languages to browse: those with statistics, and the current one.
std::vector<std::string> browsable() {
    std::vector<std::string> langs = QuizStats::languages();
    const std::string current = Idioma::getIdioma();
    if (std::find(langs.begin(), langs.end(), current) == langs.end()) {
        // Added even without statistics, so the list is never empty; step divides by its size.
        langs.push_back(current);
        std::sort(langs.begin(), langs.end());
    }
    return langs;
}

}  // namespace

void CanvasStats::onEnable() {
    bool several = browsable().size() > 1;
    for (auto* b : {buttonPrevious.get(), buttonNext.get()})
        if (b) b->setActive(several);
    show(Idioma::getIdioma());
}

void CanvasStats::step(int by) {
    std::vector<std::string> langs = browsable();
    auto at = std::find(langs.begin(), langs.end(), lang_);
    long i = at == langs.end() ? 0 : long(at - langs.begin());
    long n = long(langs.size());
    // The remainder of a negative number is negative in C++, hence the second + n: with 3
    // languages, -1 from index 0 gives (-1 + 3) % 3 = 2, the last one.
    show(langs[size_t(((i + by) % n + n) % n)]);
}

void CanvasStats::show(const std::string& lang) {
    lang_ = lang;
    auto get = [&](const std::string& name) { return QuizStats::get(name, lang); };
    std::string language = Idioma::getText("stats_language");
    // Only the first "[lang]" is replaced, 6 being its length; a text without it is shown
    // unchanged.
    if (size_t at = language.find("[lang]"); at != std::string::npos) language.replace(at, 6, languageName(lang));
    setText(textLanguage, language);
    setText(textGamesContinuous, std::to_string(get(QuizStats::gamesKey(1))));
    setText(textGamesLevels, std::to_string(get(QuizStats::gamesKey(2))));
    const int64_t answered = get(QuizStats::answeredKey(0));
    setText(textAnswered, std::to_string(answered));
    setText(textRight, share(get(QuizStats::rightKey(0)), answered));
    setText(textBestRun, std::to_string(get(QuizStats::BEST_RUN)));
    setText(textJokers, std::to_string(get(QuizStats::jokerKey(QuizStats::Joker::FiftyFifty)) +
                                       get(QuizStats::jokerKey(QuizStats::Joker::NewQuestion))));
    // Key 0 above holds the totals; 1 to 5 are the difficulties, stored at array index d - 1.
    for (int d = 1; d <= 5; ++d) {
        int64_t right = get(QuizStats::rightKey(d)), asked = get(QuizStats::answeredKey(d));
        setBar(barsDifficulty[size_t(d - 1)], right, asked);
        setText(textsDifficulty[size_t(d - 1)], share(right, asked));
    }
    // The topic arrays have 12 places and are indexed unchecked, so topics::CODES must not grow
    // beyond 12 without them.
    for (size_t i = 0; i < topics::CODES.size(); ++i) {
        int64_t right = get(QuizStats::rightTopicKey(topics::CODES[i]));
        int64_t asked = get(QuizStats::answeredTopicKey(topics::CODES[i]));
        setBar(barsTopic[i], right, asked);
        setText(textsTopic[i], share(right, asked));
    }
}
