// The adverts as a player meets them on a phone: the banner along the bottom
// of every screen, never over a button, and the menu's "+10" video that pays
// its coins once, when watched to the end.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Settings.h"
#include "support/ScenarioPlayer.h"
#include "support/TempDir.h"

using testing_support::JsonValue;
using testing_support::ScenarioPlayer;

namespace {

// A player of the game on a phone, where banners have an ad unit id. The
// game is told before its first frame, as --platform would tell it.
class Player : public ScenarioPlayer {
public:
    explicit Player(const std::string& dataDir, engine::RuntimePlatform platform = engine::RuntimePlatform::Android,
                    platform::RewardedResult video = platform::RewardedResult::Finished, bool videoReady = true)
        : ScenarioPlayer(dataDir) {
        world().app().platform = platform;
        platform::Settings s = platform::Settings::current();
        s.ads.rewardedResult = video;
        s.ads.rewardedReady = videoReady;
        platform::Settings::setCurrent(std::move(s));
    }
};

class AdvertsTest : public ::testing::Test {
protected:
    testing_support::TempDir data;
};

std::string toast(ScenarioPlayer& p) {
    auto t = p.object("TextToast");
    return t && t->get("text") ? t->get("text")->string : "";
}

struct Box {
    double x = 0, y = 0, w = 0, h = 0;
};
Box rectOf(const JsonValue& o) {
    const JsonValue* r = o.get("rect");
    return {r->get("x")->number, r->get("y")->number, r->get("w")->number, r->get("h")->number};
}

bool hasComponent(const JsonValue& o, const std::string& type) {
    for (const JsonValue& c : o.get("components")->array)
        if (c.string == type) return true;
    return false;
}

// Closes an interstitial advert if one is on screen.
void closeAdvert(ScenarioPlayer& p) {
    if (p.object("ButtonAdClose")) p.run("click ButtonAdClose");
}

// From the menu to `scene`, as a player gets there.
void reach(ScenarioPlayer& p, const std::string& scene) {
    if (scene == "GameSelectLevel") {
        p.run("click ButtonGame2");
        p.run("wait 1");
        closeAdvert(p);  // the levels mode offers one advert per process
    } else if (scene == "GameSceneGame" || scene == "FinishScene") {
        p.run("click ButtonGame1");
        p.run("wait 0.5");
    }
    if (scene == "FinishScene") {
        p.run("click " + ScenarioPlayer::answerButton(p.wrongAnswer()));
        p.run("wait 3.1");
        p.run("wait 0.5");
        closeAdvert(p);
    }
    ASSERT_EQ(p.scene(), scene);
}

// The paths of the pressable objects on screen, the banner's own aside.
std::vector<std::string> buttonPaths(ScenarioPlayer& p) {
    std::vector<std::string> paths;
    JsonValue d = p.dump();
    for (const JsonValue& o : d.get("objects")->array) {
        std::string path = o.get("path")->string;
        if (o.get("active")->boolean && hasComponent(o, "Button") && path.rfind("Banner", 0) != 0)
            paths.push_back(path);
    }
    return paths;
}

}  // namespace

TEST_F(AdvertsTest, TheBannerNeverCoversAButtonOfAnyScreen) {
    const char* scenes[] = {"MainScene", "GameSelectLevel", "GameSceneGame", "FinishScene"};
    for (const char* scene : scenes) {
        std::vector<std::string> paths;
        {
            Player p(data.path());
            p.run("wait 4");
            reach(p, scene);
            paths = buttonPaths(p);
        }
        ASSERT_GE(paths.size(), 2u) << scene;
        // Each button from a fresh start, so that no earlier press changed the screen.
        for (const std::string& path : paths) {
            SCOPED_TRACE(std::string(scene) + ": " + path);
            Player p(data.path());
            p.run("wait 2");
            reach(p, scene);
            auto banner = p.object("Banner");
            ASSERT_TRUE(banner) << "the banner is shown";
            Box b = rectOf(*banner);
            EXPECT_EQ(b.y, 0);
            EXPECT_EQ(b.w, 720);
            JsonValue d = p.dump();
            for (const JsonValue& o : d.get("objects")->array)
                if (o.get("path")->string == path) EXPECT_GE(rectOf(o).y, b.y + b.h) << "clear of the banner";
            EXPECT_EQ(p.answer("click " + path), "ok\n");
        }
    }
}

