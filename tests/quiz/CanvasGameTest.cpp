// The game screen on the shipped game scene: the question on its buttons, the
// answer sequence and its timing, what a right or wrong answer leads to in
// each mode, ending a run, the two jokers, and a screen without a question.

#include "quiz/CanvasGame.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <vector>

#include "engine/PlayerPrefs.h"
#include "flow/CoinsHelper.h"
#include "i18n/Idioma.h"
#include "quiz/DataBaseAccess.h"
#include "quiz/GamePref.h"
#include "quiz/StringUtil.h"
#include "scenes/GameArt.h"
#include "ui/ColorUtil.h"
#include "support/AnswerSequence.h"
#include "support/Fields.h"
#include "support/SceneWorld.h"

using testing_support::ANSWER_SEQUENCE_SECONDS;
using testing_support::answerKey;
using testing_support::SceneWorld;

namespace {

// Fixture for a screen with a question on it. Google Test builds a new fixture object, and with it
// a new world, for each test. A test calls play() first, since answer(), look() and available() go
// through the game pointer that play() sets. play() may run again in the same test; it reopens the
// scene and replaces the pointer.
class CanvasGameTest : public ::testing::Test {
protected:
    // A game of `mode` at question `question`; in the levels mode `level` is the level played.
    void play(int mode, int question = 1, int level = 1, int coins = 100) {
        // The mode, points, question number, level and coins are stored before the scene opens,
        // because the screen takes its starting state from them. A test that wants other values on
        // a running screen has to change them after play().
        GamePref::saveGameMode(mode);
        GamePref::savePoints(0);
        GamePref::saveNivell(question);
        GamePref::saveNivellActualNivell(level);
        CoinsHelper::saveCoins(coins);
        sw.open("GameSceneGame");
        game = sw.component<CanvasGame>();
        // An ASSERT leaves only the function it stands in, so a failure here ends play() and not
        // the test that called it.
        ASSERT_NE(game, nullptr);
        ASSERT_TRUE(game->isWaitingForAnswer());
    }

    // Positions count from 0 while the button names count from 1, so position 0 is the button
    // ButtonAnswer1. That is why the tests press "ButtonAnswer" plus key + 1.
    ButtonAnswer* answer(int pos) { return game->getButton(pos); }
    // Gives the name of the sprite the button shows now, or an empty string when the button has no
    // image component.
    std::string look(int pos) {
        auto* img = answer(pos)->gameObject().getComponent<engine::Image>();
        return img ? img->spriteName() : "";
    }
    // Presses an answer as a finger would, without running a frame.
    void press(const std::string& name) {
        engine::GameObject* o = sw.find(name);
        ASSERT_NE(o, nullptr) << name;
        // No time passes in this call, so the seconds a test runs afterwards are counted from the
        // press itself.
        ASSERT_TRUE(sw.world().tapObject(*o).pressed) << name;
    }
    // Stands at 4 on a fresh question and at 2 after a 50:50.
    int available() const { return game->getNumRespostesVisibles(); }
    // An empty result means that no toast is up, which is how tests check that a joker had nothing
    // to say. With several toasts the first one found is read.
    std::string toastText() {
        auto toasts = sw.world().findWithTag("Toast");
        if (toasts.empty()) return "";
        engine::GameObject* label = toasts.front()->find("Toast/TextToast");
        return label ? label->getComponent<engine::Text>()->text() : "";
    }
    // Gives a position sure to be wrong: key 0 gives 1, and keys 1 to 3 give 0.
    int wrongOf(int key) { return key == 0 ? 1 : 0; }

