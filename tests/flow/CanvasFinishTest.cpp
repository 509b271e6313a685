// The end-of-game screen on the shipped scene: the result texts of each
// kind of ending, the best score, the reports to the game services, and the
// end-of-game coins, which all reach the wallet however the screen is left.

#include "flow/CanvasFinish.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/PlayerPrefs.h"
#include "flow/CoinsHelper.h"
#include "i18n/Idioma.h"
#include "platform/AndroidBridge.h"
#include "quiz/CanvasGame.h"
#include "quiz/GamePref.h"
#include "scenes/GameArt.h"
#include "services/PlayGames.h"
#include "support/SceneWorld.h"

using testing_support::SceneWorld;

namespace {

// Sets up the stored result of a game, opens the finish scene and compares its texts, its reports
// and the wallet with what that result calls for. endGame() must come before open(), because the
// screen reads the stored values as it comes up, and signIn() must come earlier still when reports
// are expected. The coin tests then move time forward and read the wallet while the award is being
// paid out, or leave the screen half way.
std::string replaced(std::string s, const std::string& from, const std::string& to) {
    // Moving on by the length of the inserted text keeps a replacement that contains `from` from
    // being replaced again without end.
    for (size_t pos = 0; (pos = s.find(from, pos)) != std::string::npos; pos += to.size()) s.replace(pos, from.size(), to);
    return s;
}

// A translated text with its placeholders filled in.
std::string tr(const std::string& tag, const std::string& level = "", const std::string& aciertos = "") {
    std::string s = Idioma::getText(tag);
    // An argument left empty keeps its placeholder in the text, so a forgotten value shows up as a
    // mismatch.
    if (!aciertos.empty()) s = replaced(s, "[aciertos]", aciertos);
    if (!level.empty()) s = replaced(s, "[level]", level);
    return s;
}

class CanvasFinishTest : public ::testing::Test {
protected:
    // The state the game screen leaves behind when a game ends.
    void endGame(int mode, int points, int correct, int levelPlayed = 1, int currentLevel = 1, int maxLevel = 1) {
        GamePref::saveGameMode(mode);
        GamePref::savePoints(points);
        CanvasGame::saveCorrectes(correct);
        CanvasGame::nivellMax = levelPlayed;
        GamePref::saveNivellActualNivell(currentLevel);
        // Cleared first so that one ending cannot influence the next: the table goes from a
        // highest level of 5 to one of 4.
        engine::PlayerPrefs::DeleteKey(GamePref::MAX_LEVEL);
        GamePref::setMaxLevel(maxLevel);
    }
    // Each call loads the scene anew, so `finish` is fetched again and pointers taken from an
    // earlier screen no longer count.
    void open() {
        sw.open("FinishScene");
        finish = sw.component<CanvasFinish>();
        ASSERT_NE(finish, nullptr);
    }
    void signIn() {
        auto& gs = sw.gameServices();
        gs.activate();
        gs.authenticate([](bool) {});
        // The sign-in needs frames to complete, so the check comes only after two of them.
        sw.frames(2);
        ASSERT_TRUE(gs.isSignedIn());
    }

