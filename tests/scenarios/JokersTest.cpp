// Both jokers bought through the automation commands: 50:50 once per
// question, a new question as often as the coins last, and "no coins" when
// the wallet is empty.

#include <gtest/gtest.h>

#include <string>

#include "support/AnswerSequence.h"
#include "support/ScenarioPlayer.h"
#include "support/TempDir.h"

using testing_support::ScenarioPlayer;
using testing_support::waitAnswerSequence;

namespace {

int pressable(ScenarioPlayer& p) {
    int n = 0;
    for (int i = 0; i < 4; ++i)
        if (p.interactable(ScenarioPlayer::answerButton(i))) ++n;
    return n;
}

std::string toast(ScenarioPlayer& p) {
    auto t = p.object("TextToast");
    return t && t->get("text") ? t->get("text")->string : "";
}

TEST(JokersTest, FiftyFiftyOncePerQuestionNewQuestionsWhileTheCoinsLast) {
    testing_support::TempDir data;
    ScenarioPlayer p(data.path());
    p.run("wait 4");
    ASSERT_EQ(p.prefInt("game_coins"), 260);
    p.run("click ButtonGame1");
    p.run("wait 0.5");
    EXPECT_EQ(p.text("TextCoinsAjuda"), "20");

    p.run("click ButtonHelp50");
    EXPECT_EQ(p.prefInt("game_coins"), 240);
    EXPECT_EQ(p.text("TextCoins"), "240");
    EXPECT_EQ(pressable(p), 2);
    EXPECT_TRUE(p.interactable(ScenarioPlayer::answerButton(p.answerKey()))) << "the right answer stays";

    // A second 50:50 on the same question is refused, and free.
    p.run("click ButtonHelp50");
    EXPECT_EQ(toast(p), "Solo puedes usar este comodín una vez por pregunta");
    EXPECT_EQ(p.prefInt("game_coins"), 240);
    EXPECT_EQ(pressable(p), 2);
    p.run("wait 1.6");
    EXPECT_EQ(toast(p), "");

    // A new question brings all four answers back, and the 50:50 with them.
    p.run("click ButtonNewQuestion");
    EXPECT_EQ(p.prefInt("game_coins"), 220);
    EXPECT_EQ(pressable(p), 4);
    EXPECT_EQ(p.text("TextNivell"), "1");
    p.run("click ButtonHelp50");
    EXPECT_EQ(pressable(p), 2);
    EXPECT_EQ(p.prefInt("game_coins"), 200);

    // Spend the rest on new questions: ten of them.
    for (int i = 0; i < 10; ++i) p.run("click ButtonNewQuestion");
    EXPECT_EQ(p.prefInt("game_coins"), 0);
    EXPECT_EQ(p.text("TextCoins"), "0");
    for (const char* joker : {"ButtonHelp50", "ButtonNewQuestion"}) {
        p.run(std::string("click ") + joker);
        EXPECT_EQ(toast(p), "No tienes suficientes monedas") << joker;
        EXPECT_EQ(p.prefInt("game_coins"), 0) << joker;
        p.run("wait 1.6");
    }
    EXPECT_EQ(pressable(p), 4);

    // The question bought last is still the one answered.
    p.run("click " + ScenarioPlayer::answerButton(p.answerKey()));
    p.run(waitAnswerSequence());
    EXPECT_EQ(p.scene(), "GameSceneGame");
    EXPECT_EQ(p.text("TextNivell"), "2");
}

// Pressed while the answer is revealed, the 50:50 is ignored without a word,
// whether the wallet could pay for it or not.
TEST(JokersTest, FiftyFiftyDuringTheRevealSaysNothing) {
    for (bool broke : {false, true}) {
        SCOPED_TRACE(broke ? "no coins" : "coins enough");
        testing_support::TempDir data;
        ScenarioPlayer p(data.path());
        p.run("wait 4");
        p.run("click ButtonGame1");
        p.run("wait 0.5");
        if (broke)
            while (p.prefInt("game_coins") >= 20) p.run("click ButtonNewQuestion");
        p.run("wait 1.6");
        int coins = p.prefInt("game_coins");
        p.run("click " + ScenarioPlayer::answerButton(p.answerKey()));
        p.run("wait 0.5");
        p.run("click ButtonHelp50");
        EXPECT_EQ(toast(p), "");
        EXPECT_EQ(p.prefInt("game_coins"), coins);
        p.run("wait 3");
        EXPECT_EQ(p.text("TextNivell"), "2") << "the game goes on";
    }
}

}  // namespace
