/*
 * Exercises the Util helpers for toasts, scenes, the support mail, store links, sharing, installed
 * apps and links that fail to open. A typical test builds a ServiceWorld for one platform, fills
 * in the product data, calls a helper and reads the effect back from the world's opened URLs and
 * tagged objects, the clipboard or the records of the Android and iOS bridges. Toast templates
 * have to be registered before a toast can appear, and the tests that read a translated text also
 * supply a string table and save a language.
 */
#include "device/Util.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "i18n/Idioma.h"
#include "platform/AndroidBridge.h"
#include "platform/Clipboard.h"
#include "platform/IosBridge.h"
#include "scenes/Templates.h"
#include "support/LogCapture.h"
#include "support/ServiceWorld.h"

using engine::RuntimePlatform;
using testing_support::ServiceWorld;

namespace {

// A world with the toast template and a component to own toast routines.
class ToastTest : public ::testing::Test {
protected:
    ServiceWorld sw;
    engine::Component* owner = nullptr;
    void SetUp() override {
        // Without the templates showToast creates nothing and logs an error, so they come before
        // any test body.
        registerToastTemplates(sw.world());
        // The toast's removal runs as a routine on this component, so a toast shown without an
        // owner is not taken away.
        owner = sw.world().createObject("Owner")->addComponent<Util>();
    }
    // Returns the label text of each object under the toast tag. A tagged object with no
    // Toast/TextToast child is skipped, so an empty result means no readable toast.
    std::vector<std::string> toastTexts() {
        std::vector<std::string> out;
        for (engine::GameObject* t : sw.world().findWithTag(Util::TOAST_TAG))
            if (engine::GameObject* label = t->find("Toast/TextToast"))
                out.push_back(label->getComponent<engine::Text>()->text());
        return out;
    }
};

// Gives the world one fixed identity that the expected links and mails are built from. The spaces
// in the publisher name matter: the Android store search writes them as plus signs, while the
// desktop fallback leaves them as they are.
void useProduct(ServiceWorld& sw) {
    sw.app().identifier = "com.triviastudio.trivia";
    sw.app().productName = "Trivia";
    sw.app().version = "1.0.0";
    sw.settings([](platform::Settings& s) {
        s.links.supportEmail = "support@example.com";
        s.links.publisherName = "Trivia Studio Games";
        s.links.iosStoreId = "1000000001";
        s.links.iosDeveloperPage = "https://example.com/ios";
        s.links.makerWebPage = "https://example.com";
    });
}

}  // namespace

// --- toasts -----------------------------------------------------------------------

TEST_F(ToastTest, OneToastAtATimeAndGoneAfterItsTime) {
    Util::showToast(owner, "first", 1.5);
    // A toast asked for while another shows is dropped, not queued: once "first" is gone at 1.6 s,
    // nothing takes its place.
    Util::showToast(owner, "second", 1.5);
    EXPECT_EQ(toastTexts(), std::vector<std::string>{"first"});
    // The two waits straddle the 1.5 s duration: still there at 1.4 s, gone at 1.6 s.
    sw.seconds(1.4);
    EXPECT_EQ(toastTexts(), std::vector<std::string>{"first"});
    sw.seconds(0.2);
    EXPECT_TRUE(toastTexts().empty());
    Util::showToast(owner, "third", 1.5);
    EXPECT_EQ(toastTexts(), std::vector<std::string>{"third"});
}

TEST_F(ToastTest, WithoutAnOwnerTheToastStaysAndBlocksTheNext) {
    Util::showToast(nullptr, "stuck", 1.5);
    // Twice the asked duration passes, yet with no owner to run the removal the toast stays, and
    // its presence makes the next call do nothing.
    sw.seconds(3);
    EXPECT_EQ(toastTexts(), std::vector<std::string>{"stuck"});
    Util::showToast(owner, "dropped", 1.5);
    EXPECT_EQ(toastTexts(), std::vector<std::string>{"stuck"});
}

TEST_F(ToastTest, ARoutineRemovesEveryToastWhoeverMadeIt) {
    Util::showToast(owner, "mine", 1.5);
    // Another kind of toast under the same tag, as the daily gift makes.
    sw.world().instantiate(engine::Prefab{"Other", [](engine::GameObject& root) { buildToastShape(root); }});
    // Instantiating the prefab directly bypasses the one-at-a-time check in showToast, which is
    // how two can exist here.
    EXPECT_EQ(sw.world().findWithTag(Util::TOAST_TAG).size(), 2u);
    // Only the first toast has a timer, but its routine clears everything under the tag when it
    // ends.
    sw.seconds(1.6);
    EXPECT_TRUE(sw.world().findWithTag(Util::TOAST_TAG).empty());
}

