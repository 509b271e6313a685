// The scenes as a player meets them: the objects scripts press and read are
// there by name, every caption has a text in every language, every button
// can be reached by a finger, and the menu ships with the right switches.

#include "scenes/Scenes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/FullBanner.h"
#include "flow/App.h"
#include "flow/BackButton.h"
#include "flow/CoinsHelper.h"
#include "i18n/Idioma.h"
#include "i18n/TextScript.h"
#include "quiz/CanvasGame.h"
#include "quiz/GamePref.h"
#include "support/SceneWorld.h"

using engine::GameObject;
using testing_support::SceneWorld;

namespace {

// Opens the screens in a SceneWorld and checks them from outside: by object name, by caption, by
// rectangle and by what a tap at a point would hit. The fixture first saves a game mode, points
// and coins, then each test opens the scenes it needs and looks them up afresh after every change
// of scene. Tests that loop over this list cover only the scenes named in it, so a new screen has
// to be added here.
const char* const SCENES[] = {"MainScene", "GameSceneGame", "GameSelectLevel", "FinishScene"};
const char* const LANGUAGES[] = {"es", "en", "fr", "pt", "it", "de", "ca", "hu", "ru", "nl"};

class ScenesTest : public ::testing::Test {
protected:
    // The member sw is built before this body runs, so these values are saved after its set-up and
    // before any scene opens.
    ScenesTest() {
        // A game in progress, so that every screen can open.
        GamePref::saveGameMode(GamePref::TEMA_JOC_1);
        GamePref::savePoints(120);
        CoinsHelper::saveCoins(100);
    }
    // Walks the tree with a stack of its own and does not ask whether an object is active, so
    // hidden panels are counted too. The order is not that of the hierarchy. The pointers belong
    // to the scene now open, so take a new list after each open.
    std::vector<GameObject*> all() {
        std::vector<GameObject*> out;
        std::vector<GameObject*> todo = sw.world().roots();
        while (!todo.empty()) {
            GameObject* o = todo.back();
            todo.pop_back();
            out.push_back(o);
            for (auto& c : o->children()) todo.push_back(c.get());
        }
        return out;
    }
    SceneWorld sw;
};

TEST_F(ScenesTest, TheObjectsPlayersPressAndReadAreThereByName) {
    struct Names {
        const char* scene;
        std::vector<const char*> objects;
    } scenes[] = {
        {"MainScene",
         {"TextCoins", "ButtonGame1", "ButtonGame2", "ButtonSignIn", "ButtonLeaderBoard", "ButtonArchievements",
          "FullBanner", "CoinsUpMeter", "MenuSlot", "FlagSlot", "SpeechSlot", "BannerSlot", "DialogSlot"}},
        {"GameSceneGame",
         {"TextQuestion", "TextScore", "TextNivell", "TextPointsSumar", "ButtonAnswer1", "ButtonAnswer2",
          "ButtonAnswer3", "ButtonAnswer4", "ButtonHelp50", "ButtonNewQuestion", "TextCoinsAjuda", "TextCoins",
          "ButtonFinish", "ButtonBack", "PanelQuestion", "PanelNoQuestion", "ButtonBackToMenu"}},
        {"GameSelectLevel", {"ButtonLevel1", "TextCoins", "ButtonBack", "ScrollView", "GridLevels"}},
        {"FinishScene",
         {"TextActual", "TextBest", "TextCompleto", "TextInfo", "TextCoins", "TextWalletCoins", "PaquetCoin",
          "CoinsNewCoins", "CoinsUpMeter", "ImageTema", "ButtonLeaderBoard", "ButtonArchievements", "ButtonShare",
          "ButtonNext", "ButtonBack"}},
    };
    for (const Names& s : scenes) {
        sw.open(s.scene);
        std::vector<GameObject*> objects = all();
        for (const char* name : s.objects) {
            // Exactly one is wanted: none would leave a lookup by name empty-handed, and two would
            // make it unclear which object it gets.
            int count = 0;
            for (GameObject* o : objects)
                if (o->name() == name) ++count;
            EXPECT_EQ(count, 1) << s.scene << " holds " << count << " objects named " << name;
        }
    }
}

TEST_F(ScenesTest, EveryCaptionHasATextInEveryLanguage) {
    for (const char* lang : LANGUAGES) {
        // Saved before the scene opens, so that its captions are filled in this language.
        Idioma::saveIdioma(lang);
        for (const char* scene : SCENES) {
            sw.open(scene);
            for (TextScript* caption : sw.world().findComponents<TextScript>(true)) {
                engine::Text* t = localisedTextControl(caption->gameObject());
                // Ends the whole test, as the lines below read the control.
                ASSERT_NE(t, nullptr) << scene << ": " << caption->gameObject().path();
                // "OK" is written "OK" in most languages: a text equal to its tag is
                // then the translation, not a missing one.
                if (caption->tagName != "OK")
                    EXPECT_NE(t->text(), caption->tagName) << lang << ", " << scene << ": \"" << caption->tagName
                                                           << "\" has no text";
                // Catches a caption left in the language of the round before. It would pass if the
                // lookup itself gave back the tag, which is why the tag is compared separately
                // above.
                EXPECT_EQ(t->text(), caption->mayusculas ? Idioma::getTextUp(caption->tagName)
                                                         : Idioma::getText(caption->tagName))
                    << lang << ", " << scene << ": " << caption->gameObject().path() << " shows another language";
                // An empty translation gets through both checks above: it differs from the tag and
                // equals what the lookup gives.
                EXPECT_FALSE(t->text().empty()) << lang << ", " << scene << ": " << caption->gameObject().path();
            }
        }
    }
}

TEST_F(ScenesTest, EveryButtonIsBigEnoughAndNothingCoversIt) {
    for (const char* scene : SCENES) {
        sw.open(scene);
        sw.frames(2);
        // A toast or an overlay of the stand-ins may sit on top for a while.
        sw.seconds(4);
        // Brings the rectangles up to date before they are read and hit.
        sw.world().layout();
        for (engine::Button* b : sw.world().findComponents<engine::Button>()) {
            GameObject& o = b->gameObject();
            if (!o.activeInHierarchy()) continue;
            engine::Rect r = o.canvasRect();
            // The shorter side counts: a button of 300 by 80 fails on its 80.
            EXPECT_GE(std::min(r.w, r.h), 84) << scene << ": " << o.path() << " is too small for a finger";
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= 720 && r.y + r.h <= 1280)
                << scene << ": " << o.path() << " is off the screen";
            // The hit may be a picture or caption inside the button, so the loop climbs its
            // parents until it meets the button. With no hit at all the loop does not run and the
            // check fails with "nothing". Only the centre is tried, so a cover over a corner goes
            // unnoticed.
            GameObject* hit = sw.world().raycast(r.center());
            bool reaches = false;
            for (GameObject* p = hit; p; p = p->parent())
                if (p == &o) reaches = true;
            EXPECT_TRUE(reaches) << scene << ": " << o.path() << " is covered by " << (hit ? hit->path() : "nothing");
        }
    }
}

