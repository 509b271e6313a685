/*
 * Checks how the settings text is read, validated and put in force. The failing cases start from
 * the copy built into the program, change one piece, write the result into a temporary folder and
 * load it, so that each departs from a valid file in a single place. Settings::current() is shared
 * by the whole process: a successful load replaces it, a refused one must leave it alone, and
 * resetCurrent() brings the built-in values back. Tests that call load therefore hold a guard that
 * resets it on the way out.
 */
#include "platform/Settings.h"

#include <gtest/gtest.h>


#include "support/TempDir.h"

using platform::Settings;
using testing_support::TempDir;

namespace {
// The reset sits in a destructor so that it also runs when a failed ASSERT returns early from the
// test. Otherwise the loaded settings would stay in force for later tests in the same process.
struct SettingsReset {
    ~SettingsReset() { Settings::resetCurrent(); }
};

// The shipped text with its first `from` replaced by `to` ("" when absent).
std::string shippedWith(const std::string& from, const std::string& to) {
    std::string text = Settings::builtInText();
    size_t at = text.find(from);
    // An absent piece gives an empty text rather than the unedited one, which is valid and would
    // make a test fail for a misleading reason. Callers assert that the result is not empty before
    // they use it.
    if (at == std::string::npos) return "";
    return text.replace(at, from.size(), to);
}
}  // namespace

TEST(Settings, BuiltInCopyIsTheShippedFile) {
    std::string error;
    auto shipped = Settings::fromFile(TRIVIA_SETTINGS_FILE, &error);
    // This has to be an ASSERT: the comparisons below dereference the result, which holds nothing
    // when reading failed.
    ASSERT_TRUE(shipped) << error;
    const Settings& b = Settings::builtIn();
    // Only the fields listed here are compared, so a new setting is covered once it has a line of
    // its own.
    EXPECT_EQ(b.app.productName, shipped->app.productName);
    EXPECT_EQ(b.app.packageIdentifier, shipped->app.packageIdentifier);
    EXPECT_EQ(b.links.messageServer, shipped->links.messageServer);
    EXPECT_EQ(b.ads.testDevices, shipped->ads.testDevices);
    EXPECT_EQ(b.gameServices.achievements, shipped->gameServices.achievements);
    EXPECT_EQ(b.cipher.password, shipped->cipher.password);
    EXPECT_EQ(b.cipher.salt, shipped->cipher.salt);
}

TEST(Settings, ShippedValuesHoldWhatTheGameNeeds) {
    const Settings& s = Settings::builtIn();
    // The question banks in the field are enciphered with this password.
    EXPECT_EQ(s.cipher.password, "TrivoPlays_k");
    EXPECT_EQ(s.ads.testDevices.size(), 6u);
    // Only the length is looked at here. That the characters are hexadecimal digits is a rule of
    // the parser, tried by the "device not hex" case below.
    for (const auto& id : s.ads.testDevices) EXPECT_EQ(id.size(), 32u) << id;
    EXPECT_EQ(s.app.platform, platform::PlatformKind::Desktop);
    EXPECT_EQ(s.services.signIn, platform::SignInBehaviour::Ask);
    EXPECT_EQ(s.ads.rewardedResult, platform::RewardedResult::Finished);
    EXPECT_TRUE(s.ads.rewardedReady);
    EXPECT_DOUBLE_EQ(s.ads.interstitialFillRate, 1.0);
    EXPECT_DOUBLE_EQ(s.ads.interstitialLoadSeconds, 0.5);
    for (const auto& id : s.gameServices.achievements) EXPECT_FALSE(id.empty());
    // Nothing ships pointing at a real host: no message server, no fetch.
    EXPECT_EQ(s.links.messageServer, "");
    EXPECT_EQ(Settings::current().cipher.salt, s.cipher.salt);
}

TEST(Settings, LoadReplacesTheCurrentSettings) {
    SettingsReset reset;
    TempDir dir;
    // "refuse" differs from the shipped "ask", so the check after the load passes only if the file
    // was really put in force, and the check after the reset only if it was dropped again.
    std::string text = shippedWith(R"(sign_in = "ask")", R"(sign_in = "refuse")");
    ASSERT_FALSE(text.empty());
    testing_support::writeFile(dir.file("settings.toml"), text);
    std::string error;
    ASSERT_TRUE(Settings::load(dir.file("settings.toml"), &error)) << error;
    EXPECT_EQ(Settings::current().services.signIn, platform::SignInBehaviour::Refuse);
    // This reset is the behaviour under test. The guard then resets a second time, which matters
    // only when an ASSERT above ends the test early.
    Settings::resetCurrent();
    EXPECT_EQ(Settings::current().services.signIn, platform::SignInBehaviour::Ask);
}

TEST(Settings, MissingFileIsAClearErrorAndChangesNothing) {
    SettingsReset reset;
    TempDir dir;
    std::string error;
    EXPECT_FALSE(Settings::load(dir.file("nowhere.toml"), &error));
    EXPECT_NE(error.find(dir.file("nowhere.toml")), std::string::npos) << error;
    EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
    EXPECT_EQ(Settings::current().cipher.password, "TrivoPlays_k");
}