TEST_F(ToastTest, ToastLooksLikeAPillNearTheBottomAndTakesNoTaps) {
    Util::showToast(owner, "hello", 1.5);
    engine::GameObject* root = sw.world().findWithTag(Util::TOAST_TAG).front();
    EXPECT_GE(root->sortOrder(), TOAST_SORT_ORDER);
    engine::GameObject* pill = root->find("Toast");
    engine::Rect r = pill->canvasRect();
    // Canvas y grows upwards, so a small y is near the bottom edge.
    EXPECT_LT(r.y, engine::CANVAS_HEIGHT / 4) << "near the bottom";
    EXPECT_GT(pill->getComponent<engine::Image>()->cornerRadius, 0);
    EXPECT_EQ(pill->find("TextToast")->getComponent<engine::Text>()->color, engine::Color::white());
    // The ray goes through the middle of the pill, so neither the pill's image nor its label may
    // catch it.
    EXPECT_EQ(sw.world().raycast(r.center()), nullptr) << "the game under a toast stays tappable";
}

TEST(UtilToast, MissingTemplateShowsNothing) {
    ServiceWorld sw;
    testing_support::LogCapture log;
    // No templates are registered in this world, so the lookup of the toast prefab fails and the
    // error names it.
    Util::showToast(nullptr, "text", 1.5);
    EXPECT_TRUE(sw.world().findWithTag(Util::TOAST_TAG).empty());
    EXPECT_TRUE(log.contains(engine::LogChannel::Error, "CanvasToast"));
}

// --- screen sleep, scenes, quitting ---------------------------------------------------

TEST(Util, ScreenOnThenOffLeavesOneSecond) {
    ServiceWorld sw;
    Util::screenOn();
    EXPECT_EQ(sw.world().screenSleepTimeout, -1);
    Util::screenOff();
    EXPECT_EQ(sw.world().screenSleepTimeout, 1);
}

TEST(Util, SceneControlsOpenScenesAndQuit) {
    ServiceWorld sw;
    sw.world().registerScene("A", [](engine::World& w) { w.createObject("CanvasA"); });
    sw.world().registerScene("B", [](engine::World& w) { w.createObject("CanvasB"); });
    sw.world().loadScene("A");
    Util* util = sw.world().createObject("Util")->addComponent<Util>();
    util->openScene("B");
    sw.frames(1);
    EXPECT_EQ(sw.world().sceneName(), "B");
    EXPECT_FALSE(sw.world().quitRequested());
    // The first Util belonged to scene A and went with it, so the old pointer must not be used
    // after the switch.
    util = sw.world().createObject("Util")->addComponent<Util>();
    util->CloseApp();
    EXPECT_TRUE(sw.world().quitRequested());
}

// --- the support mail -----------------------------------------------------------------

TEST(Util, EscapingKeepsUnreservedCharactersAndWritesSpacesAsPercent20) {
    // Escaping works on UTF-8 bytes with uppercase hex: "ñ" is the two bytes C3 B1 and becomes
    // %C3%B1, and each Cyrillic letter becomes two escapes. A space is %20 and not a plus sign,
    // which a mail program would show literally.
    const std::pair<const char*, const char*> cases[] = {
        {"Game bugs", "Game%20bugs"},
        {"a+b&c=d?", "a%2Bb%26c%3Dd%3F"},
        {"\r\n", "%0D%0A"},
        {"A-z_0.9~", "A-z_0.9~"},
        {"ñ", "%C3%B1"},
        {"Викторина", "%D0%92%D0%B8%D0%BA%D1%82%D0%BE%D1%80%D0%B8%D0%BD%D0%B0"},
        {"", ""},
    };
    for (const auto& [plain, escaped] : cases) EXPECT_EQ(Util::MyEscapeURL(plain), escaped) << plain;
}