    SceneWorld sw;
    // Set only by play(). It does not follow the scene that the answer sequence loads, so after
    // that point the tests read through sw and the static functions instead.
    CanvasGame* game = nullptr;
};

TEST_F(CanvasGameTest, ShowsTheQuestionAndItsFourAnswers) {
    play(GamePref::TEMA_JOC_1);
    std::string line = DataBaseAccess::getPreguntaActual();
    std::vector<std::string> fields = testing_support::splitFields(line);
    // Seven fields: the difficulty, the question, the four answers in fields 2 to 5, and the
    // position of the right answer in field 6.
    ASSERT_EQ(fields.size(), 7u) << line;
    EXPECT_EQ(sw.text("TextQuestion"), fields[1]);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(answer(i)->getText(), fields[2 + i]);
        EXPECT_TRUE(answer(i)->isInteractable());
        EXPECT_EQ(look(i), art::SPRITE_ANSWER_NORMAL);
    }
    // Field 6 counts from 0 among the answers, so a 2 there means the text in field 4.
    EXPECT_EQ(game->correctAnswer, std::stoi(fields[6]));
    EXPECT_EQ(sw.text("TextNivell"), "1");
    EXPECT_EQ(sw.text("TextScore"), "0");
    EXPECT_FALSE(sw.find("TextPointsSumar"));
    EXPECT_FALSE(sw.find("PanelNoQuestion"));
    EXPECT_EQ(sw.world().screenSleepTimeout, -1) << "the screen stays on during a game";
}

TEST_F(CanvasGameTest, TheLevelsModeShowsTheQuestionOutOfTheLevel) {
    play(GamePref::TEMA_JOC_2, 2, 3);
    // Level 3 has three questions, so question 2 reads "2/3"; the continuous game shows the bare
    // number.
    EXPECT_EQ(sw.text("TextNivell"), "2/3");
    EXPECT_EQ(CanvasGame::nivellMax, 3);
}

TEST_F(CanvasGameTest, QuestionOneStartsTheCountOfCorrectAnswersAgain) {
    CanvasGame::saveCorrectes(5);
    play(GamePref::TEMA_JOC_1, 2);
    EXPECT_EQ(CanvasGame::getCorrectes(), 5);
    // Stored again so that the 0 expected below can only come from opening question 1, whatever
    // the first half of the test left behind.
    CanvasGame::saveCorrectes(5);
    play(GamePref::TEMA_JOC_1, 1);
    EXPECT_EQ(CanvasGame::getCorrectes(), 0);
}

TEST_F(CanvasGameTest, TheAnswerSequenceBlinksThenShowsTheResultAndMovesOnAfterThreeSeconds) {
    play(GamePref::TEMA_JOC_1);
    int key = answerKey();
    press("ButtonAnswer" + std::to_string(key + 1));
    // The flag closes the question, not the whole run: it is already set here, before any frame,
    // and the same game still goes on to question 2.
    EXPECT_TRUE(game->isGameOver);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(answer(i)->isInteractable()) << "one answer per question";
    // Sampled in the middle of each 0.3 s step, so a frame more or less does not matter.
    struct Step {
        double at;
        const char* look;
    } steps[] = {{0.15, art::SPRITE_ANSWER_NORMAL},   {0.45, art::SPRITE_ANSWER_VALIDATE},
                 {0.75, art::SPRITE_ANSWER_NORMAL},   {1.05, art::SPRITE_ANSWER_VALIDATE},
                 {1.35, art::SPRITE_ANSWER_NORMAL},   {1.65, art::SPRITE_ANSWER_CORRECT},
                 {2.9, art::SPRITE_ANSWER_CORRECT}};
    double now = 0;
    for (const Step& s : steps) {
        // seconds() takes a duration while the table holds times since the press, so only the
        // difference is run: from 0.15 to 0.45 that is 0.3 s.
        sw.seconds(s.at - now);
        now = s.at;
        EXPECT_EQ(look(key), s.look) << "at " << s.at << " s";
        EXPECT_EQ(sw.world().sceneName(), "GameSceneGame") << "at " << s.at << " s";
    }
    sw.seconds(ANSWER_SEQUENCE_SECONDS - now);  // the whole sequence after the press
    EXPECT_EQ(sw.world().sceneName(), "GameSceneGame");
    // The next question opens in the same scene, so the scene name cannot show that anything
    // happened; the stored question number going from 1 to 2 does.
    EXPECT_EQ(GamePref::getNivell(), 2);
}

