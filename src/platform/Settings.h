#pragma once
// The settings of the build: addresses, store and advert ids, game-services
// ids, the question-text cipher parameters and the behaviour of the desktop
// stand-ins for outside services. They come from resources/settings.toml;
// the same file is compiled into the program, so a run without it (a test)
// sees exactly the values that ship.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The platform the game believes it runs on, so the Android and iOS paths
// can be played here with simulated bridges.
enum class PlatformKind { Desktop, Android, Ios };
// What the stand-in game-services client does with a sign-in.
enum class SignInBehaviour { Ask, Accept, Refuse };
// How the stand-in rewarded video ends.
enum class RewardedResult { Finished, Skipped, Failed };

const char* signInBehaviourName(SignInBehaviour b);
const char* rewardedResultName(RewardedResult r);

struct Settings {
    // [app]
    struct App {
        std::string productName;
        std::string companyName;
        std::string version;
        std::string packageIdentifier;
        PlatformKind platform = PlatformKind::Desktop;
    } app;

    // [links]
    struct Links {
        std::string messageServer;     // scheme and host, no trailing "/"
        std::string supportEmail;
        std::string publisherName;     // words separated by spaces
        std::string makerWebPage;
        std::string iosDeveloperPage;
        std::string iosStoreId;        // this game's numeric iOS store id
    } links;

    // [ads]: unit ids and the stand-in advert behaviour.
    struct Ads {
        std::string bannerAndroid;
        std::string bannerIos;
        std::string interstitialAndroid;
        std::string interstitialIos;
        std::vector<std::string> testDevices;  // six ids of 32 hex digits
        double interstitialFillRate = 1.0;     // 0..1: chance that a load fills
        double interstitialLoadSeconds = 0.5;
        double bannerFillRate = 1.0;
        double bannerLoadSeconds = 1.0;
        RewardedResult rewardedResult = RewardedResult::Finished;
        bool rewardedReady = true;
    } ads;

    // [game_services]
    struct GameServices {
        std::string leaderboardMode1;  // the continuous game
        std::string leaderboardMode2;  // the levels mode
        std::array<std::string, 5> achievements;  // achievement 1 to 5
    } gameServices;

    // [services]: the stand-in game-services client.
    struct Services {
        SignInBehaviour signIn = SignInBehaviour::Ask;
    } services;

    // [cipher]: the question-text cipher. The question banks are built with
    // the same values, so changing them means rebuilding every bank.
    struct Cipher {
        std::string password;
        std::array<uint8_t, 8> salt{};
    } cipher;

    // Reads a settings file. Every key must be present and well formed; on
    // failure `error` names the file and the key and nothing is returned.
    static std::optional<Settings> fromFile(const std::string& path, std::string* error = nullptr);
    // The same from text; `sourceName` names the text in messages.
    static std::optional<Settings> fromText(const std::string& text, const std::string& sourceName,
                                            std::string* error = nullptr);

    // Loads a file and makes it the current settings; on failure the current
    // settings stay as they were and `error` says why.
    static bool load(const std::string& path, std::string* error = nullptr);

    // The settings the game reads: those of the last successful load, or the
    // built-in copy of resources/settings.toml.
    static const Settings& current();
    static void setCurrent(Settings s);
    // Back to the built-in values (tests).
    static void resetCurrent();
    // The built-in copy of resources/settings.toml.
    static const Settings& builtIn();
    static const std::string& builtInText();
};

}  // namespace platform