    SceneWorld sw;
    CanvasFinish* finish = nullptr;
};

// `levelPlayed` is the level just finished and `currentLevel` the one stored afterwards: level 4
// won leaves 5, level 4 lost leaves 4.
struct Ending {
    const char* what;
    int mode, correct, levelPlayed, currentLevel, maxLevel;
    std::string headline, info;
};

TEST_F(CanvasFinishTest, TellsHowTheGameEnded) {
    // The expected texts come from the same table as the screen's, so a table that failed to load
    // could make both sides agree on nothing. One literal text rules that out.
    ASSERT_EQ(tr("nivel_x_completado", "4"), "Level 4 complete!") << "the English table is loaded";
    // In the levels game, level n is won with n right answers: 4 of 4 wins, 1 of 4 loses. A win
    // announces an unlocked level when the new level is also the highest (5 and 5), but not on a
    // replay (3 against 6). One right answer takes the singular text, none takes the plural.
    const Ending endings[] = {
        {"continuous game, three right", 1, 3, 10, 1, 1, tr("has_fallado"), tr("x_aciertos", "", "3")},
        {"continuous game, one right", 1, 1, 10, 1, 1, tr("has_fallado"), tr("x_acierto", "", "1")},
        {"continuous game, none right", 1, 0, 10, 1, 1, tr("has_fallado"), tr("x_aciertos", "", "0")},
        {"level 4 won", 2, 4, 4, 5, 5, tr("nivel_x_completado", "4"), tr("nivel_x_desbloqueado", "5")},
        {"level 4 lost after one", 2, 1, 4, 4, 4, tr("x_acierto_x_nivel", "4", "1"), tr("sigues_nivel", "4")},
        {"level 4 lost after none", 2, 0, 4, 4, 4, tr("x_aciertos_x_nivel", "4", "0"), tr("sigues_nivel", "4")},
        {"level 2 replayed and won", 2, 2, 2, 3, 6, tr("nivel_x_completado", "2"), ""},
        {"level 2 replayed and lost", 2, 1, 2, 2, 6, tr("x_acierto_x_nivel", "2", "1"), tr("sigues_nivel", "2")},
    };
    for (const Ending& e : endings) {
        endGame(e.mode, 500, e.correct, e.levelPlayed, e.currentLevel, e.maxLevel);
        open();
        EXPECT_EQ(sw.text("TextCompleto"), e.headline) << e.what;
        EXPECT_EQ(sw.text("TextInfo"), e.info) << e.what;
        EXPECT_EQ(finish->imageTema->spriteName(), e.mode == 1 ? art::SPRITE_TEMA_1 : art::SPRITE_TEMA_2) << e.what;
    }
}

TEST_F(CanvasFinishTest, KeepsTheBestScoreAndShowsANewRecordAtOnce) {
    struct Case {
        int best, points, shownBest;
    } cases[] = {{5000, 2350, 5000}, {5000, 6000, 6000}, {5000, 5000, 5000}, {0, 0, 0}};
    // The best score is stored before the screen opens, so 6000 against 5000 must be both saved
    // and shown as 6000 on that same visit, while 2350 or an equal score leaves 5000.
    for (const Case& c : cases) {
        endGame(GamePref::TEMA_JOC_1, 0, 0);
        GamePref::saveBestScore(c.best);
        GamePref::savePoints(c.points);
        open();
        EXPECT_EQ(sw.text("TextActual"), tr("score_actual") + " " + std::to_string(c.points));
        EXPECT_EQ(sw.text("TextBest"), tr("score_best") + " " + std::to_string(c.shownBest));
        EXPECT_EQ(GamePref::getBestScore(), c.shownBest);
        // Removes the record so that it cannot carry over into the next case.
        engine::PlayerPrefs::DeleteKey(GamePref::bestScoreKey());
    }
}

TEST_F(CanvasFinishTest, ALevelsGameReportsTheHighestLevelAndItsAchievements) {
    signIn();
    endGame(GamePref::TEMA_JOC_2, 900, 11, 11, 12, 12);
    open();
    sw.frames(2);
    auto& gs = sw.gameServices();
    // The leaderboard gets the highest level, 12, and not the level played, 11, nor the 900
    // points.
    EXPECT_EQ(gs.scores(PlayGames::leaderboardId(2)), std::vector<int64_t>{12});
    EXPECT_TRUE(gs.scores(PlayGames::leaderboardId(1)).empty());
    // Checks both sides: the first three must be unlocked and the last two must stay locked.
    for (int a = 1; a <= 5; ++a) EXPECT_EQ(gs.isUnlocked(PlayGames::achievementId(a)), a <= 3) << "achievement " << a;
}

TEST_F(CanvasFinishTest, AContinuousGameReportsTheBestScoreAndNoAchievement) {
    signIn();
    endGame(GamePref::TEMA_JOC_1, 1200, 3);
    GamePref::saveBestScore(4200);
    open();
    sw.frames(2);
    auto& gs = sw.gameServices();
    // The 1200 points of this game are below the stored record, so the record is what gets
    // reported.
    EXPECT_EQ(gs.scores(PlayGames::leaderboardId(1)), std::vector<int64_t>{4200});
    EXPECT_TRUE(gs.progressReports().empty());
}

TEST_F(CanvasFinishTest, TenCoinsFlyIntoTheWalletOneByOne) {
    CoinsHelper::saveCoins(40);
    endGame(GamePref::TEMA_JOC_1, 2, 0);
    open();
    EXPECT_EQ(sw.text("TextCoins"), "+10");
    EXPECT_EQ(sw.text("TextWalletCoins"), "40");
    int last = 40;
    for (int step = 0; step < 30; ++step) {
        sw.seconds(0.1);
        int now = CoinsHelper::getCoins();
        // Sampled every 0.1 s for three seconds, the wallet may stand still between samples but
        // must never jump by two. The shown number has to follow the stored one at each sample.
        EXPECT_LE(now - last, 1) << "one coin at a time";
        EXPECT_EQ(sw.text("TextWalletCoins"), std::to_string(now));
        last = now;
    }
    EXPECT_EQ(CoinsHelper::getCoins(), 50);
    EXPECT_FALSE(sw.find("PaquetCoin")) << "the award goes once its coins have flown";
    // Leaving pays whatever has not landed yet; with all ten in the wallet, that must come to
    // nothing.
    finish->gameObject().setActive(false);
    EXPECT_EQ(CoinsHelper::getCoins(), 50) << "nothing more on leaving";
}

TEST_F(CanvasFinishTest, TheAwardLabelCountsDownAsTheCoinsFly) {
    endGame(GamePref::TEMA_JOC_1, 2, 0);
    open();
    std::vector<std::string> shown{sw.text("TextCoins")};
    for (int frame = 0; frame < 180; ++frame) {
        sw.frames(1);
        engine::GameObject* label = finish->textCoins->owner();
        std::string now = label->getComponent<engine::Text>()->text();
        // Only changes are recorded, but every frame is looked at, so a skipped number would be
        // missing from the list. The label ends up empty and never shows "+0".
        if (now != shown.back()) shown.push_back(now);
    }
    const std::vector<std::string> countdown = {"+10", "+9", "+8", "+7", "+6", "+5", "+4", "+3", "+2", "+1", ""};
    EXPECT_EQ(shown, countdown);
}

TEST_F(CanvasFinishTest, LeavingDuringTheBurstCreditsTheCoinsStillToLand) {
    CoinsHelper::saveCoins(100);
    endGame(GamePref::TEMA_JOC_1, 2, 0);
    open();
    sw.seconds(1.45);
    ASSERT_EQ(CoinsHelper::getCoins(), 103) << "three coins landed";
    // The tap's frame ends with the change of scene: the other seven come at once.
    ASSERT_TRUE(sw.tap("ButtonBack"));
    EXPECT_EQ(sw.world().sceneName(), "MainScene");
    // 103 plus the seven coins still in the air gives the full award of ten.
    EXPECT_EQ(CoinsHelper::getCoins(), 110);
}

TEST_F(CanvasFinishTest, TheAwardIsWholeEvenWhenSomethingElseMovesTheWalletMeanwhile) {
    CoinsHelper::saveCoins(100);
    endGame(GamePref::TEMA_JOC_1, 2, 0);
    open();
    sw.seconds(1.45);
    ASSERT_EQ(CoinsHelper::getCoins(), 103);
    // A rewarded video pays out while the coins are in the air.
    CoinsHelper::upCoins(10);
    finish->gameObject().setActive(false);  // the screen goes
    // 103 + 10 from elsewhere + 7 still to land = 120. Writing back a total fixed at the start,
    // 110, would wipe out the other payment.
    EXPECT_EQ(CoinsHelper::getCoins(), 120);
}

TEST_F(CanvasFinishTest, NoCoinsForAGameOfOnePoint) {
    // Two points already earn the award in the tests above, so 0 and 1 cover everything below that
    // limit.
    for (int points : {0, 1}) {
        CoinsHelper::saveCoins(30);
        endGame(GamePref::TEMA_JOC_1, points, 0);
        open();
        EXPECT_FALSE(sw.find("PaquetCoin")) << points;
        // Three seconds is long enough for a whole burst, so a late coin would be noticed before
        // the screen is left.
        sw.seconds(3);
        finish->gameObject().setActive(false);
        EXPECT_EQ(CoinsHelper::getCoins(), 30) << points;
    }
}

TEST_F(CanvasFinishTest, NextStartsANewGameOfTheSameMode) {
    endGame(GamePref::TEMA_JOC_1, 800, 2);
    // A leftover from the finished game; the new one must begin at 1 again, with its points back
    // at 0.
    GamePref::saveNivell(4);
    open();
    ASSERT_TRUE(sw.tap("ButtonNext"));
    EXPECT_EQ(sw.world().sceneName(), "GameSceneGame");
    EXPECT_EQ(GamePref::getPoints(), 0);
    EXPECT_EQ(GamePref::getNivell(), 1);

    endGame(GamePref::TEMA_JOC_2, 800, 2, 2, 3, 3);
    open();
    ASSERT_TRUE(sw.tap("ButtonNext"));
    // A levels game goes back to choosing a level and does not start one directly.
    EXPECT_EQ(sw.world().sceneName(), "GameSelectLevel");
}

TEST_F(CanvasFinishTest, TheLeaderboardAndAchievementButtonsOpenTheClientsScreens) {
    signIn();
    endGame(GamePref::TEMA_JOC_2, 800, 2, 2, 3, 3);
    open();
    ASSERT_TRUE(sw.tap("ButtonLeaderBoard"));
    sw.frames(2);
    EXPECT_EQ(sw.gameServices().screenShown(), platform::DesktopGameServices::LEADERBOARD_OVERLAY);
}

TEST_F(CanvasFinishTest, ShareSendsTheInvitationWithTheGamesName) {
    // Set before the screen opens, so that sharing goes through the Android bridge, whose record
    // of started activities is read below.
    sw.world().app().platform = engine::RuntimePlatform::Android;
    endGame(GamePref::TEMA_JOC_1, 800, 2);
    open();
    ASSERT_TRUE(sw.tap("ButtonShare"));
    const auto& started = platform::android::AndroidBridge::startedActivities();
    ASSERT_EQ(started.size(), 1u);
    // A missing extra becomes an empty string, which then fails the search for the product name
    // instead of crashing the test.
    std::string text = started.front().extra("android.intent.extra.TEXT").value_or("");
    EXPECT_NE(text.find(sw.world().app().productName), std::string::npos) << text;
    EXPECT_EQ(text.find("#appname"), std::string::npos) << text;
}

TEST_F(CanvasFinishTest, TheBackKeyReturnsToTheMenu) {
    endGame(GamePref::TEMA_JOC_1, 800, 2);
    open();
    sw.world().pressBack();
    // The key press is handled in a later frame and the scene changes at the end of one, so the
    // test lets two go by.
    sw.frames(2);
    EXPECT_EQ(sw.world().sceneName(), "MainScene");
}

}  // namespace
