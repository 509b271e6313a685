#pragma once
// The statistics screen: fills its labels from the player's statistics of
// the current language when it opens.

#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Ui.h"

class CanvasStats : public engine::Component {
public:
    engine::Ref<engine::Text> textLanguage;
    engine::Ref<engine::Text> textGamesContinuous;
    engine::Ref<engine::Text> textGamesLevels;
    engine::Ref<engine::Text> textAnswered;
    engine::Ref<engine::Text> textRight;  // the share right, "72%"
    engine::Ref<engine::Text> textBestRun;
    engine::Ref<engine::Text> textJokers;
    // Per difficulty 1 to 5: the bar (its fill the share right) and the share.
    std::array<engine::Ref<engine::Image>, 5> barsDifficulty;
    std::array<engine::Ref<engine::Text>, 5> textsDifficulty;
    // Per topic, in the order of topics::CODES.
    std::array<engine::Ref<engine::Image>, 12> barsTopic;
    std::array<engine::Ref<engine::Text>, 12> textsTopic;

    // Shown only when another language has statistics too.
    engine::Ref<engine::GameObject> buttonPrevious;
    engine::Ref<engine::GameObject> buttonNext;

    void onEnable() override;
    // The statistics of the language before or after the one shown, among
    // those played (the current one always among them).
    void showPrevious() { step(-1); }
    void showNext() { step(1); }
    const std::string& shownLanguage() const { return lang_; }

    // "72%" of right answers among `answered`; "–" when none was answered.
    static std::string share(int64_t right, int64_t answered);
    // The language's own name ("Deutsch"); the code itself when unknown.
    static std::string languageName(const std::string& code);

private:
    void show(const std::string& lang);
    void step(int by);
    std::string lang_;
};
