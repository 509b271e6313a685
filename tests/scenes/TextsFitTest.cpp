// Every text of every screen, in every language, laid out as the renderer
// draws it: nothing overflows its rectangle, spills out of its control or
// runs into the picture or text beside it. Screens added later are covered
// by the loop over every registered scene; the states a screen shows (toasts,
// results, the outside services' overlays) are opened one by one.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/ProcessStatics.h"
#include "device/Util.h"
#include "engine/TextFit.h"
#include "engine/PlayerPrefs.h"
#include "flow/CoinsHelper.h"
#include "flow/DailyCoinsManager.h"
#include "i18n/Idioma.h"
#include "platform/AdsSdk.h"
#include "platform/GameServicesClient.h"
#include "platform/Overlay.h"
#include "platform/RewardedVideoService.h"
#include "quiz/ButtonAnswer.h"
#include "quiz/CanvasGame.h"
#include "quiz/GamePref.h"
#include "support/SceneWorld.h"

using testing_support::SceneWorld;

namespace {

const char* const LANGUAGES[] = {"es", "en", "fr", "pt", "it", "de", "ca", "hu", "ru", "nl"};

class TextsFitTest : public ::testing::Test {
protected:
    SceneWorld sw;
    engine::TextRenderer renderer;
    std::vector<std::string> faults;

    void SetUp() override {
        ASSERT_TRUE(renderer.ok()) << renderer.error();
        GamePref::saveGameMode(GamePref::TEMA_JOC_1);
        CoinsHelper::saveCoins(100);
        // Today's gift given: its coins fly over texts on purpose. The gift's
        // own toast is looked at on its own.
        DailyCoinsManager::saveTicks();
    }

    // Looks at what is on screen now.
    void look(const std::string& lang, const std::string& what) {
        for (const engine::TextFault& f : engine::findTextFaults(sw.world(), renderer))
            faults.push_back(lang + ", " + what + ": " + f.path + " " + f.what);
    }
    void open(const std::string& scene) {
        sw.open(scene);
        sw.frames(2);
    }
    void toast(const std::string& tag) {
        for (engine::GameObject* t : sw.world().findWithTag(Util::TOAST_TAG)) t->destroy();
        sw.frames(1);
        Util::showToast(nullptr, Idioma::getText(tag), 1);
    }
    // The banner, a full-screen advert and a video, as a phone shows them.
    void adverts(const std::string& lang) {
        platform::BannerView banner("banner", platform::AdSize::SmartBanner, platform::AdPosition::Bottom);
        platform::InterstitialAd interstitial("interstitial");
        banner.loadAd({});
        interstitial.loadAd({});
        sw.seconds(1.5);
        interstitial.show();
        sw.frames(2);
        EXPECT_NE(sw.world().findObject(platform::AdsSdk::ADVERT_OVERLAY), nullptr);
        EXPECT_NE(sw.world().findObject(platform::AdsSdk::BANNER_OBJECT), nullptr);
        look(lang, "advert and banner");
        if (engine::GameObject* close = sw.world().findObject("ButtonAdClose")) sw.world().tapObject(*close);
        platform::Overlay::setPresentation(platform::Presentation::Window);
        platform::RewardedVideoService::show("rewardedVideo");
        sw.frames(2);
        EXPECT_NE(sw.world().findObject(platform::RewardedVideoService::VIDEO_OVERLAY), nullptr);
        look(lang, "video");
        if (engine::GameObject* skip = sw.world().findObject("ButtonVideoSkip")) sw.world().tapObject(*skip);
        platform::Overlay::setPresentation(platform::Presentation::Headless);
        sw.frames(2);
    }
    void report() {
        std::string all;
        for (const std::string& f : faults) all += "\n  " + f;
        EXPECT_TRUE(faults.empty()) << faults.size() << " texts do not sit well:" << all;
    }
};

}  // namespace

// The dialogs of the open screen: a "Body" under a "Dialog..." object,
// opened by showing the body.
std::vector<engine::GameObject*> dialogBodies(engine::World& w) {
    std::vector<engine::GameObject*> bodies;
    std::vector<engine::GameObject*> todo = w.roots();
    while (!todo.empty()) {
        engine::GameObject* o = todo.back();
        todo.pop_back();
        if (o->name() == "Body" && o->parent() && o->parent()->name().rfind("Dialog", 0) == 0) bodies.push_back(o);
        for (auto& c : o->children()) todo.push_back(c.get());
    }
    return bodies;
}

TEST_F(TextsFitTest, EveryScreenAndDialogInEveryLanguage) {
    int dialogs = 0;
    for (const char* lang : LANGUAGES) {
        Idioma::saveIdioma(lang);
        for (const std::string& scene : sw.world().sceneNames()) {
            open(scene);
            look(lang, scene);
            for (engine::GameObject* body : dialogBodies(sw.world())) {
                if (body->activeSelf()) continue;
                body->setActive(true);
                sw.seconds(1);  // the dialog has slid into place
                look(lang, scene + ", " + body->parent()->name());
                body->setActive(false);
                sw.frames(1);
                ++dialogs;
            }
        }
    }
    EXPECT_GT(dialogs, 0) << "the menu's dialogs were opened";
    report();
}

