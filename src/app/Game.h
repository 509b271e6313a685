#pragma once
// The game's start-up: settings, the private data folder, the preference
// store, what the game is told about itself, resources and scenes. Both the
// window and the headless runner play a Game.

#include <memory>
#include <string>

#include "app/AppOptions.h"
#include "engine/World.h"
#include "platform/FolderLock.h"
#include "platform/Settings.h"

namespace app {

class Game {
public:
    Game();
    // Shuts the world down (components get their last calls, which may still
    // write preferences), then closes the preference store.
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Everything up to, not including, opening the first scene. False with a
    // message for the player in `error` (dataFolderInUse() tells whether
    // another running copy holds the data folder); `warning` may say something worth
    // knowing even on success (a broken store moved aside).
    bool boot(const AppOptions& options, std::string& error, std::string* warning = nullptr);
    // Opens "MainScene".
    void openFirstScene();

    engine::World& world() { return *world_; }
    const std::string& dataDir() const { return dataDir_; }
    const std::string& resourcesDir() const { return resourcesDir_; }
    bool dataFolderInUse() const { return folderInUse_; }

private:
    std::unique_ptr<engine::World> world_;
    std::string dataDir_;
    std::string resourcesDir_;
    bool prefsOpened_ = false;
    // Held from boot until the store is closed: one running copy per folder.
    platform::FolderLock folderLock_;
    bool folderInUse_ = false;
};

// --- the pieces of start-up, for tests ------------------------------------------
// The game's resources/ folder: beside the sources for a build, or the
// installed share/trivia/resources; empty when neither exists.
std::string findResourcesDir();
// The installed share/trivia folder beside the program, or empty.
std::string findInstalledShareDir();
// $XDG_DATA_HOME/<company>/<product>, else ~/.local/share/<company>/<product>;
// empty with `error` set when neither variable is set.
std::string defaultDataDir(const std::string& company, const std::string& product, std::string& error);
// Loads --settings, else resources/settings.toml, else keeps the built-in copy.
bool loadSettings(const AppOptions& options, std::string& error);
engine::RuntimePlatform runtimePlatformOf(platform::PlatformKind kind);
// "desktop", "android", "ios"; false for anything else.
bool platformKindFromName(const std::string& name, platform::PlatformKind& kind);

}  // namespace app
