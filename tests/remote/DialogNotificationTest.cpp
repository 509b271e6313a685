/*
 * Drives the remote message dialog through whole app starts against a local HTTP server: a test
 * publishes a semicolon-separated message line, starts the scene, then looks at the dialog, the
 * stored preferences, the opened addresses and the log. A start decides on the message an earlier
 * start stored and also fetches the current one, so a new message needs two starts before it
 * shows. PlayerPrefs carries that state from start to start, and tests that need a fresh install
 * clear it first. Later tests cover the promotion picture, its cache and the static helpers that
 * measure, decode and name things.
 */
#include "remote/DialogNotification.h"

#include <gtest/gtest.h>

#include "engine/PlayerPrefs.h"
#include "engine/Ui.h"
#include "i18n/Idioma.h"
#include "platform/Crypto.h"
#include "platform/Settings.h"
#include "support/RemoteFixture.h"

using engine::PlayerPrefs;
using testing_support::messageLine;
using testing_support::NOTE_BUTTON;
using testing_support::NOTE_PICTURE;
using testing_support::NOTE_TEXT;
using testing_support::NOTE_TITLE;
using testing_support::OWN_FILE;
using testing_support::PICTURES;
using testing_support::pngOf;
using testing_support::SHARED_FILE;

namespace {

// Longer than fifty characters, so it gets the normal layout with the product name as title and
// this text unchanged below it.
const std::string LONG_TEXT = "A new version is out with hundreds of new questions: update to play them!";

// Adds lookups by button number to the remote fixture. Button 2 is the main action, 1 closes or
// postpones, and 0 refuses a promotion.
class DialogNotificationTest : public testing_support::RemoteFixture {
protected:
    // The first start only fetches; from the second on the stored message may show.
    void secondStart() {
        // Needs preferences without a stored message from an earlier start; otherwise this start
        // could already show one and the assertion below would fail.
        start();
        // A failed ASSERT leaves only this helper, not the calling test, so the test would go on
        // without its second start.
        ASSERT_FALSE(messageShown()) << "the very first start never shows a message";
        start();
    }
    bool buttonShown(int i) {
        engine::GameObject* b = at(NOTE_BUTTON + std::to_string(i));
        // A button that does not exist counts as hidden, and so does one whose dialog is closed,
        // because activeInHierarchy also looks at the parents.
        return b && b->activeInHierarchy();
    }
    std::string label(int i) { return textAt(NOTE_BUTTON + std::to_string(i)); }
    bool exceptionLogged(const std::string& part) { return log_.contains(engine::LogChannel::Exception, part); }
};

TEST_F(DialogNotificationTest, AMessageReachesThePlayerAtTheSecondStart) {
    publishOwn(messageLine(7, DialogNotification::MESSAGE, LONG_TEXT));
    start();
    EXPECT_FALSE(messageShown());
    EXPECT_EQ(PlayerPrefs::GetInt("firts_time_open_app"), 1);
    // The literal 5 pins the number behind MESSAGE. Published files carry the number, so
    // renumbering the constants would change what existing messages mean.
    EXPECT_EQ(PlayerPrefs::GetString("text_information"), messageLine(7, 5, LONG_TEXT));

    start();
    ASSERT_TRUE(messageShown());
    EXPECT_EQ(textAt(NOTE_TEXT), LONG_TEXT);
    EXPECT_EQ(textAt(NOTE_TITLE), "Trivia");  // the product name
    EXPECT_EQ(label(2), "OK");
    EXPECT_EQ(label(1), "Close");
    EXPECT_FALSE(buttonShown(0));
    // This static flag tells the rest of the app that a message was shown; the rate-us dialog
    // depends on it staying false otherwise.
    EXPECT_TRUE(DialogNotification::shaMostrat);
}

TEST_F(DialogNotificationTest, TheOwnFileFallsBackToTheSharedOne) {
    struct Case {
        const char* name;
        testing_support::LocalHttpServer::Response own;
    };
    auto answer = [](int status, std::string body) {
        testing_support::LocalHttpServer::Response r;
        r.status = status;
        r.body = std::move(body);
        return r;
    };
    testing_support::LocalHttpServer::Response slow;
    slow.hang = true;
    // The cases separate the reasons for a refusal. The error page holds eight fields, enough for
    // a message line, so its status has to rule it out; the five-field line arrives with status
    // 200 and fails on its count.
    const Case cases[] = {
        {"missing", answer(404, "not found")},
        {"server error", answer(500, "1;2;3;4;5;6;7;8")},  // an error page is no message, whatever it holds
        {"too few fields", answer(200, "1;5;0;9;all")},
        {"empty", answer(200, "  \n")},
        // A sound message padded past the cap: refused whole, never cut short.
        {"oversized", answer(200, messageLine(9, 5, LONG_TEXT) + std::string(DialogNotification::MAX_MESSAGE_BYTES, ' '))},
        {"slower than the timeout", slow},
    };
    // Keeps the hanging case short: the request to the own file is given up after 0.3 seconds and
    // the shared file is tried next.
    messageTimeout_ = 0.3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::DeleteAll();
        server_.on(OWN_FILE, c.own);
        publish(SHARED_FILE, messageLine(3, DialogNotification::MESSAGE, LONG_TEXT + " (shared)"));
        start();
        // Id 3 and the "(shared)" ending show which file the stored line came from. One start is
        // enough, since fetching already stores the line.
        EXPECT_EQ(PlayerPrefs::GetString("text_information"), messageLine(3, 5, LONG_TEXT + " (shared)"));
    }
}