TEST_F(TextsFitTest, EveryToastAndResult) {
    const char* toasts[] = {"no_coins", "nomes_pots_utilizar_un_cop_aquest_comodi", "share_copied", "link_copied", "mail_copied"};
    for (const char* lang : LANGUAGES) {
        Idioma::saveIdioma(lang);
        // The day's gift, on a day it is due.
        engine::PlayerPrefs::DeleteKey(DailyCoinsManager::DAILY_COINS);
        open("MainScene");
        look(lang, "daily gift");
        open("GameSceneGame");
        for (const char* tag : toasts) {
            toast(tag);
            look(lang, std::string("toast ") + tag);
        }
        // The end screen after each kind of game.
        struct Result {
            const char* name;
            int mode, level, correct;
        };
        for (Result r : {Result{"continuous game", GamePref::TEMA_JOC_1, 10, 7},
                         Result{"level lost", GamePref::TEMA_JOC_2, 14, 13},
                         Result{"level won", GamePref::TEMA_JOC_2, 14, 14}}) {
            GamePref::saveGameMode(r.mode);
            GamePref::savePoints(123456);
            CanvasGame::nivellMax = r.level;
            CanvasGame::saveCorrectes(r.correct);
            GamePref::saveNivellActualNivell(r.level + (r.correct == r.level ? 1 : 0));
            open("FinishScene");
            look(lang, r.name);
        }
    }
    report();
}

TEST_F(TextsFitTest, TheOutsideServicesScreens) {
    using platform::DesktopGameServices;
    auto& gs = dynamic_cast<DesktopGameServices&>(platform::GameServicesClient::platformClient());
    for (const char* lang : LANGUAGES) {
        Idioma::saveIdioma(lang);
        open("MainScene");
        gs.activate();
        gs.signOut();
        gs.setSignInPolicy(platform::SignInBehaviour::Ask);
        gs.authenticate(nullptr);
        EXPECT_EQ(gs.screenShown(), DesktopGameServices::SIGN_IN_OVERLAY);
        look(lang, "sign-in prompt");
        if (engine::GameObject* accept = sw.world().findObject("ButtonSignInAccept")) sw.world().tapObject(*accept);
        sw.frames(2);
        gs.showAchievements();
        EXPECT_EQ(gs.screenShown(), DesktopGameServices::ACHIEVEMENTS_OVERLAY);
        look(lang, "achievements");
        gs.showLeaderboards();
        look(lang, "leaderboards");
        if (engine::GameObject* close = sw.world().findObject("ButtonOverlayClose")) sw.world().tapObject(*close);
        sw.frames(2);
        adverts(lang);
    }
    report();
}

namespace {

// The rows of a bank's source file: question, then the four answers.
std::vector<std::vector<std::string>> bankRows(const std::string& lang) {
    std::ifstream in(std::string(TRIVIA_QUESTION_BANKS) + "/" + lang + ".tsv");
    std::vector<std::vector<std::string>> rows;
    std::string line;
    std::getline(in, line);  // the header
    while (std::getline(in, line)) {
        std::vector<std::string> fields;
        std::stringstream s(line);
        for (std::string f; std::getline(s, f, '\t');) fields.push_back(f);
        if (fields.size() == 7) rows.push_back({fields.begin() + 2, fields.end()});
    }
    return rows;
}

}  // namespace

// The game card shows any question of the banks: the longest questions and
// the rows with the longest answers of each language fit their controls.
TEST_F(TextsFitTest, TheLongestQuestionsAndAnswersOfEveryBank) {
    for (const char* lang : LANGUAGES) {
        std::vector<std::vector<std::string>> rows = bankRows(lang);
        ASSERT_GT(rows.size(), 1000u) << lang << ": the bank's source was not found";
        auto longestAnswer = [](const std::vector<std::string>& r) {
            size_t n = 0;
            for (size_t i = 1; i < r.size(); ++i) n = std::max(n, r[i].size());
            return n;
        };
        std::vector<std::vector<std::string>> shown;
        std::sort(rows.begin(), rows.end(), [](auto& a, auto& b) { return a[0].size() > b[0].size(); });
        shown.insert(shown.end(), rows.begin(), rows.begin() + 3);
        std::sort(rows.begin(), rows.end(), [&](auto& a, auto& b) { return longestAnswer(a) > longestAnswer(b); });
        shown.insert(shown.end(), rows.begin(), rows.begin() + 3);

        Idioma::saveIdioma(lang);
        open("GameSceneGame");
        auto* game = sw.world().findComponent<CanvasGame>();
        ASSERT_NE(game, nullptr);
        for (const std::vector<std::string>& row : shown) {
            ASSERT_NE(game->textQuestion.get(), nullptr);
            game->textQuestion->setText(row[0]);
            for (int i = 0; i < 4; ++i)
                if (ButtonAnswer* b = game->getButton(i)) b->setText(row[1 + i]);
            sw.frames(1);
            look(lang, "question \"" + row[0] + "\"");
        }
    }
    report();
}
