/*
 * Brings the game up from its options to the first scene and takes it down again. loadSettings
 * belongs before boot, since boot takes the names, version and platform from the settings in
 * force. boot settles the data folder, locks it, opens the preferences, then fills in the world's
 * application data and registers the scenes; openFirstScene comes after that. The destructor
 * releases what was set up, also after a boot that stopped halfway. The free functions find the
 * folders and translate platform names.
 */
#include "app/Game.h"

#include <cstdlib>
#include <filesystem>

#include "device/Util.h"
#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "platform/SpeechEngine.h"
#include "quiz/AppParams.h"
#include "quiz/StringUtil.h"
#include "scenes/MainScene.h"
#include "scenes/Scenes.h"

#ifndef TRIVIA_SOURCE_DIR
#define TRIVIA_SOURCE_DIR "."
#endif

namespace fs = std::filesystem;

namespace app {

namespace {

constexpr const char* PREFS_FILE = "prefs.sqlite";
// The simulated Android package: a zip holding assets/, beside the assets folder.
constexpr const char* PACKAGE_FILE = "trivia.apk";

bool isDir(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

// A company or product name as one folder name: it must not climb or split the path.
std::string folderName(std::string name) {
    // Appending an absolute path would replace the base folder, so a name such as /x must lose its
    // slash and becomes _x. The names . and .. hold no separator and are caught separately.
    for (char& c : name)
        if (c == '/' || c == '\\' || c == '\0') c = '_';
    if (name.empty() || name == "." || name == "..") name = "_";
    return name;
}

}  // namespace

// Follows the usual prefix layout: a program at /usr/bin/trivia gives /usr/share/trivia. The
// result is empty when the link cannot be read or the folder does not exist, and callers take that
// as not installed.
std::string findInstalledShareDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return {};
    fs::path share = exe.parent_path().parent_path() / "share" / "trivia";
    return isDir(share) ? share.string() : std::string();
}

std::string findResourcesDir() {
    // An installed game reads what it was installed with, wherever it is run
    // from, even on the machine that built it; a build tree reads the sources.
    std::string share = findInstalledShareDir();
    if (!share.empty() && isDir(fs::path(share) / "resources")) return (fs::path(share) / "resources").string();
    fs::path source = fs::path(TRIVIA_SOURCE_DIR) / "resources";
    if (isDir(source)) return source.string();
    return {};
}

// An empty result comes with error set. With only HOME=/home/u, company A and product B give
// /home/u/.local/share/A/B; the folder is not created here.
std::string defaultDataDir(const std::string& company, const std::string& product, std::string& error) {
    fs::path base;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // XDG asks for an absolute path; a relative one is ignored.
    if (xdg && *xdg && fs::path(xdg).is_absolute())
        base = xdg;
    else if (home && *home)
        base = fs::path(home) / ".local" / "share";
    else {
        error = "no data folder: neither XDG_DATA_HOME nor HOME is set; pass --data-dir DIR";
        return {};
    }
    return (base / folderName(company) / folderName(product)).string();
}

bool platformKindFromName(const std::string& name, platform::PlatformKind& kind) {
    if (name == "desktop") kind = platform::PlatformKind::Desktop;
    else if (name == "android") kind = platform::PlatformKind::Android;
    else if (name == "ios") kind = platform::PlatformKind::Ios;
    else return false;
    return true;
}

engine::RuntimePlatform runtimePlatformOf(platform::PlatformKind kind) {
    switch (kind) {
        case platform::PlatformKind::Android: return engine::RuntimePlatform::Android;
        case platform::PlatformKind::Ios: return engine::RuntimePlatform::IPhonePlayer;
        case platform::PlatformKind::Desktop: break;
    }
    return engine::RuntimePlatform::LinuxPlayer;
}

// A settings file named in the options must load, but a missing default file is no error and
// leaves the settings as they are. The platform option is applied after the file so that it wins,
// and the holders are refreshed last so that they see both.
bool loadSettings(const AppOptions& options, std::string& error) {
    if (!options.settingsFile.empty()) {
        if (!platform::Settings::load(options.settingsFile, &error)) return false;
    } else {
        std::string resources = findResourcesDir();
        fs::path file = fs::path(resources) / "settings.toml";
        std::error_code ec;
        if (!resources.empty() && fs::exists(file, ec) && !platform::Settings::load(file.string(), &error))
            return false;
    }
    if (!options.platform.empty()) {
        platform::PlatformKind kind;
        if (!platformKindFromName(options.platform, kind)) {
            error = "--platform must be desktop, android or ios, not \"" + options.platform + "\"";
            return false;
        }
        // Changes a copy and puts it back whole, so the other settings keep their values.
        platform::Settings s = platform::Settings::current();
        s.app.platform = kind;
        platform::Settings::setCurrent(std::move(s));
    }
    // The game's own holders copy what they need from the settings in force.
    AppParams::applySettings(platform::Settings::current());
    StringUtil::reset();
    return true;
}

Game::Game() : world_(std::make_unique<engine::World>()) {}

// The world goes first, so components shut down while speech, audio and preferences are still
// open. The folder lock goes last, after the preferences are closed, so that another copy cannot
// open the save while this one still uses it.
Game::~Game() {
    world_->shutdown();
    world_.reset();
    platform::SpeechEngine::shutdownCurrent();
    engine::Audio::closeDevice();
    if (prefsOpened_) engine::PlayerPrefs::close();
    folderLock_.release();
}

bool Game::boot(const AppOptions& options, std::string& error, std::string* warning) {
    const platform::Settings& settings = platform::Settings::current();
    const auto& a = settings.app;

    dataDir_ = options.dataDir;
    if (dataDir_.empty()) {
        dataDir_ = defaultDataDir(a.companyName, a.productName, error);
        if (dataDir_.empty()) return false;
    }
    std::error_code ec;
    fs::create_directories(dataDir_, ec);
    if (ec || !isDir(dataDir_)) {
        error = "cannot create the data folder \"" + dataDir_ + "\": " + (ec ? ec.message() : "not a folder");
        return false;
    }

    // Before anything in the folder is read: a second copy would play on a
    // stale copy of the save and overwrite what this one earns.
    switch (folderLock_.acquire(dataDir_, error)) {
        case platform::FolderLock::Outcome::Locked: break;
        case platform::FolderLock::Outcome::InUse: folderInUse_ = true; return false;
        case platform::FolderLock::Outcome::Failed: return false;
        case platform::FolderLock::Outcome::Unsupported:
            engine::PlatformLog::warning(error + "; playing without the guard against a second copy");
            error.clear();
            break;
    }

    std::string prefsPath = (fs::path(dataDir_) / PREFS_FILE).string();
    std::string prefsMessage;
    if (!engine::PlayerPrefs::open(prefsPath, &prefsMessage)) {
        error = "cannot open the saved game \"" + prefsPath + "\": " + prefsMessage;
        return false;
    }
    // Set only after a successful open, because the destructor relies on it to decide whether to
    // close the preferences.
    prefsOpened_ = true;
    // A message after a successful open is a warning, not a failure; it is dropped when the caller
    // passes no place for it.
    if (!prefsMessage.empty() && warning) *warning = prefsMessage;

    engine::Application& app = world_->app();
    app.productName = a.productName;
    app.companyName = a.companyName;
    app.version = a.version;
    app.identifier = a.packageIdentifier;
    app.platform = runtimePlatformOf(a.platform);
    app.persistentDataPath = dataDir_;
    std::string share = findInstalledShareDir();
    if (!share.empty() && isDir(fs::path(share) / "assets")) app.assetsPath = (fs::path(share) / "assets").string();
    // Worked out after assetsPath has its final value: /usr/share/trivia/assets gives
    // /usr/share/trivia/trivia.apk.
    app.packagePath = (fs::path(app.assetsPath).parent_path() / PACKAGE_FILE).string();

    resourcesDir_ = findResourcesDir();
    // Finding no resources folder does not stop the boot; the world just gets no extra search
    // path.
    if (!resourcesDir_.empty()) world_->resources().addSearchPath(resourcesDir_);
    // Nothing played yet: the scenes register the game's sounds afresh.
    engine::Audio::reset();
    scenes::registerScenes(*world_);
    world_->onLinkNotOpened = Util::linkNotOpened;
    return true;
}

void Game::openFirstScene() { world_->loadScene(scenes::MAIN_SCENE); }

}  // namespace app
