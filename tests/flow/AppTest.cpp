// The start-up component: the language of a fresh installation, the log
// switch, the ad-free switch and the first-run coins, once per installation.

#include "flow/App.h"

#include <gtest/gtest.h>

#include "ads/Admob.h"
#include "engine/PlayerPrefs.h"
#include "flow/CoinsHelper.h"
#include "i18n/Idioma.h"
#include "quiz/AppParams.h"
#include "quiz/Logs.h"
#include "support/SceneWorld.h"

using testing_support::SceneWorld;

namespace {

// Starts the game one or more times within a test and checks what the start-up component leaves in
// the stored preferences, the wallet and the log switch. Each launch() registers and opens a scene
// holding a fresh App, while the stored values carry over from one launch to the next. That makes
// a second launch() behave like a later start of the same installation.
struct Flags {
    bool adsFree = false;
    bool debug = true;
};

class AppTest : public ::testing::Test {
protected:
    // The body runs after `sw` is built, so the language key is absent whatever that set-up
    // stored.
    AppTest() { engine::PlayerPrefs::DeleteKey("IDIOMA"); }
    // One start of the game: the first scene with its start-up component.
    void launch(Flags flags = {}) {
        sw.world().registerScene("Start", [flags](engine::World& w) {
            auto* app = w.createObject("App")->addComponent<App>();
            // Set inside the builder, so the fields are in place before App wakes.
            app->isAdsFree = flags.adsFree;
            app->isDebugVelmor = flags.debug;
        });
        sw.open("Start");
    }
    SceneWorld sw;
};

TEST_F(AppTest, TheFirstStartStoresSpanishAndGrantsTheFirstRunCoins) {
    ASSERT_FALSE(Idioma::isSavedIdioma());
    launch();
    EXPECT_EQ(Idioma::getIdioma(), "es");
    EXPECT_EQ(engine::PlayerPrefs::GetInt(AppParams::firtsTimeCoins, 0), 1);
    EXPECT_EQ(CoinsHelper::getCoins(), 250);
    EXPECT_FALSE(App::isFirstCoins());
}

TEST_F(AppTest, LaterStartsGrantNothingAndKeepTheLanguageChosen) {
    launch();
    Idioma::saveIdioma(Idioma::FRENCH);
    CoinsHelper::downCoins(40);
    launch();
    launch();
    // 250 granted once, less the 40 spent; a repeated grant would show as 460 or more.
    EXPECT_EQ(CoinsHelper::getCoins(), 210);
    EXPECT_EQ(Idioma::getIdioma(), "fr");
}

TEST_F(AppTest, CoinsAlreadyThereAreKeptAndAddedTo) {
    CoinsHelper::saveCoins(15);
    launch();
    EXPECT_EQ(CoinsHelper::getCoins(), 265);
}

TEST_F(AppTest, AnAdFreeBuildSwitchesAdvertsOffForGood) {
    ASSERT_TRUE(Admob::isAdmob());
    launch(Flags{.adsFree = true});
    EXPECT_FALSE(Admob::isAdmob());
    launch(Flags{.adsFree = false});
    EXPECT_FALSE(Admob::isAdmob()) << "nothing switches them back on";
}

TEST_F(AppTest, TheDebugFlagSetsTheLogSwitchOnEveryStart) {
    launch(Flags{.debug = false});
    EXPECT_FALSE(Logs::isDebug);
    launch(Flags{.debug = true});
    EXPECT_TRUE(Logs::isDebug);
    EXPECT_TRUE(App().isDebugVelmor) << "on unless the scene says otherwise";
    EXPECT_FALSE(App().isAdsFree);
}

}  // namespace