TEST_F(AdvertsTest, TheBannerStaysAcrossScreensAndATapOnItBringsAFreshOne) {
    Player p(data.path());
    EXPECT_FALSE(p.object("Banner")) << "a banner takes a moment to load";
    p.run("wait 1.5");
    ASSERT_TRUE(p.object("Banner"));
    EXPECT_EQ(p.text("Title"), "Garden Puzzles");
    p.run("click ButtonGame1");
    EXPECT_TRUE(p.object("Banner")) << "the same banner, at once, on the next screen";
    p.run("click Banner");
    p.run("wait 0.1");
    EXPECT_FALSE(p.object("Banner")) << "the visited advert makes way for a new one";
    p.run("wait 1.5");
    EXPECT_TRUE(p.object("Banner"));
}

std::string textAt(ScenarioPlayer& p, const std::string& path) {
    JsonValue d = p.dump();
    for (const JsonValue& o : d.get("objects")->array)
        if (o.get("path")->string == path && o.get("text")) return o.get("text")->string;
    return "";
}

TEST_F(AdvertsTest, TheBannerSpeaksTheLanguageJustChosen) {
    Player p(data.path());
    p.run("wait 4");
    ASSERT_TRUE(p.object("Banner"));
    EXPECT_EQ(p.text("Tagline"), "Jugar gratis");
    p.run("click ButtonFlag");
    p.run("click ButtonHU");
    EXPECT_EQ(p.text("Tagline"), "Ingyenes játék") << "the banner follows the language in the same frame";
    EXPECT_EQ(textAt(p, "Banner/Badge/Text"), "Hirdetés");
    p.run("click ButtonClose");
    p.run("click ButtonGame1");
    EXPECT_EQ(p.text("Tagline"), "Ingyenes játék") << "and keeps it on the next screen";
}

TEST_F(AdvertsTest, NoBannerOnTheDesktop) {
    Player p(data.path(), engine::RuntimePlatform::LinuxPlayer);
    p.run("wait 4");
    EXPECT_FALSE(p.object("Banner"));
}

// The rewarded video: ten coins for a video watched to the end, nothing for
// a skipped or failed one, and a greyed button while none is ready.
TEST_F(AdvertsTest, AFinishedVideoPaysTenCoinsOnce) {
    struct Case {
        platform::RewardedResult result;
        bool ready;
        int paid;
        engine::LogChannel channel;
        const char* logged;  // in the platform log whatever the log switch says
    };
    using engine::LogChannel;
    const Case cases[] = {
        {platform::RewardedResult::Finished, true, 10, LogChannel::Info, "The ad was successfully shown."},
        {platform::RewardedResult::Skipped, true, 0, LogChannel::Info, "The ad was skipped before reaching the end."},
        {platform::RewardedResult::Failed, true, 0, LogChannel::Error, "The ad failed to be shown."},
        {platform::RewardedResult::Finished, false, 0, LogChannel::Info, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(platform::rewardedResultName(c.result)) + (c.ready ? ", ready" : ", not ready"));
        testing_support::TempDir dir;
        Player p(dir.path(), engine::RuntimePlatform::Android, c.result, c.ready);
        p.run("wait 4");
        int coins = p.prefInt("game_coins");
        EXPECT_EQ(p.text("TextReward"), "+10");
        EXPECT_EQ(p.interactable("ButtonRewardVideo"), c.ready);
        std::string answer = p.answer("click ButtonRewardVideo");
        if (!c.ready) {
            EXPECT_NE(answer.find("not interactable"), std::string::npos) << answer;
            p.run("wait 2");
            EXPECT_EQ(p.prefInt("game_coins"), coins);
            continue;
        }
        EXPECT_EQ(answer, "ok\n");
        EXPECT_FALSE(p.interactable("ButtonRewardVideo")) << "one video at a time";
        p.run("wait 0.6");
        EXPECT_EQ(p.prefInt("game_coins"), coins + c.paid);
        EXPECT_EQ(p.text("TextCoins"), std::to_string(coins + c.paid));
        EXPECT_EQ(toast(p), c.paid ? "+ 10" : "");
        EXPECT_TRUE(p.log().contains(c.channel, c.logged)) << c.logged;
        p.run("wait 3");
        EXPECT_EQ(p.prefInt("game_coins"), coins + c.paid) << "paid once";
        EXPECT_TRUE(p.interactable("ButtonRewardVideo")) << "ready for the next video";
    }
}
