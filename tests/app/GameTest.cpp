// Start-up: where saves go, what the game is told about itself, and clear
// failures when the data folder cannot be had.

#include "app/Game.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "engine/PlayerPrefs.h"
#include "platform/Settings.h"
#include "support/EnvVar.h"
#include "support/TempDir.h"

namespace {

using testing_support::EnvVar;

// Each row gives the two variables and the expected folder. An absolute XDG_DATA_HOME is the base;
// unset, empty or relative, it gives way to .local/share under HOME. Company and product become
// two folder names below the base: a slash turns into an underscore, so "../.." becomes ".._..",
// and a name that is just "." or ".." becomes "_".
TEST(Game, TheDefaultDataFolderFollowsXdgThenHome) {
    struct Case {
        // std::nullopt means the variable is not set at all, which is a different case from one
        // set to an empty string.
        std::optional<std::string> xdg, home;
        std::string company, product, expected;
    } cases[] = {
        {"/data/xdg", "/home/ana", "Trivia Studio", "Trivia", "/data/xdg/Trivia Studio/Trivia"},
        {std::nullopt, "/home/ana", "Trivia Studio", "Trivia", "/home/ana/.local/share/Trivia Studio/Trivia"},
        {"", "/home/ana", "Studio", "Trivia", "/home/ana/.local/share/Studio/Trivia"},
        {"relative/dir", "/home/ana", "Studio", "Trivia", "/home/ana/.local/share/Studio/Trivia"},
        // Names from the settings never climb out of the data folder.
        {"/data", std::nullopt, "../..", "a/b", "/data/.._../a_b"},
        {"/data", std::nullopt, "..", ".", "/data/_/_"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // Built anew for each row, so both variables hold this row's values while defaultDataDir
        // reads them.
        EnvVar xdg("XDG_DATA_HOME", c.xdg), home("HOME", c.home);
        std::string error;
        EXPECT_EQ(app::defaultDataDir(c.company, c.product, error), c.expected);
        EXPECT_EQ(error, "");
    }
    // With neither variable there is no base folder: the result is an empty path, and the error
    // has to point the user to the option that names a folder by hand.
    EnvVar xdg("XDG_DATA_HOME", std::nullopt), home("HOME", std::nullopt);
    std::string error;
    EXPECT_EQ(app::defaultDataDir("Studio", "Trivia", error), "");
    EXPECT_NE(error.find("--data-dir"), std::string::npos);
}

// The settings are process-wide: a test that changes them puts them back.
struct SettingsGuard {
    // Being a destructor, this also runs when a failed ASSERT leaves the test early.
    ~SettingsGuard() { platform::Settings::resetCurrent(); }
};

TEST(Game, BootTellsTheGameAboutItselfAndOpensTheSaveInTheDataFolder) {
    SettingsGuard restoreSettings;
    testing_support::TempDir dir;
    app::AppOptions options;
    // Two levels deep and not there yet, so boot has to create both folders before it can put the
    // save in them.
    options.dataDir = dir.file("saves/deep");
    options.platform = "android";
    std::string error;
    // Boot comes after the settings are loaded, and the values below are compared with those same
    // current settings.
    ASSERT_TRUE(app::loadSettings(options, error)) << error;
    {
        // The inner block ends the game before the save is opened again, so the coins read later
        // come from the file and not from a running game.
        app::Game game;
        ASSERT_TRUE(game.boot(options, error)) << error;
        const engine::Application& a = game.world().app();
        const auto& s = platform::Settings::current().app;
        EXPECT_EQ(a.productName, s.productName);
        EXPECT_EQ(a.companyName, s.companyName);
        EXPECT_EQ(a.version, s.version);
        EXPECT_EQ(a.identifier, s.packageIdentifier);
        EXPECT_EQ(a.platform, engine::RuntimePlatform::Android);
        EXPECT_EQ(a.persistentDataPath, options.dataDir);
        EXPECT_EQ(engine::PlayerPrefs::path(), dir.file("saves/deep/prefs.sqlite"));
        EXPECT_TRUE(game.world().hasScene("MainScene"));
        EXPECT_TRUE(game.world().resources().loadText("settings.toml").has_value());
        engine::PlayerPrefs::SetInt("game_coins", 77);
    }
    // What was saved is there at the next start.
    ASSERT_TRUE(engine::PlayerPrefs::open(dir.file("saves/deep/prefs.sqlite"), &error)) << error;
    EXPECT_EQ(engine::PlayerPrefs::GetInt("game_coins"), 77);
    // The preference store is process-wide, so it is moved off the file in this test's temporary
    // folder before the next test uses it.
    engine::PlayerPrefs::openInMemory();
}

TEST(Game, BootFailsClearlyWhenTheDataFolderCannotBeMade) {
    testing_support::TempDir dir;
    // A plain file stands where a parent folder is needed, so creating "file/saves" fails whatever
    // rights the user running the test has.
    testing_support::writeFile(dir.file("file"), "in the way");
    app::AppOptions options;
    options.dataDir = dir.file("file/saves");
    app::Game game;
    std::string error;
    EXPECT_FALSE(game.boot(options, error));
    EXPECT_NE(error.find("cannot create the data folder"), std::string::npos) << error;
    EXPECT_NE(error.find(options.dataDir), std::string::npos) << error;
}

TEST(Game, PlatformNamesMapToTheEnginePlatforms) {
    struct Case {
        const char* name;
        engine::RuntimePlatform platform;
    } cases[] = {{"desktop", engine::RuntimePlatform::LinuxPlayer},
                 {"android", engine::RuntimePlatform::Android},
                 {"ios", engine::RuntimePlatform::IPhonePlayer}};
    for (const Case& c : cases) {
        // Left without a value on purpose of the check below: ASSERT_TRUE ends the test before
        // kind is read if the name was not recognised.
        platform::PlatformKind kind;
        ASSERT_TRUE(app::platformKindFromName(c.name, kind)) << c.name;
        EXPECT_EQ(app::runtimePlatformOf(kind), c.platform) << c.name;
    }
    platform::PlatformKind kind;
    // Names match exactly, capitals included, and an empty name is refused rather than taken as a
    // default platform.
    EXPECT_FALSE(app::platformKindFromName("Android", kind));
    EXPECT_FALSE(app::platformKindFromName("", kind));
}

}  // namespace