TEST(Util, ProblemReportMailCarriesPackageLanguageAndVersion) {
    ServiceWorld sw;
    useProduct(sw);
    Idioma::saveIdioma("es");
    Util::SendEmail();
    ASSERT_EQ(sw.world().openedURLs().size(), 1u);
    // With no text from the caller the body opens with an empty line, then come the package, the
    // language, a blank line and the name with the version. Only the values are escaped; the "?",
    // "&" and "=" that structure the link stay raw.
    EXPECT_EQ(sw.world().openedURLs()[0],
              "mailto:support@example.com?subject=Game%20bugs&body="
              "%0D%0Acom.triviastudio.trivia%0D%0Aes%0D%0A%0D%0A---%20Trivia%201.0.0%20---%0D%0A%0D%0A");
}

TEST(Util, ProblemReportEscapesWhatTheCallerAddsAndNonAsciiNames) {
    ServiceWorld sw;
    useProduct(sw);
    sw.app().productName = "Викторина";
    // A raw "&" would end the body field after "crash ", so it has to arrive as %26.
    Util::SendEmail("crash & burn");
    const std::string& url = sw.world().openedURLs().back();
    EXPECT_NE(url.find("body=crash%20%26%20burn%0D%0A"), std::string::npos) << url;
    // These are the first three letters of the product name, enough to show that it is escaped
    // byte by byte as well.
    EXPECT_NE(url.find("---%20%D0%92%D0%B8%D0%BA"), std::string::npos) << url;
    EXPECT_EQ(url.find(' '), std::string::npos);
}

// --- store links ----------------------------------------------------------------------

TEST(Util, StorePagesPerPlatform) {
    struct Case {
        RuntimePlatform platform;
        const char* pakage;
        const char* rate;
        const char* myApps;
    };
    // On Apple platforms the app's own package turns into the store id from the settings, while
    // "987654321" is passed on as given. Linux has no store page of its own here, so both links
    // fall back to a search for the publisher, with the spaces left raw.
    const Case cases[] = {
        {RuntimePlatform::Android, "com.triviastudio.trivia", "market://details?id=com.triviastudio.trivia",
         "market://search?q=pub:Trivia+Studio+Games"},
        {RuntimePlatform::IPhonePlayer, "com.triviastudio.trivia", "itms-apps://apps.apple.com/app/id1000000001",
         "https://example.com/ios"},
        {RuntimePlatform::IPhonePlayer, "987654321", "itms-apps://apps.apple.com/app/id987654321",
         "https://example.com/ios"},
        {RuntimePlatform::OSXPlayer, "com.triviastudio.trivia", "itms-apps://apps.apple.com/app/id1000000001",
         "https://example.com/ios"},
        {RuntimePlatform::LinuxPlayer, "com.triviastudio.trivia", "market://search?q=Trivia Studio Games",
         "market://search?q=Trivia Studio Games"},
    };
    for (const auto& c : cases) {
        ServiceWorld sw(c.platform);
        useProduct(sw);
        Util::goToRateApp(c.pakage);
        Util::goToMyAPPs();
        // The order of the two calls above decides the indexes: the rating page is first, the list
        // of apps second.
        ASSERT_EQ(sw.world().openedURLs().size(), 2u);
        EXPECT_EQ(sw.world().openedURLs()[0], c.rate) << c.pakage << " on " << int(c.platform);
        EXPECT_EQ(sw.world().openedURLs()[1], c.myApps) << int(c.platform);
    }
}

TEST(Util, RatingThisAppAndTheMakersPage) {
    ServiceWorld sw(RuntimePlatform::Android);
    useProduct(sw);
    // Without an argument goToRateApp uses the app's own identifier, so it opens the same page as
    // goToRateThisApp.
    Util::goToRateApp();
    Util::goToRateThisApp();
    sw.world().createObject("Web")->addComponent<Util>()->goToVelmorWeb();
    EXPECT_EQ(sw.world().openedURLs(),
              (std::vector<std::string>{"market://details?id=com.triviastudio.trivia",
                                        "market://details?id=com.triviastudio.trivia", "https://example.com"}));
}

TEST(Util, AStoreIdFromOutsideCannotAddToTheLink) {
    ServiceWorld sw(RuntimePlatform::Android);
    // Escaping "&" and "=" keeps the whole string inside the id value; left raw, it would add a
    // second parameter named referrer.
    Util::goToRateApp("com.other&referrer=evil");
    EXPECT_EQ(sw.world().openedURLs().back(), "market://details?id=com.other%26referrer%3Devil");
}

