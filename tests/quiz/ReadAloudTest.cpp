// The game screen's read-aloud button: shown only with speech on, a finger
// can reach it on the question card, and it reads the question with the
// answers still in play.

#include "quiz/ReadAloud.h"

#include <gtest/gtest.h>

#include "engine/Audio.h"
#include "flow/CoinsHelper.h"
#include "i18n/TextToSpeechVelmor.h"
#include "quiz/CanvasGame.h"
#include "quiz/GamePref.h"
#include "support/SceneWorld.h"

using testing_support::SceneWorld;

namespace {

// Opens the real game scene with known settings and reads the expected speech off the screen, so
// no test depends on which question is drawn.
class ReadAloudTest : public ::testing::Test {
protected:
    // The settings are saved before the scene opens, so that it starts with them. The ASSERT ends
    // only this helper, not the calling test.
    void openGame(bool speech) {
        TextToSpeechVelmor::saveSound(speech);
        GamePref::saveGameMode(GamePref::TEMA_JOC_1);
        GamePref::saveNivell(1);
        CoinsHelper::saveCoins(100);
        sw.open("GameSceneGame");
        game = sw.component<CanvasGame>();
        ASSERT_NE(game, nullptr);
    }
    // Builds the question followed by all four answers as " A: text." to " D: text.", so it fits
    // only while no answer has been taken away.
    std::string expectedReading() {
        std::string out = game->textQuestion->text();
        for (int i = 0; i < 4; ++i)
            out += std::string(" ") + char('A' + i) + ": " + game->getButton(i)->getText() + ".";
        return out;
    }

    SceneWorld sw;
    CanvasGame* game = nullptr;
};

TEST_F(ReadAloudTest, HiddenWhileSpeechIsOffShownOnTheCardWhenOn) {
    openGame(false);
    EXPECT_EQ(sw.find("ButtonReadAloud"), nullptr);

    // The setting is changed with the scene already open: the button must come and go without
    // reloading it.
    TextToSpeechVelmor::saveSound(true);
    sw.seconds(0.5);  // the card has grown in
    engine::GameObject* button = sw.find("ButtonReadAloud");
    ASSERT_NE(button, nullptr);
    sw.world().layout();
    engine::Rect r = button->canvasRect();
    engine::Rect card = sw.find("PanelQuestion")->canvasRect();
    EXPECT_GE(std::min(r.w, r.h), 84) << "big enough for a finger";
    // The button must start past the middle of the card both ways; y grows upwards, so a larger y
    // is nearer the top.
    EXPECT_GT(r.x, card.x + card.w / 2);
    EXPECT_GT(r.y, card.y + card.h / 2) << "the top-right corner of the card";
    EXPECT_LE(r.x + r.w, card.x + card.w);
    EXPECT_LE(r.y + r.h, card.y + card.h);

    TextToSpeechVelmor::saveSound(false);
    sw.frames(1);
    EXPECT_EQ(sw.find("ButtonReadAloud"), nullptr);
}

TEST_F(ReadAloudTest, ATapReadsTheQuestionAndItsFourAnswers) {
    openGame(true);
    // Taken before the tap, so the speech is compared with what was on screen when the button was
    // pressed.
    std::string reading = expectedReading();
    EXPECT_EQ(ReadAloud::readingOf(*game), reading);
    ASSERT_TRUE(sw.tap("ButtonReadAloud"));
    auto spoken = engine::Audio::spoken();
    ASSERT_EQ(spoken.size(), 1u);
    EXPECT_EQ(spoken[0].text, reading);
    EXPECT_EQ(spoken[0].voice, "en-GB");
    EXPECT_GT(spoken[0].samples, 0u);
}

TEST_F(ReadAloudTest, AnswersTakenAwayByTheFiftyFiftyAreNotRead) {
    openGame(true);
    ASSERT_TRUE(sw.tap("ButtonHelp50"));
    std::string reading = ReadAloud::readingOf(*game);
    int read = 0;
    for (int i = 0; i < 4; ++i) {
        std::string part = std::string(1, char('A' + i)) + ": " + game->getButton(i)->getText() + ".";
        bool inPlay = game->getButton(i)->isInteractable();
        // Checks both directions: an answer in play must be read and a removed one must not.
        // Letters stay with their buttons, so if A and C remain they are still read as A and C.
        EXPECT_EQ(reading.find(part) != std::string::npos, inPlay) << part;
        read += inPlay;
    }
    EXPECT_EQ(read, 2);
}

}  // namespace
