// The game's additions played through the automation commands: the stakes
// on screen and the time running out, keys answering, a reported question
// listed by trivia-bank, and the statistics across a restart.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <fstream>
#include <sstream>
#include <string>

#include "device/Util.h"
#include "engine/PlayerPrefs.h"
#include "i18n/Idioma.h"
#include "support/Fields.h"
#include "support/ScenarioPlayer.h"
#include "support/Subprocess.h"
#include "support/TempDir.h"

using testing_support::ScenarioPlayer;

namespace {

class GameFeaturesTest : public ::testing::Test {
protected:
    testing_support::TempDir data;

    // The menu after the first-run coins and the daily gift.
    static void toMenu(ScenarioPlayer& p) {
        p.run("wait 4");
        ASSERT_EQ(p.scene(), "MainScene");
    }
    static std::string color(ScenarioPlayer& p, const std::string& name) {
        auto o = p.object(name);
        const auto* c = o ? o->get("color") : nullptr;
        return c ? c->string : "";
    }
    static double fill(ScenarioPlayer& p, const std::string& name) {
        auto o = p.object(name);
        const auto* f = o ? o->get("fill") : nullptr;
        return f ? f->number : -1;
    }
    std::string file(const std::string& name) const {
        std::ifstream in(data.path() + "/" + name);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(GameFeaturesTest, TheStakesShrinkWithTheClockAndTurnRedAtTheEnd) {
    ScenarioPlayer p(data.path());
    toMenu(p);
    p.run("click ButtonGame1");
    // The clock waits its first second: a right answer earns all 1000.
    p.run("wait 0.5");
    EXPECT_EQ(p.text("TextStakes"), "1000");
    EXPECT_DOUBLE_EQ(fill(p, "BarStakes"), 1.0);
    const std::string gold = color(p, "TextStakes");
    // Ten seconds in, ten counted: 5 points a second gone.
    p.run("wait 10");
    EXPECT_EQ(p.text("TextStakes"), "950");
    EXPECT_NEAR(fill(p, "BarStakes"), 0.95, 1e-6);
    EXPECT_EQ(color(p, "TextStakes"), gold);
    // In the last tenth of the clock, red; 190 seconds counted (the 190th
    // ticks at 190 s after the start, read half a second later) reach the
    // floor of 50.
    p.run("wait 170");
    EXPECT_EQ(p.text("TextStakes"), "100");
    EXPECT_EQ(color(p, "TextStakes"), gold) << "20 seconds left: not yet the last tenth";
    p.run("wait 10");
    EXPECT_EQ(p.text("TextStakes"), "50");
    EXPECT_NEAR(fill(p, "BarStakes"), 0.05, 1e-6);
    EXPECT_EQ(color(p, "TextStakes"), "#FF4545FF");
    EXPECT_EQ(color(p, "BarStakes"), "#FF4545FF");
    EXPECT_FALSE(p.object("TextTimeUp"));

    // The clock runs out: the game ends and the end screen says why.
    p.run("wait 15");
    ASSERT_EQ(p.scene(), "FinishScene");
    EXPECT_EQ(p.text("TextTimeUp"), "¡Se acabó el tiempo!");
    // A game ended by a wrong answer says nothing of the time.
    p.run("click ButtonNext");
    p.run("wait 1.5");
    p.run("click " + ScenarioPlayer::answerButton(p.wrongAnswer()));
    p.run("wait 3.2");
    ASSERT_EQ(p.scene(), "FinishScene");
    EXPECT_FALSE(p.object("TextTimeUp"));
}

TEST_F(GameFeaturesTest, TheStakesCanBeHidden) {
    ScenarioPlayer p(data.path());
    toMenu(p);
    engine::PlayerPrefs::SetInt("show_stakes", 0);
    p.run("click ButtonGame1");
    p.run("wait 0.5");
    EXPECT_FALSE(p.object("TextStakes"));
    EXPECT_FALSE(p.object("BarStakes"));
}

TEST_F(GameFeaturesTest, KeysAnswerBuyJokersAndMoveOn) {
    ScenarioPlayer p(data.path());
    toMenu(p);
    p.run("click ButtonGame1");
    p.run("wait 1.5");
    EXPECT_FALSE(p.object("KeyHint")) << "no key hints before a key was pressed";

    // H: the 50:50 takes two wrong answers away and 20 coins.
    int coins = p.prefInt("game_coins");
    p.run("key H");
    EXPECT_EQ(p.prefInt("game_coins"), coins - 20);
    int pressable = 0;
    for (int i = 0; i < 4; ++i) pressable += p.interactable(ScenarioPlayer::answerButton(i)) ? 1 : 0;
    EXPECT_EQ(pressable, 2);
    EXPECT_TRUE(p.object("KeyHint")) << "the hints show once a key was used";
    // N: another question for 20 more.
    const std::string before = p.text("TextQuestion");
    p.run("key n");
    EXPECT_EQ(p.prefInt("game_coins"), coins - 40);
    EXPECT_NE(p.text("TextQuestion"), before);

    // The right answer by its letter, then by its number.
    const char* letters = "ABCD";
    p.run(std::string("key ") + letters[p.answerKey()]);
    p.run("wait 3.2");
    EXPECT_EQ(p.prefInt("sabio_correctes"), 1);
    EXPECT_EQ(p.text("TextNivell"), "2");
    p.run("key " + std::to_string(p.answerKey() + 1));
    p.run("wait 3.2");
    EXPECT_EQ(p.prefInt("sabio_correctes"), 2);
    // A wrong one ends the game; Enter plays the next; Escape goes back.
    p.run("key " + std::to_string(p.wrongAnswer() + 1));
    p.run("wait 3.2");
    ASSERT_EQ(p.scene(), "FinishScene");
    p.run("key Enter");
    p.run("wait 0.5");
    EXPECT_EQ(p.scene(), "GameSceneGame");
    EXPECT_EQ(p.text("TextNivell"), "1");
    p.run("key Escape");
    p.run("wait 0.5");
    EXPECT_EQ(p.scene(), "MainScene");

    // Enter is a dialog's OK.
    p.run("click ButtonMenu");
    p.run("wait 0.5");
    p.run("click ButtonAbout");
    p.run("wait 0.5");
    ASSERT_TRUE(p.object("ButtonOK"));
    p.run("key Enter");
    p.run("wait 0.5");
    EXPECT_FALSE(p.object("ButtonOK"));
    // With no dialog, Enter on the menu plays the continuous game.
    p.run("key Enter");
    p.run("wait 0.5");
    EXPECT_EQ(p.scene(), "GameSceneGame");

    // Keys that are not the game's, or have nothing to press here.
    EXPECT_EQ(p.answer("key Z").rfind("error: key: \"Z\" is not a key of the game", 0), 0u) << "named as the other commands' errors are";
    EXPECT_EQ(p.answer("key").rfind("error: ", 0), 0u);
    p.run("key Escape");
    p.run("wait 0.5");
    ASSERT_EQ(p.scene(), "MainScene");
    EXPECT_EQ(p.answer("key 1").rfind("error: key 1: ", 0), 0u);
}

TEST_F(GameFeaturesTest, AReportedQuestionIsKeptMailedAndListedBesideItsRow) {
    ScenarioPlayer p(data.path());
    toMenu(p);
    p.run("click ButtonGame1");
    p.run("wait 1.5");
    EXPECT_FALSE(p.object("ButtonReport")) << "nothing to report before the answer is revealed";
    const std::string question = p.text("TextQuestion");
    const int wrong = p.wrongAnswer();
    const std::string given = testing_support::splitFields(p.prefString("QUESTION_ACTUAL"))[size_t(2 + wrong)];
    p.run("click " + ScenarioPlayer::answerButton(wrong));
    p.run("wait 1.6");
    ASSERT_TRUE(p.object("ButtonReport")) << "the answer is revealed";
    p.run("wait 1.6");
    ASSERT_EQ(p.scene(), "FinishScene");
    // From the end screen, for the question that ended the game.
    p.run("click ButtonReport");
    EXPECT_NE(p.text("TextToast").find("Gracias"), std::string::npos);
    ASSERT_FALSE(p.world().openedURLs().empty());
    const std::string mail = p.world().openedURLs().back();
    EXPECT_EQ(mail.rfind("mailto:", 0), 0u);
    EXPECT_NE(mail.find("subject=Game%20bugs"), std::string::npos);
    EXPECT_NE(mail.find("%0D%0Aes%0D%0A"), std::string::npos) << "the language, as in every support mail";
    EXPECT_NE(mail.find(Util::MyEscapeURL(question)), std::string::npos) << "the question, escaped: " << mail;
    EXPECT_NE(mail.find(Util::MyEscapeURL("Answer given: " + given)), std::string::npos) << mail;

    const std::string kept = file("reported_questions.jsonl");
    EXPECT_NE(kept.find("\"question\":\"" + question + "\""), std::string::npos) << kept;
    EXPECT_NE(kept.find("\"lang\":\"es\""), std::string::npos);
    EXPECT_NE(kept.find("\"given\":\"" + given + "\""), std::string::npos);
    EXPECT_NE(kept.find("\"bank\":\"DELETE_DBB_24\""), std::string::npos);

    // The maker lists it beside its row of the source.
    const std::string source = std::string(TRIVIA_SOURCE_DIR) + "/content/questions/es.tsv";
    auto listed = testing_support::runProcess(
        {TRIVIA_BANK_BINARY, "reports", data.path() + "/reported_questions.jsonl", source});
    EXPECT_EQ(listed.exitCode, 0) << listed.err;
    std::ifstream tsv(source);
    int lineNo = 0, expected = 0;
    for (std::string line; std::getline(tsv, line);) {
        ++lineNo;
        if (line.find("\t" + question + "\t") != std::string::npos) expected = lineNo;
    }
    ASSERT_GT(expected, 0);
    EXPECT_NE(listed.out.find("es.tsv:" + std::to_string(expected) + ": " + question), std::string::npos)
        << listed.out;
    EXPECT_NE(listed.out.find("given: " + given), std::string::npos) << listed.out;
}

TEST_F(GameFeaturesTest, TheQuestionCardShowsItsTopic) {
    ScenarioPlayer p(data.path());
    toMenu(p);
    p.run("click ButtonGame1");
    p.run("wait 1");
    const std::string tema = p.prefString("QUESTION_ACTUAL_TEMA");
    ASSERT_FALSE(tema.empty());
    std::string topic = p.text("TextTopic");
    EXPECT_FALSE(topic.empty());
    EXPECT_EQ(topic.find("tema_"), std::string::npos) << "every bank topic has a name: " << topic;
    auto icon = p.object("ImageTopic");
    ASSERT_TRUE(icon);
    ASSERT_TRUE(icon->get("sprite"));
    EXPECT_EQ(icon->get("sprite")->string, "topic_" + tema);
}

TEST_F(GameFeaturesTest, StatisticsAfterThreeGamesSurviveARestart) {
    // Per difficulty: answered, right (as the player saw them).
    std::map<int, std::pair<int, int>> byDifficulty;
    auto answer = [&](ScenarioPlayer& p, bool right) {
        int d = std::stoi(testing_support::splitFields(p.prefString("QUESTION_ACTUAL"))[0]);
        ++byDifficulty[d].first;
        if (right) ++byDifficulty[d].second;
        p.run("click " + ScenarioPlayer::answerButton(right ? p.answerKey() : p.wrongAnswer()));
        p.run("wait 3.2");
    };
    {
        ScenarioPlayer p(data.path());
        toMenu(p);
        // Game 1, continuous: two right, a joker, then a wrong one.
        p.run("click ButtonGame1");
        p.run("wait 1.5");
        answer(p, true);
        answer(p, true);
        p.run("click ButtonHelp50");
        answer(p, false);
        ASSERT_EQ(p.scene(), "FinishScene");
        // Game 2, continuous: wrong at once.
        p.run("click ButtonNext");
        p.run("wait 1.5");
        answer(p, false);
        ASSERT_EQ(p.scene(), "FinishScene");
        // Game 3, level 1 of the levels mode: won by one right answer.
        p.run("back");
        p.run("wait 1");
        p.run("click ButtonGame2");
        p.run("wait 1");
        p.run("click ButtonLevel1");
        p.run("wait 1.5");
        answer(p, true);
        ASSERT_EQ(p.scene(), "FinishScene");
    }
    ScenarioPlayer p(data.path());
    p.run("wait 1");
    p.run("click ButtonStats");
    p.run("wait 0.5");
    ASSERT_EQ(p.scene(), "StatsScene");
    EXPECT_EQ(p.text("TextLanguage"), "Idioma: Español");
    EXPECT_EQ(p.text("TextGamesContinuous"), "2");
    EXPECT_EQ(p.text("TextGamesLevels"), "1");
    EXPECT_EQ(p.text("TextAnswered"), "5");
    EXPECT_EQ(p.text("TextRight"), "60%");
    EXPECT_EQ(p.text("TextBestRun"), "2");
    EXPECT_EQ(p.text("TextJokers"), "1");
    for (int d = 1; d <= 5; ++d) {
        auto [asked, right] = byDifficulty[d];
        std::string expected = asked == 0 ? "\u2013" : std::to_string(int(std::lround(100.0 * right / asked))) + "%";
        EXPECT_EQ(p.text("TextDifficulty" + std::to_string(d)), expected) << "difficulty " << d;
    }
    int topicsAnswered = 0;
    auto dump = p.dump();
    for (const auto& o : dump.get("objects")->array)
        if (o.get("name")->string.rfind("TextTopic_", 0) == 0 && o.get("text")->string != "\u2013") ++topicsAnswered;
    EXPECT_GE(topicsAnswered, 1);
    p.run("back");
    p.run("wait 0.5");
    EXPECT_EQ(p.scene(), "MainScene");
}

}  // namespace

namespace {

// Thirty games across a restart, each ended at once: thirty first questions,
// all different. (Drawn by the statement alone from the hundred-odd easy
// questions, thirty would repeat one nineteen times in twenty.)
TEST_F(GameFeaturesTest, FirstQuestionsStayFreshAcrossGamesAndARestart) {
    std::set<std::string> firsts;
    int games = 0;
    for (int run = 0; run < 2; ++run) {
        ScenarioPlayer p(data.path());
        toMenu(p);
        p.run("click ButtonGame1");
        for (int game = 0; game < 15; ++game, ++games) {
            p.run("wait 1.5");
            ASSERT_EQ(p.scene(), "GameSceneGame");
            EXPECT_TRUE(firsts.insert(p.text("TextQuestion")).second) << "game " << games << ": " << p.text("TextQuestion");
            p.run("click " + ScenarioPlayer::answerButton(p.wrongAnswer()));
            p.run("wait 3.2");
            ASSERT_EQ(p.scene(), "FinishScene");
            p.run("click ButtonNext");
        }
    }
    EXPECT_EQ(firsts.size(), 30u);
}

}  // namespace

namespace {

TEST_F(GameFeaturesTest, EachLanguageKeepsItsOwnStatistics) {
    ScenarioPlayer p(data.path());
    toMenu(p);
    auto oneWrongGame = [&] {
        p.run("click ButtonGame1");
        p.run("wait 1.5");
        p.run("click " + ScenarioPlayer::answerButton(p.wrongAnswer()));
        p.run("wait 3.2");
        ASSERT_EQ(p.scene(), "FinishScene");
        p.run("back");
        p.run("wait 0.5");
    };
    oneWrongGame();
    oneWrongGame();
    // The player changes the language, as the language chooser does.
    Idioma::saveIdioma("en");
    oneWrongGame();
    p.run("click ButtonStats");
    p.run("wait 0.5");
    EXPECT_EQ(p.text("TextLanguage"), "Language: English");
    EXPECT_EQ(p.text("TextGamesContinuous"), "1");
    p.run("click ButtonLanguageNext");
    EXPECT_EQ(p.text("TextLanguage"), "Language: Español");
    EXPECT_EQ(p.text("TextGamesContinuous"), "2");
    p.run("click ButtonLanguageNext");
    EXPECT_EQ(p.text("TextLanguage"), "Language: English");
    p.run("click ButtonLanguagePrevious");
    EXPECT_EQ(p.text("TextGamesContinuous"), "2");
}

TEST_F(GameFeaturesTest, OneLanguagePlayedShowsNoArrows) {
    ScenarioPlayer p(data.path());
    toMenu(p);
    p.run("click ButtonStats");
    p.run("wait 0.5");
    EXPECT_FALSE(p.object("ButtonLanguageNext"));
    EXPECT_EQ(p.text("TextAnswered"), "0");
    EXPECT_EQ(p.text("TextRight"), "\u2013");
}

}  // namespace

namespace {

// The player turns the game's own options off and on from the menu's
// drop-down; each switch shows the option's state and the game follows it,
// across a restart too.
TEST(MenuOptionsTest, TheDropDownSwitchesTurnFreshQuestionsAndTheStakesOffAndOn) {
    testing_support::TempDir data;
    struct Case {
        const char* button;
        const char* key;
    };
    const Case cases[] = {{"ButtonFreshQuestions", "fresh_questions"}, {"ButtonStakes", "show_stakes"}};
    {
        ScenarioPlayer p(data.path());
        p.run("wait 4");
        p.run("click ButtonMenu");
        p.run("wait 1");
        for (const Case& c : cases) {
            SCOPED_TRACE(c.button);
            EXPECT_EQ(p.prefInt(c.key, 1), 1) << "on for a new player";
            ASSERT_TRUE(p.object(c.button)) << "offered in the drop-down";
            p.run(std::string("click ") + c.button);
            EXPECT_EQ(p.prefInt(c.key, 1), 0);
        }
        p.run("back");
        p.run("wait 1");
        p.run("click ButtonGame1");
        p.run("wait 1");
        auto bar = p.object("BarStakes");
        EXPECT_FALSE(bar) << "no stakes on screen once they are switched off";
    }
    ScenarioPlayer again(data.path());
    again.run("wait 4");
    for (const Case& c : cases) EXPECT_EQ(again.prefInt(c.key, 1), 0) << c.key << " survives a restart";
    again.run("click ButtonMenu");
    again.run("wait 1");
    again.run("click ButtonStakes");
    EXPECT_EQ(again.prefInt("show_stakes", 0), 1) << "a second tap turns it back on";
    again.run("back");
    again.run("wait 1");
    again.run("click ButtonGame1");
    again.run("wait 1");
    EXPECT_TRUE(again.object("BarStakes"));
}

}  // namespace