// --- sharing ----------------------------------------------------------------------------

TEST(Util, ShareOnAndroidStartsASendIntentWithTheDownloadLink) {
    ServiceWorld sw(RuntimePlatform::Android);
    useProduct(sw);
    Util::share("Play with me!");
    const auto& started = platform::android::AndroidBridge::startedActivities();
    ASSERT_EQ(started.size(), 1u);
    const auto& intent = started[0];
    // The message and the link are joined by one space. The link is an https address, unlike the
    // market: one used for rating, so it also opens on devices without that store app.
    const std::string shared = "Play with me! https://play.google.com/store/apps/details?id=com.triviastudio.trivia";
    EXPECT_EQ(intent.className(), "android.content.Intent");
    EXPECT_EQ(intent.action(), "android.intent.action.SEND");
    EXPECT_EQ(intent.type(), "text/plain");
    EXPECT_EQ(intent.extra("android.intent.extra.TEXT"), shared);
    // The same text is put on the clipboard in addition to the intent.
    EXPECT_EQ(platform::Clipboard::lastText(), shared);
    EXPECT_TRUE(platform::ios::IosBridge::sharedTexts().empty());
}

TEST(Util, ShareOnIosGoesToTheNativeEntryPoint) {
    ServiceWorld sw(RuntimePlatform::IPhonePlayer);
    useProduct(sw);
    Util::share("Play with me!");
    // The link is built from the store id in the settings, not from the package name as on
    // Android.
    EXPECT_EQ(platform::ios::IosBridge::sharedTexts(),
              std::vector<std::string>{"Play with me! https://apps.apple.com/app/id1000000001"});
    EXPECT_TRUE(platform::android::AndroidBridge::startedActivities().empty());
}

// A desktop has no share sheet: the invitation goes to the clipboard, a toast
// says so and goes by itself, though no screen component asked for it.
TEST(Util, ShareOnTheDesktopCopiesTheInvitationAndSaysSo) {
    ServiceWorld sw(RuntimePlatform::LinuxPlayer);
    useProduct(sw);
    registerToastTemplates(sw.world());
    // The table is tab separated: the first row holds the word tag and the language codes, and
    // each further row a key with its texts.
    sw.world().resources().setText("string", "tag\ten\nshare_copied\tCopied!\n");
    Idioma::saveIdioma("en");
    Util::share("Play with me!");
    EXPECT_TRUE(platform::android::AndroidBridge::startedActivities().empty());
    EXPECT_TRUE(platform::ios::IosBridge::sharedTexts().empty());
    // Off the Apple platforms the Play link is used, so a desktop invitation carries the package
    // name.
    EXPECT_EQ(platform::Clipboard::lastText(),
              "Play with me! https://play.google.com/store/apps/details?id=com.triviastudio.trivia");
    sw.frames(1);
    engine::GameObject* label = sw.world().findObject("TextToast");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getComponent<engine::Text>()->text(), "Copied!");
    sw.seconds(Util::SHARE_TOAST_SECONDS + 0.1);
    EXPECT_TRUE(sw.world().findWithTag(Util::TOAST_TAG).empty());
    // A second share while a toast is up still copies, without a second toast.
    Util::share("Again");
    Util::share("And again");
    EXPECT_EQ(sw.world().findWithTag(Util::TOAST_TAG).size(), 1u);
    // Searching backwards from position 0 can only match at the start, which makes this a
    // starts-with check; the link follows the text.
    EXPECT_EQ(platform::Clipboard::lastText().rfind("And again", 0), 0u);
}

TEST(Util, TheGamesInvitationNamesTheApp) {
    ServiceWorld sw(RuntimePlatform::IPhonePlayer);
    useProduct(sw);
    // The name appears twice so that replacing just the first #appname would fail the test.
    sw.world().resources().setText("string", "tag\tes\ncompartir_punts\tJuega a #appname, #appname mola:\n");
    Idioma::saveIdioma("es");
    Util::share();
    EXPECT_EQ(platform::ios::IosBridge::sharedTexts(),
              std::vector<std::string>{"Juega a Trivia, Trivia mola: https://apps.apple.com/app/id1000000001"});
}

// --- installed apps ---------------------------------------------------------------------