TEST_F(CanvasGameTest, ARightAnswerScoresAndTheFlyingPointsLandBeforeTheNextQuestion) {
    play(GamePref::TEMA_JOC_1);
    int key = answerKey();
    // Answered while the clock still waits: the full 1000 points.
    press("ButtonAnswer" + std::to_string(key + 1));
    // The result appears 1.5 s after the press, when five steps of 0.3 s are over. At 1.55 s the
    // label exists and is still on its way to the score.
    sw.seconds(1.55);
    engine::GameObject* flying = sw.find("TextPointsSumar");
    ASSERT_NE(flying, nullptr) << "the points fly from the answer";
    EXPECT_EQ(flying->getComponent<engine::Text>()->text(), "1000");
    EXPECT_EQ(flying->getComponent<engine::Text>()->color, ColorUtil::hexToColor("41B238FF"));
    EXPECT_TRUE(answer(key)->markCorrect->activeSelf());
    EXPECT_EQ(CanvasGame::getCorrectes(), 1);
    // 1.55 + 1.3 = 2.85 s after the press, just short of the three seconds at which the next
    // question opens.
    sw.seconds(1.3);  // still before the scene changes
    EXPECT_FALSE(sw.find("TextPointsSumar")) << "the label reached the score";
    EXPECT_EQ(sw.text("TextScore"), "1000");
    EXPECT_EQ(GamePref::getPoints(), 1000);
    // Now 3.15 s after the press, so the scene has been opened again and the score text comes from
    // the new screen.
    sw.seconds(0.3);
    EXPECT_EQ(GamePref::getNivell(), 2);
    EXPECT_EQ(sw.text("TextScore"), "1000") << "the next question starts from the running score";
}

TEST_F(CanvasGameTest, AWrongAnswerShowsTheRightOneAndEndsTheContinuousGame) {
    play(GamePref::TEMA_JOC_1, 4);
    // play() stored 0 points and the screen has already started, so the 700 goes into both the
    // stored points and the running score. They have to agree for the final 700 to mean that a
    // wrong answer adds nothing and takes nothing.
    GamePref::savePoints(700);
    CanvasGame::score = 700;
    int key = answerKey(), wrong = wrongOf(key);
    press("ButtonAnswer" + std::to_string(wrong + 1));
    sw.seconds(1.6);
    EXPECT_EQ(look(wrong), art::SPRITE_ANSWER_INCORRECT);
    EXPECT_TRUE(answer(wrong)->markIncorrect->activeSelf());
    EXPECT_EQ(look(key), art::SPRITE_ANSWER_CORRECT);
    EXPECT_TRUE(answer(key)->markCorrect->activeSelf());
    engine::GameObject* flying = sw.find("TextPointsSumar");
    ASSERT_NE(flying, nullptr);
    EXPECT_EQ(flying->getComponent<engine::Text>()->text(), "0");
    EXPECT_EQ(flying->getComponent<engine::Text>()->color, ColorUtil::hexToColor("FF4545FF"));
    // 1.6 + 1.5 = 3.1 s, just past the end of the sequence.
    sw.seconds(1.5);
    EXPECT_EQ(sw.world().sceneName(), "FinishScene");
    EXPECT_EQ(GamePref::getPoints(), 700);
    EXPECT_EQ(GamePref::getNivell(), 4) << "a game that ended does not advance the question";
}

TEST_F(CanvasGameTest, FinishingPlaysTheSequenceOnTheRightAnswerForNoPoints) {
    play(GamePref::TEMA_JOC_1);
    int key = answerKey();
    ASSERT_TRUE(sw.tap("ButtonFinish"));
    // 0.4 s falls in the second step, from 0.3 to 0.6 s, where the blinking answer has its
    // validate look.
    sw.seconds(0.4);
    EXPECT_EQ(look(key), art::SPRITE_ANSWER_VALIDATE) << "the right answer blinks";
    sw.seconds(1.2);
    EXPECT_EQ(look(key), art::SPRITE_ANSWER_CORRECT);
    EXPECT_FALSE(answer(key)->markIncorrect->activeSelf());
    for (int i = 0; i < 4; ++i) {
        if (i != key) {
            EXPECT_EQ(look(i), art::SPRITE_ANSWER_NORMAL);
        }
    }
    EXPECT_EQ(sw.find("TextPointsSumar")->getComponent<engine::Text>()->text(), "0");
    // The right answer lights up although the player did not choose it, so the run must count it
    // neither as correct here nor in the total checked below.
    EXPECT_FALSE(game->esCorrecte);
    sw.seconds(1.5);
    EXPECT_EQ(sw.world().sceneName(), "FinishScene");
    EXPECT_EQ(CanvasGame::getCorrectes(), 0);
}