TEST_F(ScenesTest, TheAnswersAreTallAndThePointsReachTheScoreInTime) {
    sw.open("GameSceneGame");
    auto* game = sw.component<CanvasGame>();
    ASSERT_NE(game, nullptr);
    // Starts above any real position so that the first answer replaces it. World y grows upwards,
    // so the smallest y is the answer furthest from the score and gives the longest flight.
    float lowest = 1e9f;
    for (int i = 0; i < 4; ++i) {
        engine::Rect r = game->getButton(i)->gameObject().canvasRect();
        EXPECT_GE(r.h, 110) << "answer " << i + 1;
        lowest = std::min(lowest, game->getButton(i)->gameObject().worldPosition().y);
    }
    float climb = game->textScore->gameObject().worldPosition().y - lowest;
    // Counts whole steps of 0.28 units, each lasting 0.02 s: a climb of 5.6 takes 20 steps, or 0.4
    // s. The limit below allows 49 steps, a climb of about 13.7. Both figures are written out
    // here, so a change to the flight's speed must be repeated in this line.
    double seconds = std::ceil(climb / 0.28) * 0.02;
    EXPECT_LT(seconds, 1.0) << "the points must land well before the scene changes 1.5 s after they fly";
}

TEST_F(ScenesTest, TheMenuShipsWithQuietLogsAdvertsAndTheQuitKey) {
    sw.open("MainScene");
    auto* app = sw.component<App>();
    ASSERT_NE(app, nullptr);
    EXPECT_FALSE(app->isAdsFree);
    EXPECT_FALSE(app->isDebugVelmor);
    EXPECT_EQ(&app->gameObject(), sw.world().roots().front()) << "start-up comes first in the scene";
    ASSERT_NE(FullBanner::instance.get(), nullptr);
    // One button with the switch on is enough; the others may have it off.
    bool quits = false;
    for (BackButton* b : sw.world().findComponents<BackButton>()) quits = quits || b->isQuitOnBack;
    EXPECT_TRUE(quits);
    // The interstitial survives the scene; a second copy on returning removes itself.
    sw.open("GameSceneGame");
    EXPECT_NE(FullBanner::instance.get(), nullptr);
    sw.open("MainScene");
    // Gives the second copy time to remove itself before the count.
    sw.frames(2);
    EXPECT_EQ(sw.world().findComponents<FullBanner>().size(), 1u);
}

TEST_F(ScenesTest, EveryOtherScreenGoesBackToTheMenu) {
    // The menu is left out because back quits there instead of changing the scene.
    for (const char* scene : {"GameSceneGame", "GameSelectLevel", "FinishScene"}) {
        sw.open(scene);
        ASSERT_TRUE(sw.tap("ButtonBack")) << scene;
        EXPECT_EQ(sw.world().sceneName(), "MainScene") << scene;
    }
}

}  // namespace