// Each bad file is the shipped one with one line changed; the error must name
// the file and the key, and the current settings must stay as they were.
TEST(Settings, BadValuesAreRefusedNamingFileAndKey) {
    SettingsReset reset;
    struct Case {
        const char* name;
        std::string from;  // a piece of the shipped file
        std::string to;    // what it becomes
        const char* expected;     // part of the message
    };
    // Three cases search for this line, one to cut it out and two to replace its value, so it must
    // match the shipped text character for character.
    const std::string salt = R"(salt = "3f9a61c2d07b5e18")";
    // Header, comment and key are cut out together. With only the header gone, TOML would count
    // sign_in as part of whatever table comes before it. The comment's wording and line breaks
    // must match the shipped text too.
    const std::string servicesTable = "[services]\n# The stand-in game-services client: \"ask\" shows the sign-in "
                                      "prompt,\n# \"accept\" and \"refuse\" answer it at once.\nsign_in = \"ask\"\n";
    // Each value breaks one rule and keeps the others where it can. The short salt has 4 digits,
    // which make 2 bytes instead of 8, while the non-hexadecimal one keeps all 16 characters, so
    // its length cannot be the reason for refusal. An empty `to` cuts the piece out.
    const Case cases[] = {
        {"missing key", salt, "", "cipher.salt is missing"},
        {"missing table", servicesTable, "", "[services] is missing"},
        {"malformed toml", "[app]", "[app", "not valid TOML"},
        {"wrong type", "rewarded_ready = true", R"(rewarded_ready = "yes")", "ads.rewarded_ready must be true or false"},
        {"text expected", R"(version = "1.0.0")", "version = 1", "app.version must be a text"},
        {"unknown choice", R"(sign_in = "ask")", R"(sign_in = "maybe")", "services.sign_in must be one of"},
        {"unknown platform", R"(platform = "desktop")", R"(platform = "windows")", "app.platform must be one of"},
        {"short salt", salt, R"(salt = "3f9a")", "cipher.salt must be 8 bytes"},
        {"salt not hex", salt, R"(salt = "zz9a61c2d07b5e18")", "cipher.salt must be 8 bytes"},
        {"empty password", R"(password = "TrivoPlays_k")", R"(password = "")", "cipher.password must not be empty"},
        {"five devices", "  \"00000000000000000000000000000005\",\n", "", "ads.test_devices must hold exactly 6"},
        {"device not hex", R"("00000000000000000000000000000001")", R"("0000000000000000000000000000000g")",
         "ads.test_devices entry 2 must be 32 hexadecimal digits"},
        {"rate out of range", "interstitial_fill_rate = 1.0", "interstitial_fill_rate = 1.5",
         "ads.interstitial_fill_rate must be between 0 and 1"},
        // NaN compares false with everything: a range test must still refuse it.
        {"rate not a number", "interstitial_fill_rate = 1.0", "interstitial_fill_rate = nan",
         "ads.interstitial_fill_rate must be between 0 and 1"},
        {"load time not a number", "interstitial_load_seconds = 0.5", "interstitial_load_seconds = -nan",
         "ads.interstitial_load_seconds must be between 0 and 3600"},
        {"four achievements", "  \"ach_level_5\",\n", "", "game_services.achievements must hold exactly 5"},
        {"server with slash", R"(message_server = "")",
         R"(message_server = "https://messages.example.com/")", "links.message_server must not end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case keeps one case from reading the file of another.
        TempDir dir;
        const std::string path = dir.file("settings.toml");
        std::string text = shippedWith(c.from, c.to);
        // A failure here ends the whole test, not just this case: once the shipped text has
        // changed, the table must be brought in line with it.
        ASSERT_FALSE(text.empty()) << "the shipped file no longer holds: " << c.from;
        testing_support::writeFile(path, text);
        // Declared inside the loop so that a message left by an earlier case cannot satisfy the
        // checks below.
        std::string error;
        EXPECT_FALSE(Settings::load(path, &error));
        EXPECT_NE(error.find(path), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        EXPECT_EQ(Settings::current().cipher.password, "TrivoPlays_k");
        EXPECT_EQ(Settings::current().services.signIn, platform::SignInBehaviour::Ask);
    }
}

TEST(Settings, AFolderIsNotASettingsFile) {
    SettingsReset reset;
    TempDir dir;
    std::string error;
    // The folder itself is passed as the path. It exists, so "cannot be read" would mislead; on
    // some systems a folder can even be opened like a file and fails only when read.
    EXPECT_FALSE(Settings::load(dir.path(), &error));
    EXPECT_NE(error.find(dir.path() + ": is a folder, not a settings file"), std::string::npos) << error;
    EXPECT_EQ(Settings::current().cipher.password, "TrivoPlays_k");
}

TEST(Settings, GarbageTextNeverCrashes) {
    // The texts fail for different reasons. The empty one is valid TOML and is refused because
    // everything required is absent; the third stops before its value; the last declares app as an
    // array of tables and then as a plain table, which TOML forbids.
    const std::string texts[] = {"", "\x01\x02\xff\xfe", "[app]\nproduct_name = ", "= = =", "[[app]]\n[app]\n"};
    for (const auto& t : texts) {
        std::string error;
        // The name is passed for use in messages; no file called bad.toml is created here.
        EXPECT_FALSE(Settings::fromText(t, "bad.toml", &error));
        EXPECT_NE(error.find("bad.toml"), std::string::npos) << error;
    }
}