TEST_F(CanvasGameTest, OneRightAnswerWinsLevelOne) {
    // Starting from 1 makes the unlocking visible: winning level 1 has to raise the highest level
    // to 2.
    GamePref::setMaxLevel(1);
    play(GamePref::TEMA_JOC_2, 1, 1);
    // Level 1 has a single question, so its first right answer is also its last and leads to the
    // finish scene instead of another question.
    press("ButtonAnswer" + std::to_string(answerKey() + 1));
    sw.seconds(ANSWER_SEQUENCE_SECONDS);
    EXPECT_EQ(sw.world().sceneName(), "FinishScene");
    EXPECT_EQ(GamePref::getNivellActualNivells(), 2);
    EXPECT_EQ(GamePref::getMaxLevel(), 2);
    EXPECT_EQ(CanvasGame::getCorrectes(), 1);
}

TEST_F(CanvasGameTest, ALevelGoesOnUntilItsLastQuestion) {
    play(GamePref::TEMA_JOC_2, 2, 3);
    press("ButtonAnswer" + std::to_string(answerKey() + 1));
    sw.seconds(ANSWER_SEQUENCE_SECONDS);
    EXPECT_EQ(sw.world().sceneName(), "GameSceneGame");
    EXPECT_EQ(GamePref::getNivell(), 3);
    EXPECT_EQ(sw.text("TextNivell"), "3/3");
    // Question 2 of 3 was answered, so the level is not won yet and no further level is unlocked.
    EXPECT_EQ(GamePref::getMaxLevel(), 1);
}

TEST_F(CanvasGameTest, RunningOutOfTimeEndsTheRunLikeFinishing) {
    play(GamePref::TEMA_JOC_1);
    // Long enough for the clock to run out with nothing pressed. The answer sequence then starts
    // by itself and needs its own time before the finish scene.
    sw.seconds(201.2);
    EXPECT_TRUE(game->isGameOver);
    sw.seconds(ANSWER_SEQUENCE_SECONDS);
    EXPECT_EQ(sw.world().sceneName(), "FinishScene");
}

// Position k of the question line is the (k + 1)-th answer the player sees,
// the button named ButtonAnswer<k + 1> that shows field 2 + k of the line.
// A position outside 0 to 3 (no sound line holds one) falls on the last.
TEST_F(CanvasGameTest, ThePositionsMapToTheFourButtons) {
    play(GamePref::TEMA_JOC_1);
    std::vector<std::string> fields = testing_support::splitFields(DataBaseAccess::getPreguntaActual());
    ASSERT_EQ(fields.size(), 7u);
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        ButtonAnswer* b = game->getButton(k);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(&b->gameObject(), sw.find("ButtonAnswer" + std::to_string(k + 1)));
        EXPECT_EQ(b->getText(), fields[2 + k]);
        // Compares each button with those before it, so the four positions are known to give four
        // different buttons.
        for (int other = 0; other < k; ++other) EXPECT_NE(b, game->getButton(other));
    }
    for (int outside : {-1, 4, 7, INT_MIN, INT_MAX}) EXPECT_EQ(game->getButton(outside), game->getButton(3)) << outside;
}

// Whether the run ends by the clock or by "finish", the right answer is the
// one that lights up, wherever the shuffle put it: seeded shuffles until the
// right answer has stood at each of the four positions.
TEST_F(CanvasGameTest, OnTimeOutOrFinishTheRightAnswerIsShownWhereverItStands) {
    for (const char* ending : {"finish", "time-out"}) {
        std::set<int> seen;
        // The loop ends once all four positions were seen. The limit on the seed keeps a shuffle
        // that never reaches one of them from running forever; the size check after the loop then
        // fails.
        for (unsigned seed = 1; seen.size() < 4 && seed < 200; ++seed) {
            // Seeded before play(), because the answers are shuffled when the question is drawn,
            // while the scene opens.
            StringUtil::rnd.seed(seed);
            play(GamePref::TEMA_JOC_1);
            int key = answerKey();
            // This position was already checked for this ending, so the seed is dropped and the
            // next play() starts afresh.
            if (!seen.insert(key).second) continue;
            SCOPED_TRACE(std::string(ending) + ", right answer at position " + std::to_string(key));
            // Wrapped in std::string so that the text is compared and not the two pointers.
            if (std::string(ending) == "finish") {
                ASSERT_TRUE(sw.tap("ButtonFinish"));
                sw.seconds(1.6);
            } else {
                // The time for the clock to run out plus 1.6 s of the sequence, which is the same
                // point after the 1.5 s mark that the finish branch reaches.
                sw.seconds(201.2 + 1.6);
            }
            ASSERT_TRUE(game->isGameOver);
            for (int i = 0; i < 4; ++i) {
                EXPECT_EQ(look(i), i == key ? art::SPRITE_ANSWER_CORRECT : art::SPRITE_ANSWER_NORMAL) << i;
                EXPECT_EQ(answer(i)->markCorrect->activeSelf(), i == key) << i;
                EXPECT_FALSE(answer(i)->markIncorrect->activeSelf()) << i;
            }
            sw.seconds(1.5);
            EXPECT_EQ(sw.world().sceneName(), "FinishScene");
        }
        EXPECT_EQ(seen.size(), 4u) << ending;
    }
}