TEST(Util, InstalledAppTestAsksThePackageManagerOnAndroidOnly) {
    {
        ServiceWorld sw(RuntimePlatform::IPhonePlayer);
        // The package is listed as installed here too, so the false answer comes from the platform
        // and not from a missing entry.
        platform::android::AndroidBridge::setInstalledPackages({"com.other.game"});
        EXPECT_FALSE(Util::isAppIsntalled("com.other.game"));
    }
    ServiceWorld sw(RuntimePlatform::Android);
    testing_support::LogCapture log;
    platform::android::AndroidBridge::setInstalledPackages({"com.other.game"});
    EXPECT_TRUE(Util::isAppIsntalled("com.other.game"));
    EXPECT_FALSE(Util::isAppIsntalled("com.not.there"));
    EXPECT_TRUE(log.contains(" ********LaunchOtherApp "));
}

TEST(Util, InstalledAppTestAnswersFalseWhenThePackageManagerFails) {
    ServiceWorld sw(RuntimePlatform::Android);
    testing_support::LogCapture log;
    // Listing the package as installed makes sure that the false below is caused by the failure.
    platform::android::AndroidBridge::setInstalledPackages({"com.other.game"});
    platform::android::AndroidBridge::setPackageManagerFailure("DeadObjectException");
    EXPECT_FALSE(Util::isAppIsntalled("com.other.game"));
    EXPECT_TRUE(log.contains("exceptionDeadObjectException"));
}

// With no browser or mail program to open a link, the player still gets it:
// on the clipboard (a mail link as its address alone), and a toast says so.
TEST(Util, ALinkNothingCouldOpenGoesToTheClipboardAndSaysSo) {
    struct Case {
        std::function<void()> open;
        std::string toast;
    };
    // A mail link and a web link use different toast texts, so each kind has its own case.
    const Case cases[] = {
        {[] { Util::SendEmail("Bug"); }, "Mail copied"},
        {[] { Util::goToRateApp("com.example.other"); }, "Link copied"},
    };
    for (const Case& c : cases) {
        ServiceWorld sw(RuntimePlatform::LinuxPlayer);
        useProduct(sw);
        registerToastTemplates(sw.world());
        sw.world().resources().setText("string", "tag\ten\nlink_copied\tLink copied\nmail_copied\tMail copied\n");
        Idioma::saveIdioma("en");
        sw.world().urlOpener = [](const std::string&) { return false; };
        // The world reports a refused link through this hook; Util's handler does the copying and
        // shows the toast.
        sw.world().onLinkNotOpened = Util::linkNotOpened;
        c.open();
        // The world records a link even when the opener refuses it, so the exact URL is available
        // for comparison.
        ASSERT_FALSE(sw.world().openedURLs().empty());
        const std::string url = sw.world().openedURLs().back();
        // The expected text comes from linkToCopy itself, so the fixed examples after the loop are
        // what pin down its result.
        EXPECT_EQ(platform::Clipboard::lastText(), Util::linkToCopy(url));
        sw.frames(1);
        engine::GameObject* label = sw.world().findObject("TextToast");
        ASSERT_NE(label, nullptr) << url;
        EXPECT_EQ(label->getComponent<engine::Text>()->text(), c.toast);
    }
    // The scheme and everything from the question mark on are removed, leaving the bare address; a
    // web link keeps its query.
    EXPECT_EQ(Util::linkToCopy("mailto:help@example.com?subject=Game%20bugs&body=x"), "help@example.com");
    EXPECT_EQ(Util::linkToCopy("https://example.com/a?b=c"), "https://example.com/a?b=c");
}

// A link that opened says nothing and copies nothing.
TEST(Util, ALinkThatOpenedIsNotCopied) {
    ServiceWorld sw(RuntimePlatform::LinuxPlayer);
    useProduct(sw);
    registerToastTemplates(sw.world());
    // A known text is placed first so that any copying would be visible.
    platform::Clipboard::setText("before");
    sw.world().urlOpener = [](const std::string&) { return true; };
    // The handler is connected here as well, so the silence is due to the opener's true and not to
    // an absent hook.
    sw.world().onLinkNotOpened = Util::linkNotOpened;
    Util::SendEmail("Bug");
    sw.frames(1);
    EXPECT_EQ(platform::Clipboard::lastText(), "before");
    EXPECT_TRUE(sw.world().findWithTag(Util::TOAST_TAG).empty());
}