TEST_F(DialogNotificationTest, AFileSavedWithAByteOrderMarkAndLineEndStillCounts) {
    // If the three mark bytes stayed, they would become part of the first field and the id would
    // no longer read as the number 7.
    publishOwn("\xEF\xBB\xBF" + messageLine(7, DialogNotification::MESSAGE, LONG_TEXT) + "\r\n");
    secondStart();
    EXPECT_EQ(PlayerPrefs::GetString("text_information"), messageLine(7, 5, LONG_TEXT));
    EXPECT_TRUE(messageShown());
}

TEST_F(DialogNotificationTest, WhenBothFilesFailTheStoredMessageStays) {
    publishOwn(messageLine(7, DialogNotification::MESSAGE, LONG_TEXT));
    start();
    publish(OWN_FILE, "gone", 404);
    publish(SHARED_FILE, "gone", 404);
    // The decision uses the stored line, so the message shows although both requests of this start
    // fail, and the failures must not overwrite that line.
    start();
    EXPECT_TRUE(messageShown());
    EXPECT_EQ(PlayerPrefs::GetString("text_information"), messageLine(7, 5, LONG_TEXT));
}

TEST_F(DialogNotificationTest, EachTypeLabelsAndHidesItsButtons) {
    struct Case {
        int type;
        const char* b2;
        const char* b1;  // nullptr: hidden
        const char* b0;
        const char* title;
    };
    // The last row is a type without a constant: an unknown number gets the buttons and title of
    // an ordinary message.
    const Case cases[] = {
        {DialogNotification::CRITICAL_UPDATE, "Download", nullptr, nullptr, "Trivia"},
        {DialogNotification::UPDATE, "Download", "Close", nullptr, "Trivia"},
        {DialogNotification::PUBLICITY, "Download", "Later", "No, thanks", "New free game!"},
        {DialogNotification::INTERNAL_MESSAGE, "OK", nullptr, nullptr, "Trivia"},
        {DialogNotification::MESSAGE, "OK", "Close", nullptr, "Trivia"},
        {42, "OK", "Close", nullptr, "Trivia"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        PlayerPrefs::DeleteAll();
        // The type also goes into the id, so the cases have different ids, such as 52 for type 42,
        // and none of them is 0, which would keep the message hidden.
        publishOwn(messageLine(10 + c.type, c.type, LONG_TEXT));
        secondStart();
        ASSERT_TRUE(messageShown());
        EXPECT_EQ(label(2), c.b2);
        EXPECT_EQ(buttonShown(1), c.b1 != nullptr);
        if (c.b1) {
            EXPECT_EQ(label(1), c.b1);
        }
        EXPECT_EQ(buttonShown(0), c.b0 != nullptr);
        if (c.b0) {
            EXPECT_EQ(label(0), c.b0);
        }
        EXPECT_EQ(textAt(NOTE_TITLE), c.title);
        // The picture object is present for the other types too and is merely inactive, so it can
        // be looked up without a null check here.
        EXPECT_EQ(at(NOTE_PICTURE)->activeSelf(), c.type == DialogNotification::PUBLICITY);
    }
}

TEST_F(DialogNotificationTest, TheLabelsFollowALanguageChange) {
    publishOwn(messageLine(3, DialogNotification::PUBLICITY, LONG_TEXT));
    secondStart();
    // The dialog is already open at this point, so its labels have to be rewritten in place rather
    // than at the next start.
    Idioma::changeLanguageStatic(Idioma::GERMAN);
    EXPECT_EQ(label(2), "Herunterladen");
    EXPECT_EQ(label(1), "Später");
    EXPECT_EQ(label(0), "Nein, danke");
    ASSERT_TRUE(tap(NOTE_BUTTON + "2"));
    // The key is the prefix, then the package, then the id 3. A promotion's download button writes
    // it, which proves that the action follows the button and not its translated label.
    EXPECT_EQ(PlayerPrefs::GetInt("NO_MOREcom.other.game3"), 1) << "still the download button";
}

TEST_F(DialogNotificationTest, FiftyCharactersOrFewerShowTheShortLayout) {
    const std::string fifty(50, 'a'), fiftyOne(51, 'a');
    // Letters, not bytes: 50 accented letters are 100 bytes and still short.
    std::string accented;
    for (int i = 0; i < 50; ++i) accented += "\xc3\xa9";
    struct Case {
        std::string text;
        bool shortLayout;
    };
    // Fifty and fifty-one letters sit on either side of the limit, and the accented text would
    // land on the wrong side if bytes were counted.
    for (const Case& c : {Case{fifty, true}, Case{accented, true}, Case{fiftyOne, false}}) {
        SCOPED_TRACE(c.text);
        PlayerPrefs::DeleteAll();
        publishOwn(messageLine(1, DialogNotification::UPDATE, c.text));
        secondStart();
        ASSERT_TRUE(messageShown());
        // In the short layout the message serves as a name: it becomes the title and is also set
        // into a ready-made sentence.
        if (c.shortLayout) {
            EXPECT_EQ(textAt(NOTE_TITLE), c.text);
            EXPECT_EQ(textAt(NOTE_TEXT), "Download " + c.text + " for free and give it a try.");
        } else {
            EXPECT_EQ(textAt(NOTE_TITLE), "Trivia");
            EXPECT_EQ(textAt(NOTE_TEXT), c.text);
        }
    }
}

TEST_F(DialogNotificationTest, TheDecisionFiltersByVersionLanguageIdAndOrigin) {
    struct Case {
        const char* name;
        std::string line;
        std::string version;
        bool shown;
    };
    const std::string self = "com.triviastudio.trivia";
    // Versions compare as decimal numbers, not part by part: "1.10" reads as 1.1, which lies
    // within 1.0 to 1.5 but below 1.2. Both bounds are inclusive, so "1.0.0", read as 1.0, passes
    // the range 1 to 1. The filter on the app's own package stops a promotion (type 3) but lets an
    // update (type 2) through.
    const Case cases[] = {
        {"inside the range", messageLine(1, 5, LONG_TEXT, "p", "", "all", "1.0;1.5"), "1.10", true},
        {"1.10 is 1.1, below 1.2", messageLine(1, 5, LONG_TEXT, "p", "", "all", "1.2;2"), "1.10", false},
        {"above the maximum", messageLine(1, 5, LONG_TEXT, "p", "", "all", "0.1;0.9"), "1.0.0", false},
        {"a three-part version reads as 1.0", messageLine(1, 5, LONG_TEXT, "p", "", "all", "1;1"), "1.0.0", true},
        {"ALL in capitals", messageLine(1, 5, LONG_TEXT, "p", "", "ALL"), "1.0.0", true},
        {"EN is en", messageLine(1, 5, LONG_TEXT, "p", "", "EN"), "1.0.0", true},
        {"another language", messageLine(1, 5, LONG_TEXT, "p", "", "de"), "1.0.0", false},
        {"id 0", messageLine(0, 5, LONG_TEXT), "1.0.0", false},
        {"promoting this very app", messageLine(1, 3, LONG_TEXT, self), "1.0.0", false},
        {"an update of this very app", messageLine(1, 2, LONG_TEXT, self), "1.0.0", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::DeleteAll();
        world().app().version = c.version;
        publishOwn(c.line);
        secondStart();
        EXPECT_EQ(messageShown(), c.shown);
        // The flag must agree with the screen in the filtered cases as well, or a message nobody
        // saw would hold back the rate-us dialog.
        EXPECT_EQ(DialogNotification::shaMostrat, c.shown);
    }
}

TEST_F(DialogNotificationTest, OnIosTheIphoneFileAndTheStoreIdCount) {
    world().app().platform = engine::RuntimePlatform::IPhonePlayer;
    // On iOS the message comes from a file of its own, and the package field holds a numeric App
    // Store id, from which the store address is built.
    publish("/APPS/com.triviastudio.trivia/messageKestraIphone2.txt",
            messageLine(4, DialogNotification::PUBLICITY, LONG_TEXT, "1000000009"));
    secondStart();
    ASSERT_TRUE(messageShown());
    ASSERT_TRUE(tap(NOTE_BUTTON + "2"));
    ASSERT_FALSE(world().openedURLs().empty());
    EXPECT_EQ(world().openedURLs().back(), "itms-apps://apps.apple.com/app/id1000000009");

    // A promotion of this very game, by its App Store id, is never shown.
    PlayerPrefs::DeleteAll();
    publish("/APPS/com.triviastudio.trivia/messageKestraIphone2.txt",
            messageLine(5, DialogNotification::PUBLICITY, LONG_TEXT, platform::Settings::current().links.iosStoreId));
    secondStart();
    EXPECT_FALSE(messageShown());
}

TEST_F(DialogNotificationTest, FrenchAndSpanishReadTheirOwnFields) {
    Idioma::saveIdioma(Idioma::FRENCH);
    publishOwn(messageLine(1, 5, LONG_TEXT));
    secondStart();
    // The French text is the ninth field, after the English one, and the test line marks it with
    // "FR ".
    EXPECT_EQ(textAt(NOTE_TEXT), "FR " + LONG_TEXT);

    // Nine fields cannot be shown in Spanish: the decision fails every time.
    PlayerPrefs::DeleteAll();
    Idioma::saveIdioma(Idioma::SPANISH);
    // This line ends with the French field, the ninth, while Spanish reads the tenth. It is long
    // enough for other languages and fails only once Spanish is asked for.
    publishOwn("1;5;0;9;all;p;;" + LONG_TEXT + ";FR");
    secondStart();
    EXPECT_FALSE(messageShown());
    EXPECT_TRUE(exceptionLogged("needs 10"));
}

TEST_F(DialogNotificationTest, ABrokenStoredMessageEndsTheDecisionAndBreaksNothingElse) {
    struct Case {
        const char* name;
        std::string stored;
        const char* logged;
    };
    // Each line breaks one field and names the text the log must contain. 70000 exceeds the 16-bit
    // maximum of 32767, and 99999999999 the 32-bit maximum of 2147483647. In the last line the
    // byte E9 is followed by a space, where UTF-8 requires a continuation byte.
    const Case cases[] = {
        {"seven fields", "1;5;0;9;all;p;img", "7 fields"},
        {"a type that is no number", "1;x;0;9;all;p;;" + LONG_TEXT, "type \"x\""},
        {"a type past 16 bits", "1;70000;0;9;all;p;;" + LONG_TEXT, "16-bit"},
        {"a version that is no number", "1;5;one;9;all;p;;" + LONG_TEXT, "minimum version"},
        {"an id that is no number", "x1;5;0;9;all;p;;" + LONG_TEXT, "id \"x1\""},
        {"an id past 32 bits", "99999999999;5;0;9;all;p;;" + LONG_TEXT, "32-bit"},
        {"text that is not UTF-8", "1;5;0;9;all;p;;caf\xe9 " + LONG_TEXT, "not UTF-8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::DeleteAll();
        log_.clear();
        publishOwn(c.stored);
        start();
        // Remembers the count before the second start. The decision on the broken line fails in
        // that start, yet its fetch must still run, or a broken message could never be replaced.
        int served = server_.requestsServed();
        start();
        EXPECT_FALSE(messageShown());
        EXPECT_FALSE(DialogNotification::shaMostrat) << "the rate-us dialog may still open";
        EXPECT_TRUE(exceptionLogged(c.logged)) << "no exception line naming " << c.logged;
        EXPECT_GT(server_.requestsServed(), served) << "the start still fetches";

        // A sound message published later replaces it and shows.
        publishOwn(messageLine(2, 5, LONG_TEXT));
        // This start still decides on the broken line and merely fetches the sound one; the next
        // start shows it.
        start();
        start();
        EXPECT_TRUE(messageShown());
    }
}

TEST_F(DialogNotificationTest, CloseKeepsTheDialogAwayUntilTheNextDay) {
    publishOwn(messageLine(7, DialogNotification::MESSAGE, LONG_TEXT));
    secondStart();
    ASSERT_TRUE(tap(NOTE_BUTTON + "1"));
    EXPECT_FALSE(messageShown());
    // Closing stores the tick count of midnight of the current day, not the moment of the tap, so
    // the limit follows the calendar.
    EXPECT_EQ(PlayerPrefs::GetString("DialogNoti"), std::to_string(engine::ticksOf({2026, 12, 24})));

    // One minute before midnight the dialog stays away and two minutes later it shows: a new date
    // is what counts, not twenty-four hours.
    setDate("2026-12-24T23:59:00");
    start();
    EXPECT_FALSE(messageShown());
    setDate("2026-12-25T00:01:00");
    start();
    EXPECT_TRUE(messageShown());
}

TEST_F(DialogNotificationTest, ANewMessageReArmsTheDailyLimit) {
    publishOwn(messageLine(7, DialogNotification::MESSAGE, LONG_TEXT));
    secondStart();
    ASSERT_TRUE(tap(NOTE_BUTTON + "1"));
    // The same message again does not; a new id (or package) the same day does.
    start();
    EXPECT_FALSE(messageShown());
    EXPECT_NE(PlayerPrefs::GetString("DialogNoti"), "0");
    publishOwn(messageLine(8, DialogNotification::MESSAGE, LONG_TEXT));
    start();  // fetches the new one; the decision was taken on the old one
    EXPECT_FALSE(messageShown());
    // Storing a message with a new id sets the closing day back to "0", so the start after this
    // one finds no closing for today.
    EXPECT_EQ(PlayerPrefs::GetString("DialogNoti"), "0");
    start();
    EXPECT_TRUE(messageShown());
}

TEST_F(DialogNotificationTest, TheButtonsDoWhatTheirLabelsSay) {
    struct Case {
        const char* name;
        int type;
        int button;
        bool blockedForGood;
        bool storePageOpened;
        bool shownAtNextStart;
    };
    // Downloading or refusing a promotion blocks it for good, while "later" only sets the daily
    // limit, which also hides it at the next start. The main button of an update or a message sets
    // neither, so those come back at once.
    const Case cases[] = {
        {"download a promotion", DialogNotification::PUBLICITY, 2, true, true, false},
        {"refuse a promotion", DialogNotification::PUBLICITY, 0, true, false, false},
        {"a promotion for later", DialogNotification::PUBLICITY, 1, false, false, false},
        {"download an update", DialogNotification::UPDATE, 2, false, true, true},
        {"OK on a message", DialogNotification::MESSAGE, 2, false, false, true},
        {"OK on an internal message", DialogNotification::INTERNAL_MESSAGE, 2, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::DeleteAll();
        publishOwn(messageLine(5, c.type, LONG_TEXT, "com.other.game"));
        secondStart();
        // The list of opened addresses keeps growing over the cases, so the check below compares
        // with the count before the tap.
        size_t opened = world().openedURLs().size();
        ASSERT_TRUE(tap(NOTE_BUTTON + std::to_string(c.button)));
        EXPECT_FALSE(messageShown());
        // GetInt gives 0 for a key that was never written, so a missing mark and an unblocked
        // promotion look the same.
        EXPECT_EQ(PlayerPrefs::GetInt("NO_MOREcom.other.game5"), c.blockedForGood ? 1 : 0);
        EXPECT_EQ(world().openedURLs().size(), opened + (c.storePageOpened ? 1 : 0));
        start();
        EXPECT_EQ(messageShown(), c.shownAtNextStart);
    }
}

TEST_F(DialogNotificationTest, ARefusedPromotionComesBackOnlyWithANewId) {
    publishOwn(messageLine(5, DialogNotification::PUBLICITY, LONG_TEXT, "com.other.game"));
    secondStart();
    ASSERT_TRUE(tap(NOTE_BUTTON + "0"));
    // More than two weeks later the daily limit has long run out, so only the lasting refusal can
    // still hide the promotion.
    setDate("2027-01-10T10:00:00");
    start();
    EXPECT_FALSE(messageShown());
    publishOwn(messageLine(6, DialogNotification::PUBLICITY, LONG_TEXT, "com.other.game"));
    // The refusal is kept under package and id, so id 6 is not covered by the mark for id 5. This
    // start fetches it and the next one shows it.
    start();
    start();
    EXPECT_TRUE(messageShown());
}

TEST_F(DialogNotificationTest, TheStorePageOfAPromotionIsThatOfItsPackage) {
    world().app().platform = engine::RuntimePlatform::Android;
    // The package comes from a downloaded file and goes into a store address. Escaping turns
    // "&x=1" into "%26x%3D1", so it stays part of the id and cannot add a parameter.
    publishOwn(messageLine(5, DialogNotification::PUBLICITY, LONG_TEXT, "com.other.game&x=1"));
    secondStart();
    ASSERT_TRUE(tap(NOTE_BUTTON + "2"));
    ASSERT_FALSE(world().openedURLs().empty());
    EXPECT_EQ(world().openedURLs().back(), "market://details?id=com.other.game%26x%3D1");
}

// --- the promotion picture ------------------------------------------------------------------

class PromotionPictureTest : public DialogNotificationTest {
protected:
    engine::Image* picture() { return at(NOTE_PICTURE)->getComponent<engine::Image>(); }
    void promote(const std::string& pictureName) {
        publishOwn(messageLine(5, DialogNotification::PUBLICITY, "Planet Quiz", "com.other.game", pictureName));
    }
};

TEST_F(PromotionPictureTest, TheDownloadedPictureIsShownAndCachedForTheNextStart) {
    publishBytes(std::string(PICTURES) + "planets.png", pngOf(40, 30));
    promote("planets.png");
    secondStart();
    ASSERT_TRUE(messageShown());
    ASSERT_NE(picture()->sprite, nullptr);
    EXPECT_EQ(picture()->sprite->width, 40);
    EXPECT_EQ(picture()->sprite->height, 30);
    EXPECT_TRUE(picture()->enabled());
    // The download is kept as Base64 text under this key, and the next start reads it back.
    ASSERT_TRUE(PlayerPrefs::HasKey("base64_sprite"));

    // Next start: the cached picture is there before any download.
    publish(std::string(PICTURES) + "planets.png", "gone", 404);
    start();
    ASSERT_NE(picture()->sprite, nullptr);
    EXPECT_EQ(picture()->sprite->width, 40);
}

TEST_F(PromotionPictureTest, ABrokenPictureLeavesTheDialogWithoutOne) {
    std::vector<uint8_t> huge = pngOf(8, 8);
    // The header claims 5000 x 5000 pixels (the checksum no longer matches;
    // nothing may get as far as reading it).
    huge[16] = 0, huge[17] = 0, huge[18] = 0x13, huge[19] = 0x88;
    huge[20] = 0, huge[21] = 0, huge[22] = 0x13, huge[23] = 0x88;
    std::vector<uint8_t> truncated = pngOf(16, 16);
    // Signature and header chunk take 33 bytes, so 40 bytes still state a correct size of 16 x 16
    // and the data breaks off in the next chunk.
    truncated.resize(40);
    struct Case {
        const char* name;
        std::vector<uint8_t> body;
        int status;
    };
    const std::string text = "<html>not a picture</html>";
    const Case cases[] = {
        {"missing", {}, 404},
        {"not a picture", std::vector<uint8_t>(text.begin(), text.end()), 200},
        {"claims 5000 x 5000", huge, 200},
        {"cut short", truncated, 200},
        {"larger than the cap", std::vector<uint8_t>(DialogNotification::MAX_PICTURE_BYTES + 1, 0x89), 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::DeleteAll();
        publish(std::string(PICTURES) + "p.png", std::string(c.body.begin(), c.body.end()), c.status);
        promote("p.png");
        secondStart();
        EXPECT_TRUE(messageShown());
        // A failed picture must not hold back the message: the dialog shows without it, and
        // nothing is cached that would fail again at the next start.
        EXPECT_EQ(picture()->sprite, nullptr);
        EXPECT_FALSE(picture()->enabled()) << "an empty picture would draw a plain square";
        EXPECT_FALSE(PlayerPrefs::HasKey("base64_sprite"));
    }
}

TEST_F(PromotionPictureTest, TheStoredPictureNameIsAskedForEvenWhenEmpty) {
    struct Case {
        const char* name;
        std::string pictureName;
        std::string servedAt;
        int width;
    };
    // The widths 21 and 22 tell which address served the picture. An empty name adds nothing to
    // the folder address, and that address is requested as it stands.
    const Case cases[] = {
        {"a name", "moon.png", std::string(PICTURES) + "moon.png", 21},
        {"no name: the folder's own address", "", PICTURES, 22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::DeleteAll();
        publishBytes(c.servedAt, pngOf(c.width, 5));
        promote(c.pictureName);
        secondStart();
        ASSERT_TRUE(messageShown());
        ASSERT_NE(picture()->sprite, nullptr);
        EXPECT_EQ(picture()->sprite->width, c.width);
    }
}

TEST_F(PromotionPictureTest, APictureNameStaysInsideThePictureFolder) {
    // Served where an unescaped name would lead: never asked for.
    publishBytes("/APPS/x.png", pngOf(11, 11));
    publishBytes("/x.png", pngOf(12, 12));
    // Escaping the slashes turns the name into a single path part inside the folder. The widths
    // 11, 12 and 13 show which of the three addresses was asked for.
    publishBytes(std::string(PICTURES) + "..%2F..%2Fx.png", pngOf(13, 13));
    promote("../../x.png");
    secondStart();
    ASSERT_NE(picture()->sprite, nullptr);
    EXPECT_EQ(picture()->sprite->width, 13);

    PlayerPrefs::DeleteAll();
    // The name ".." has no slash to escape, so its dots must be escaped instead; left as they are,
    // they would lead to the parent folder, where the picture 15 wide is waiting.
    publishBytes(std::string(PICTURES) + "%2E%2E", pngOf(14, 14));
    publishBytes("/APPS/VELMORLIB/moregames/", pngOf(15, 15));
    promote("..");
    secondStart();
    ASSERT_NE(picture()->sprite, nullptr);
    EXPECT_EQ(picture()->sprite->width, 14);
}

TEST(DialogNotificationPicture, ReadIntReadsOnlyThePngHeader) {
    // A width of 300 is 0x012C and fills two bytes, so reading them in the wrong order would give
    // another number.
    std::vector<uint8_t> png = pngOf(300, 2);
    std::vector<uint8_t> notPng = png;
    notPng[1] = 'X';
    // Twenty bytes include the whole width but end before the height.
    std::vector<uint8_t> shortPng(png.begin(), png.begin() + 20);
    struct Case {
        const char* name;
        std::vector<uint8_t> data;
        bool sized;
    };
    const Case cases[] = {
        {"a PNG", png, true},
        {"empty", {}, false},
        {"three bytes", {1, 2, 3}, false},
        {"a wrong signature", notPng, false},
        {"a header cut at 20 bytes", shortPng, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int w = -1, h = -1;
        EXPECT_EQ(DialogNotification::GetImageSize(c.data, w, h), c.sized);
        // Offset 18 lies well inside the picture with the wrong signature, so there the refusal
        // comes from the signature and not from the length.
        EXPECT_EQ(DialogNotification::ReadInt(c.data, 18).has_value(), c.sized);
        if (c.sized) {
            EXPECT_EQ(w, 300);
            EXPECT_EQ(h, 2);
        }
    }
    // Four bytes starting at the last one would run past the end, so the read must be refused even
    // in a sound PNG.
    EXPECT_FALSE(DialogNotification::ReadInt(png, png.size() - 1).has_value());
}

TEST(DialogNotificationPicture, HeaderSizesOfPngAndJpeg) {
    uint32_t w = 0, h = 0;
    ASSERT_TRUE(DialogNotification::pictureHeaderSize(pngOf(368, 5), w, h));
    EXPECT_EQ(w, 368u);
    EXPECT_EQ(h, 5u);
    // SOI, an APP0 segment of 16 bytes, then a baseline frame header: 480 high, 640 wide.
    std::vector<uint8_t> jpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10};
    // The segment length 0x0010 counts its own two bytes, so 14 more bytes complete the 16.
    jpeg.resize(jpeg.size() + 14, 0);
    // After the marker FF C0 come the length, the sample depth of 8, the height 0x01E0 (480), the
    // width 0x0280 (640) and the component count. JPEG puts the height first, the reverse of PNG.
    for (uint8_t b : {0xFF, 0xC0, 0x00, 0x11, 0x08, 0x01, 0xE0, 0x02, 0x80, 0x03}) jpeg.push_back(b);
    ASSERT_TRUE(DialogNotification::pictureHeaderSize(jpeg, w, h));
    EXPECT_EQ(w, 640u);
    EXPECT_EQ(h, 480u);
    // Ten bytes end inside the APP0 segment, so the search for a frame header must stop at the end
    // of the data.
    std::vector<uint8_t> cut(jpeg.begin(), jpeg.begin() + 10);
    EXPECT_FALSE(DialogNotification::pictureHeaderSize(cut, w, h));
    EXPECT_FALSE(DialogNotification::pictureHeaderSize({'G', 'I', 'F', '8'}, w, h));
}

// A PNG whose chunk claims far more bytes than the picture holds: the
// decoder would checksum gigabytes that are not there, for seconds on end.
// Refused before decoding, downloaded or cached alike; a sound one decodes.
TEST(DialogNotificationPicture, APngWhosePartsClaimMoreThanItHoldsIsRefusedAtOnce) {
    std::vector<uint8_t> sound = pngOf(16, 16);
    std::vector<uint8_t> lying(sound.begin(), sound.begin() + 33);  // signature and header chunk
    // The length field 0x7FFF0000 claims 2147418112 bytes for a gAMA chunk, while four bytes of
    // data follow its name.
    for (int b : {0x7F, 0xFF, 0x00, 0x00, int('g'), int('A'), int('M'), int('A'), 0, 0, 0xB1, 0x8F})
        lying.push_back(uint8_t(b));
    // The end chunk has no data, so it is 12 bytes long: length, name and checksum, four bytes
    // each.
    std::vector<uint8_t> noEnd(sound.begin(), sound.end() - 12);  // the end chunk cut off
    std::string why;
    EXPECT_TRUE(DialogNotification::decodePromotionPicture("sound.png", sound, why)) << why;
    for (const auto* bad : {&lying, &noEnd}) {
        why.clear();
        EXPECT_FALSE(DialogNotification::decodePromotionPicture("lying.png", *bad, why));
        EXPECT_NE(why.find("is damaged"), std::string::npos) << why;
        engine::PlayerPrefs::openInMemory();
        // Puts the same bytes where the cache would hold them, since the cached path must refuse
        // them as the download does.
        engine::PlayerPrefs::SetString(DialogNotification::BASE64_SPRITE, platform::crypto::base64Encode(*bad));
        EXPECT_EQ(DialogNotification::Base64ToTexture2D(), nullptr);
    }
    // There is no fixture here to clean up, so the damaged picture is dropped by opening an empty
    // store.
    engine::PlayerPrefs::openInMemory();
}

TEST_F(DialogNotificationTest, TheCachedPictureIsReadOnlyWhenSound) {
    EXPECT_EQ(DialogNotification::Base64ToTexture2D(), nullptr);
    std::string png = platform::crypto::base64Encode(pngOf(9, 7));
    std::string notPng = platform::crypto::base64Encode(std::vector<uint8_t>(40, 'a'));
    struct Case {
        const char* name;
        std::string stored;
        bool picture;
    };
    // The rows fail at successive stages: "%%%%" does not decode, "AAEC" decodes to the bytes 0, 1
    // and 2, too few for a header, and the forty letters are long enough but lack a picture
    // signature.
    const Case cases[] = {
        {"a PNG", png, true},
        {"not Base64", "%%%%", false},
        {"Base64 of something else", notPng, false},
        {"Base64 of three bytes", "AAEC", false},
        {"longer than the cap", std::string(DialogNotification::MAX_BASE64_CHARS + 4, 'A'), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::SetString("base64_sprite", c.stored);
        engine::SpriteRef s = DialogNotification::Base64ToTexture2D();
        EXPECT_EQ(s != nullptr, c.picture);
        if (s) {
            EXPECT_EQ(s->width, 9);
        }
    }
}

TEST(DialogNotificationKeys, ARefusalIsKeptUnderThePackageAndTheId) {
    // The id is the first argument but comes last in the key. The second row uses two numbers, as
    // on iOS, where swapped arguments would otherwise go unnoticed.
    EXPECT_EQ(DialogNotification::dontShowMoreKey("31", "com.triviastudio.planets"), "NO_MOREcom.triviastudio.planets31");
    EXPECT_EQ(DialogNotification::dontShowMoreKey("1000000001", "1000000002"), "NO_MORE10000000021000000001");
    // The package is escaped before it enters the key: the space becomes %20 and the line end %0A.
    EXPECT_EQ(DialogNotification::dontShowMoreKey("7", "a b\n"), "NO_MOREa%20b%0A7");
}

TEST(DialogNotificationText, TheMessageIsPlainText) {
    // Each control character turns into one space, including the escape byte and 0x7F, so the rest
    // of the colour code stays behind as harmless letters.
    EXPECT_EQ(DialogNotification::plainText("a\tb\nc\x1b[31m\x7f"), "a b c [31m ");
    // Tags are kept as literal text, and the two bytes of the accented letter pass unchanged
    // because they are not control characters.
    EXPECT_EQ(DialogNotification::plainText("<b>caf\xc3\xa9</b>"), "<b>caf\xc3\xa9</b>");
}

TEST_F(DialogNotificationTest, WithoutAServerNothingIsFetchedAndTheLogSaysSoOnce) {
    scene().services().settings([](platform::Settings& s) { s.links.messageServer = ""; });
    start();
    start();
    EXPECT_EQ(server_.requestsServed(), 0);
    int said = 0;
    // The comparison adds 1 for a matching line and 0 otherwise, so said counts the notices from
    // both starts together.
    for (const auto& [channel, line] : log_.lines()) said += line.find("no message server") != std::string::npos;
    EXPECT_EQ(said, 1);
}

}  // namespace