// --- jokers ---------------------------------------------------------------------------

TEST_F(CanvasGameTest, FiftyFiftyTakesTwoWrongAnswersAwayForItsPrice) {
    play(GamePref::TEMA_JOC_1, 1, 1, 100);
    EXPECT_EQ(sw.text("TextCoinsAjuda"), "20") << "the joker shows its price";
    int key = answerKey();
    ASSERT_TRUE(sw.tap("ButtonHelp50"));
    EXPECT_EQ(CoinsHelper::getCoins(), 80);
    EXPECT_EQ(sw.text("TextCoins"), "80");
    EXPECT_EQ(available(), 2);
    EXPECT_TRUE(answer(key)->isInteractable()) << "the right answer always stays";
    // Which two wrong answers go is left open; whichever are disabled must also look removed.
    for (int i = 0; i < 4; ++i) {
        if (!answer(i)->isInteractable()) {
            EXPECT_EQ(look(i), art::SPRITE_ANSWER_REMOVED);
        }
    }
    EXPECT_EQ(toastText(), "");
}

TEST_F(CanvasGameTest, ASecondFiftyFiftyOnTheSameQuestionIsRefusedForFree) {
    play(GamePref::TEMA_JOC_1, 1, 1, 100);
    ASSERT_TRUE(sw.tap("ButtonHelp50"));
    // The button can still be pressed a second time. The refusal comes from the game itself: the
    // coins stay at 100 - 20 = 80 and a toast gives the reason.
    ASSERT_TRUE(sw.tap("ButtonHelp50"));
    EXPECT_EQ(CoinsHelper::getCoins(), 80);
    EXPECT_EQ(available(), 2);
    EXPECT_EQ(toastText(), Idioma::getText("nomes_pots_utilizar_un_cop_aquest_comodi"));
    sw.seconds(1.6);
    EXPECT_EQ(toastText(), "") << "the toast goes after 1.5 s";
}

TEST_F(CanvasGameTest, WithoutEnoughCoinsBothJokersOnlySayNoCoins) {
    // 19 coins are one short of the 20 that each joker costs.
    play(GamePref::TEMA_JOC_1, 1, 1, 19);
    std::string question = sw.text("TextQuestion");
    for (const char* joker : {"ButtonHelp50", "ButtonNewQuestion"}) {
        ASSERT_TRUE(sw.tap(joker));
        EXPECT_EQ(toastText(), Idioma::getText("no_coins")) << joker;
        EXPECT_EQ(CoinsHelper::getCoins(), 19) << joker;
        EXPECT_EQ(available(), 4) << joker;
        EXPECT_EQ(sw.text("TextQuestion"), question) << joker;
        // Waits until the toast is gone, so the second joker is checked against its own toast and
        // not the one left by the first.
        sw.seconds(1.6);
    }
}

TEST_F(CanvasGameTest, ANewQuestionBringsEveryAnswerBackAndFiftyFiftyAgain) {
    // Exactly three purchases at 20 coins each: 60, 40, 20, 0.
    play(GamePref::TEMA_JOC_1, 1, 1, 60);
    ASSERT_TRUE(sw.tap("ButtonHelp50"));
    ASSERT_TRUE(sw.tap("ButtonNewQuestion"));
    EXPECT_EQ(CoinsHelper::getCoins(), 20);
    EXPECT_EQ(available(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(look(i), art::SPRITE_ANSWER_NORMAL);
    // The new question has its own shuffle, so the screen must take over the position from the new
    // line and not keep the old one.
    EXPECT_EQ(game->correctAnswer, answerKey());
    EXPECT_EQ(GamePref::getNivell(), 1) << "the same question number, the same difficulty";
    // The last 20 coins still buy a 50:50, which leaves the wallet empty.
    ASSERT_TRUE(sw.tap("ButtonHelp50"));
    EXPECT_EQ(available(), 2);
    EXPECT_EQ(CoinsHelper::getCoins(), 0);
    EXPECT_EQ(sw.text("TextCoins"), "0");
}

TEST_F(CanvasGameTest, ANewQuestionKeepsTheClockAndThePoints) {
    play(GamePref::TEMA_JOC_1, 1, 1, 100);
    GamePref::savePoints(300);
    CanvasGame::score = 300;
    // Half a second past a whole number, so a frame more or less does not change the 5 whole
    // seconds expected.
    sw.seconds(5.5);
    ASSERT_TRUE(sw.tap("ButtonNewQuestion"));
    EXPECT_EQ(game->timer->getSecondsPlayed(), 5);
    EXPECT_EQ(CanvasGame::score, 300);
}

// The question on screen came from the English bank; the language is now one
// with no bank, so the bought question cannot be drawn: its price comes back.
TEST_F(CanvasGameTest, ANewQuestionThatCannotBeDrawnGivesItsCoinsBack) {
    play(GamePref::TEMA_JOC_1, 1, 1, 100);
    // Changed only after play(), so the screen opened normally and just the next draw looks for
    // the other language's bank.
    Idioma::saveIdioma("nl");
    ASSERT_TRUE(sw.tap("ButtonNewQuestion"));
    EXPECT_EQ(CoinsHelper::getCoins(), 100);
    EXPECT_EQ(sw.text("TextCoins"), "100");
}

TEST_F(CanvasGameTest, JokersDuringTheAnswerSequenceTakeNothing) {
    play(GamePref::TEMA_JOC_1, 1, 1, 100);
    press("ButtonAnswer" + std::to_string(answerKey() + 1));
    std::string question = sw.text("TextQuestion");
    // Calls the handlers directly, past the buttons, so it is the handlers' own check of the
    // running sequence that has to refuse.
    game->buttonClickHelp50();
    game->buttonClickNewPregunta();
    EXPECT_EQ(CoinsHelper::getCoins(), 100);
    EXPECT_EQ(sw.text("TextQuestion"), question);
    EXPECT_EQ(toastText(), "") << "the 50:50 was not used: no \"only once\" then";
}

// --- leaving, and a screen without a question --------------------------------------------

TEST_F(CanvasGameTest, TheBackKeyReturnsToTheMenuAndTheScreenMayDimAgain) {
    play(GamePref::TEMA_JOC_1);
    sw.world().pressBack();
    sw.frames(2);
    EXPECT_EQ(sw.world().sceneName(), "MainScene");
    EXPECT_EQ(sw.world().screenSleepTimeout, 1);
}

// A fixture of its own, because the bank is chosen when the world is built, and because play()
// insists on a screen that waits for an answer, which does not happen without a question.
class CanvasGameWithoutBankTest : public ::testing::Test {
protected:
    SceneWorld sw{SceneWorld::Bank::None};
};

TEST_F(CanvasGameWithoutBankTest, NoQuestionShowsAMessageAndTheWayBack) {
    GamePref::saveGameMode(GamePref::TEMA_JOC_1);
    CoinsHelper::saveCoins(100);
    sw.open("GameSceneGame");
    auto* game = sw.component<CanvasGame>();
    ASSERT_NE(game, nullptr);
    EXPECT_FALSE(game->isWaitingForAnswer());
    ASSERT_NE(sw.find("PanelNoQuestion"), nullptr);
    EXPECT_EQ(sw.text("TextNoQuestion"), Idioma::getText("no_question"));
    // The four buttons are still there and can be asked for; they are only disabled.
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(game->getButton(i)->isInteractable());
    // The jokers cannot be reached under the message, and cost nothing anyway.
    game->buttonClickNewPregunta();
    EXPECT_EQ(CoinsHelper::getCoins(), 100);
    ASSERT_TRUE(sw.tap("ButtonBackToMenu"));
    sw.frames(1);
    EXPECT_EQ(sw.world().sceneName(), "MainScene");
}

}  // namespace
