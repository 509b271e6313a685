// The game's process-wide variables go back to what a fresh process has, all
// from one call; and every such variable in the game's libraries is known
// here, so a new static without a reset fails this test instead of leaking
// from one run (or one test) into the next.

#include "app/ProcessStatics.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ads/AdmobSmall.h"
#include "ads/FullBanner.h"
#include "device/IphoneId.h"
#include "engine/Audio.h"
#include "engine/PlayerPrefs.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "flow/CoinsHelper.h"
#include "flow/DailyCoinsManager.h"
#include "i18n/Idioma.h"
#include "i18n/TextToSpeechVelmor.h"
#include "platform/AdsSdk.h"
#include "platform/AndroidBridge.h"
#include "platform/Clipboard.h"
#include "platform/DeviceOrientation.h"
#include "platform/GameServicesClient.h"
#include "platform/IosBridge.h"
#include "platform/Overlay.h"
#include "platform/RewardedVideoService.h"
#include "platform/Settings.h"
#include "platform/EspeakSpeechEngine.h"
#include "platform/SpeechEngine.h"
#include "quiz/AppParams.h"
#include "quiz/CanvasGame.h"
#include "quiz/Logs.h"
#include "quiz/QuizStats.h"
#include "quiz/SeenQuestions.h"
#include "quiz/StringUtil.h"
#include "remote/DialogNotification.h"
#include "services/PlayGames.h"
#include "support/Subprocess.h"
#include "ui/KeyHints.h"

namespace {

// A process-wide variable the reset puts back: how to give it a value no
// fresh process has, and how to tell it is fresh again.
struct Static {
    // Spelled exactly as nm prints them once the ABI tags are removed, since they are compared as
    // whole strings. The first one also names the row in failure messages, so a row needs at least
    // one.
    std::vector<std::string> symbols;  // its names as `nm -C` prints them
    // Gets the test's world, for variables that point at objects or need resources to fill them.
    std::function<void(engine::World&)> dirty;
    // Called twice: it must say false after dirty and true after the reset. Where a row covers
    // several variables the parts are joined with &&, so one changed part is enough for false.
    // Each variable therefore needs its own change in dirty and its own term here, or the reset of
    // it goes unchecked.
    std::function<bool()> fresh;
};

// Asking for draws moves the hidden generator on by sixteen steps, so this serves both to disturb
// it and to read it. It also means that the freshness check answers true only once after a reset:
// a second call would begin at the seventeenth draw.
std::vector<bool> fillDraws() {
    std::vector<bool> draws;
    for (int i = 0; i < 16; ++i) draws.push_back(platform::AdsSdk::drawFill(0.5));
    return draws;
}

// The sequence a newly started process would give, worked out apart from the ads code: a generator
// seeded with 1, and a fill whenever a number from 0 up to 1 falls below 0.5. It has to follow the
// same seed and the same arithmetic as AdsSdk::drawFill, so a change there needs the same change
// here.
std::vector<bool> freshFillDraws() {
    std::mt19937 seeded(1);
    std::vector<bool> draws;
    for (int i = 0; i < 16; ++i) draws.push_back(std::uniform_real_distribution<double>(0, 1)(seeded) < 0.5);
    return draws;
}

// The label lives in the world passed in, so a static that is set to this text points at an object
// of the test's world.
engine::Text* someText(engine::World& w) { return w.createObject("Label")->addComponent<engine::Text>(); }
engine::Button* someButton(engine::World& w) { return w.createObject("Button")->addComponent<engine::Button>(); }

// The table both tests walk. The first runs dirty and fresh of each row, the second uses only the
// symbols. Rows are dirtied in this order with nothing reset between them, so a row must not undo
// what an earlier one changed, and must put back anything in the world that later rows rely on.
const std::vector<Static>& resettable() {
    using namespace platform;
    static const std::vector<Static> all = {
        {{"platform::(anonymous namespace)::adsLog"},
         [](engine::World&) { InterstitialAd("ad-unit").loadAd(AdRequest{}); },
         [] { return AdsSdk::log().interstitialsCreated.empty() && AdsSdk::log().interstitialLoads == 0; }},
        {{"platform::(anonymous namespace)::fillRandom"}, [](engine::World&) { fillDraws(); },
         [] { return fillDraws() == freshFillDraws(); }},
        {{"platform::(anonymous namespace)::video()::v"}, [](engine::World&) { RewardedVideoService::show("video"); },
         [] { return !RewardedVideoService::isShowing() && RewardedVideoService::shownPlacements().empty(); }},
        {{"platform::android::(anonymous namespace)::state()::s"},
         [](engine::World& w) {
             // The package has to be known to the bridge before its launch intent is asked for.
             android::AndroidBridge::setInstalledPackages({"com.example"});
             // The world passes for an Android one only while the query is made. The platform is
             // set to LinuxPlayer again straight after, because the same world goes on to the rows
             // below.
             w.app().platform = engine::RuntimePlatform::Android;
             android::currentActivity().getPackageManager().getLaunchIntentForPackage("com.example");
             w.app().platform = engine::RuntimePlatform::LinuxPlayer;
         },
         [] {
             // Only a query was made and no activity was started, so it is the list of queries
             // that tells a used bridge from a fresh one here.
             return android::AndroidBridge::startedActivities().empty() &&
                    android::AndroidBridge::launchQueries().empty();
         }},
        {{"(anonymous namespace)::shared"}, [](engine::World&) { _TAG_ShareSimpleText("shared"); },
         [] { return ios::IosBridge::sharedTexts().empty(); }},
        {{"platform::(anonymous namespace)::last"}, [](engine::World&) { Clipboard::setText("copied"); },
         [] { return Clipboard::lastText().empty(); }},
        {{"AdmobSmall::bannerView", "AdmobSmall::isLoaded"},
         [](engine::World&) {
             AdmobSmall::isLoaded = true;
             AdmobSmall::bannerView = std::make_unique<BannerView>("banner-unit", AdSize::SmartBanner, AdPosition::Bottom);
         },
         [] { return !AdmobSmall::isLoaded && !AdmobSmall::bannerView; }},
        {{"KeyHints::keyboardUsed"}, [](engine::World&) { KeyHints::keyboardUsed = true; },
         [] { return !KeyHints::keyboardUsed; }},
        {{"DialogNotification::shaMostrat"}, [](engine::World&) { DialogNotification::shaMostrat = true; },
         [] { return !DialogNotification::shaMostrat; }},
        {{"platform::(anonymous namespace)::heldAs", "platform::(anonymous namespace)::drawnAs"},
         [](engine::World&) {
             // Both values differ from the portrait position a fresh process reports.
             Orientation::setDevice(DeviceOrientation::FaceUp);
             Orientation::setScreen(ScreenOrientation::LandscapeLeft);
         },
         [] {
             return Orientation::device() == DeviceOrientation::Portrait &&
                    Orientation::screen() == ScreenOrientation::Portrait;
         }},
        {{"platform::(anonymous namespace)::currentPresentation", "platform::(anonymous namespace)::textProvider"},
         [](engine::World&) {
             Overlay::setPresentation(Presentation::Window);
             // The provider captures nothing, so it can stay installed after this function has
             // returned without pointing at anything that is gone.
             Overlay::setTextProvider([](const std::string&) { return std::string("translated"); });
         },
         [] {
             // The provider cannot be compared directly, so it is seen through its effect: with
             // one installed the text is "translated", and without one the fallback comes back
             // unchanged.
             return Overlay::presentation() == Presentation::Headless && Overlay::text("tag", "fallback") == "fallback";
         }},
        {{"platform::(anonymous namespace)::installed()::client", "platform::(anonymous namespace)::activeClient"},
         [](engine::World&) {
             // A client has to be installed before platformClient() can be told to activate.
             // Freshness is then judged by the active client, which must be null again.
             GameServicesClient::install(std::make_unique<DesktopGameServices>());
             GameServicesClient::platformClient().activate();
         },
         [] { return GameServicesClient::active() == nullptr; }},
        {{"platform::(anonymous namespace)::currentSlot()::s"},
         [](engine::World&) {
             // Works on a copy and hands it over whole, as the current settings are replaced and
             // not edited in place.
             Settings s = Settings::current();
             s.app.productName = "Changed";
             Settings::setCurrent(std::move(s));
         },
         [] { return Settings::current().app.productName == Settings::builtIn().app.productName; }},
        {{"AppParams::deleteDBB", "AppParams::firtsTimeCoins", "AppParams::admobAndroidFullid",
          "AppParams::admobIphoneFullid", "AppParams::admobAndroidSmallid", "AppParams::admobIphoneSmallid"},
         [](engine::World&) {
             // The loop goes over the addresses of the strings, so the assignment writes to the
             // statics themselves and not to copies.
             for (std::string* s : {&AppParams::deleteDBB, &AppParams::firtsTimeCoins, &AppParams::admobAndroidFullid,
                                    &AppParams::admobIphoneFullid, &AppParams::admobAndroidSmallid,
                                    &AppParams::admobIphoneSmallid})
                 *s = "changed";
         },
         [] {
             // The two preference names go back to constants of AppParams, while the four ad ids
             // go back to the built-in settings. A changed id in the built-in settings therefore
             // needs no change here.
             const auto& ids = Settings::builtIn().ads;
             return AppParams::deleteDBB == AppParams::DELETE_DBB_NAME &&
                    AppParams::firtsTimeCoins == AppParams::FIRTS_TIME_COINS_NAME &&
                    AppParams::admobAndroidFullid == ids.interstitialAndroid &&
                    AppParams::admobIphoneFullid == ids.interstitialIos &&
                    AppParams::admobAndroidSmallid == ids.bannerAndroid &&
                    AppParams::admobIphoneSmallid == ids.bannerIos;
         }},
        {{"StringUtil::userNou", "StringUtil::salt"},
         [](engine::World&) {
             StringUtil::userNou = "changed";
             StringUtil::salt = {1, 2, 3};
         },
         [] {
             // The salt is compared by length alone, so the one set above has to differ in length
             // from the built-in one to count as changed.
             return StringUtil::userNou == Settings::builtIn().cipher.password &&
                    StringUtil::salt.size() == Settings::builtIn().cipher.salt.size();
         }},
        {{"Logs::isDebug"}, [](engine::World&) { Logs::isDebug = false; }, [] { return Logs::isDebug; }},
        {{"CanvasGame::score", "CanvasGame::nivellMax"},
         [](engine::World&) {
             CanvasGame::score = 1234;
             // Any value other than NIVELL_MAX_AT_START would do, as the check after the reset
             // compares with that constant.
             CanvasGame::nivellMax = 3;
         },
         [] { return CanvasGame::score == 0 && CanvasGame::nivellMax == CanvasGame::NIVELL_MAX_AT_START; }},
        {{"CoinsHelper::textCoinsStatic"}, [](engine::World& w) { CoinsHelper::textCoinsStatic = someText(w); },
         [] { return !CoinsHelper::textCoinsStatic; }},
        {{"DailyCoinsManager::coinsToUp"}, [](engine::World&) { DailyCoinsManager::coinsToUp = 99; },
         [] { return DailyCoinsManager::coinsToUp == DailyCoinsManager::COINS_TO_UP_AT_START; }},
        {{"PlayGames::panelSignInStatic", "PlayGames::buttonsIsSignInStatic", "PlayGames::buttonLeaderBoard",
          "PlayGames::buttonArchievements"},
         [](engine::World& w) {
             // Four separate references to objects of the world, and the reset has to empty every
             // one of them: a single one left set makes the row fail.
             PlayGames::panelSignInStatic = w.createObject("Panel");
             PlayGames::buttonsIsSignInStatic = someButton(w);
             PlayGames::buttonLeaderBoard = someButton(w);
             PlayGames::buttonArchievements = someButton(w);
         },
         [] {
             return !PlayGames::panelSignInStatic && !PlayGames::buttonsIsSignInStatic &&
                    !PlayGames::buttonLeaderBoard && !PlayGames::buttonArchievements;
         }},
        {{"FullBanner::nextTimeAd", "FullBanner::instance", "FullBanner::isShowed"},
         [](engine::World& w) {
             // Far from SMALLEST_DATE, the value a fresh process starts with.
             FullBanner::nextTimeAd = 1e12;
             FullBanner::isShowed = true;
             FullBanner::instance = w.createObject("Ads")->addComponent<FullBanner>();
         },
         [] {
             return FullBanner::nextTimeAd == FullBanner::SMALLEST_DATE && !FullBanner::isShowed &&
                    !FullBanner::instance;
         }},
        {{"AdmobSmall::bannerView", "AdmobSmall::isLoaded"},
         [](engine::World&) {
             AdmobSmall::bannerView = std::make_unique<platform::BannerView>("banner", platform::AdSize::SmartBanner,
                                                                             platform::AdPosition::Bottom);
             AdmobSmall::isLoaded = true;
         },
         [] { return !AdmobSmall::bannerView && !AdmobSmall::isLoaded; }},
        {{"Idioma::translations"},
         [](engine::World& w) {
             // The search path comes first because updateTranslations() reads its table through
             // the resources of this world, and without the path there would be nothing to load.
             w.resources().addSearchPath(std::string(TRIVIA_SOURCE_DIR) + "/resources");
             Idioma::updateTranslations();
         },
         [] {
             // A table left over would answer; an empty one loads from the
             // resources of the world running, and this one has none.
             engine::World bare;
             // With no table to look in, getText gives back the key itself. With the table left
             // over from dirty it would give the translated sentence, which is not equal to the
             // key.
             return Idioma::getText("no_coins") == "no_coins";
         }},
        {{"IphoneId::gameIdStatic"}, [](engine::World&) { IphoneId::gameIdStatic = "123"; },
         [] { return IphoneId::gameIdStatic.empty(); }},
        {{"engine::(anonymous namespace)::state()::s"},
         [](engine::World&) {
             // The clip is added before it is played, since playEffect finds it by name. The lines
             // together touch the clips, the effects played, the speech queue and the switch for
             // effects, and the check below looks at each of the four.
             engine::Audio::addClip("tap", engine::Samples(10, 1));
             engine::Audio::playEffect("tap");
             engine::Audio::queueSpeech("said", "en-GB", engine::Samples(10, 1));
             engine::Audio::setEffectsEnabled(false);
         },
         [] {
             return engine::Audio::spoken().empty() && engine::Audio::effects().empty() &&
                    !engine::Audio::hasClip("tap") && engine::Audio::effectsEnabled();
         }},
        {{"engine::Button::defaultPressClip"}, [](engine::World&) { engine::Button::defaultPressClip = "tap"; },
         [] { return engine::Button::defaultPressClip.empty(); }},
        {{"platform::(anonymous namespace)::engine()::e"},
         [](engine::World&) { SpeechEngine::current().initialise("hu-HU", ""); },
         [] {
             // The cast gives null when the current engine is of another class, and the && then
             // answers false without touching the pointer. A fresh process has the eSpeak engine
             // with its fallback locale, so "hu-HU" has to stay different from that locale.
             auto* espeak = dynamic_cast<EspeakSpeechEngine*>(&SpeechEngine::current());
             return espeak && espeak->locale() == EspeakSpeechEngine::FALLBACK_LOCALE;
         }},
        {{"Singleton<TextToSpeechVelmor>::_mInstance"},
         [](engine::World& w) {
             engine::GameObject* o = w.createObject("Speech");
             // Stores the instance by hand, so that the row knows which object the static points
             // at before that object is switched off.
             TextToSpeechVelmor::setInstance(o->addComponent<TextToSpeechVelmor>());
             o->setActive(false);  // only the stored instance still knows it
         },
         [] {
             // As long as the static keeps the switched-off object, its activeInHierarchy() is
             // false and the row is not fresh. After the reset instance() must come up with one
             // that is active; none at all counts as not fresh too.
             TextToSpeechVelmor* tts = TextToSpeechVelmor::instance();
             return tts && tts->gameObject().activeInHierarchy();
         }},
        {{"(anonymous namespace)::seenMemory()::m"}, [](engine::World&) { SeenQuestions::markShown(1, "Shown?"); },
         [] { return SeenQuestions::questionsShown() == 0; }},
        {{"(anonymous namespace)::storedMemory()::m"},
         [](engine::World&) { QuizStats::recordJoker(QuizStats::Joker::FiftyFifty); },
         [] { return !QuizStats::isRead(); }},
    };
    return all;
}

// Variables in the libraries that are not state of a run, and why.
const std::set<std::string>& notState() {
    // Compared as whole names, with parameter types written out as nm prints them for functions
    // that hold a static. Unlike the symbols of resettable(), a name here may be absent from the
    // libraries without failing the test, which the tables that appear only in some builds need.
    static const std::set<std::string> names = {
        // The running world, set and cleared by World itself.
        "engine::(anonymous namespace)::currentWorld",
        // The log's routing belongs to the host (a test's capture, the program's stderr).
        "engine::(anonymous namespace)::sink()::s",
        "engine::(anonymous namespace)::quiet()::q",
        // The open preference store: whoever opened it closes it.
        "engine::(anonymous namespace)::store()::s",
        // Live-object ids are never reused within a process.
        "engine::live::(anonymous namespace)::ids()::set",
        "engine::live::(anonymous namespace)::nextId",
        // Random generators: seeded by whoever needs a fixed sequence.
        "engine::Random::generator()::g",
        "StringUtil::rnd",
        // Fresh names for the temporary files the game writes.
        "platform::(anonymous namespace)::randomSuffix()::rng",
        // The web-request multi handle: a connection pool of the process.
        "engine::(anonymous namespace)::multi()::m",
        // The services' hidden object: a weak reference that empties with its world.
        "platform::(anonymous namespace)::dispatcher",
        // The SQLite file layer, registered once per process.
        "platform::ReadOnlyDatabase::vfsName()::name",
        "platform::ReadOnlyDatabase::vfsName()::{lambda()#1}::operator()() const::vfs",
        "platform::(anonymous namespace)::systemVfs()::base",
        // Constants made at first use, and constant tables (the digit tables
        // behind a pointer stay variables only in the sanitizer builds).
        "engine::WebRequest::fileUrl(std::__cxx11::basic_string<char, std::char_traits<char>, "
        "std::allocator<char> > const&)::hex",
        "platform::ReadOnlyDatabase::fileUri(std::__cxx11::basic_string<char, std::char_traits<char>, "
        "std::allocator<char> > const&)::HEX",
        "platform::crypto::(anonymous namespace)::describeChar(char)::hex",
        "platform::crypto::toHex(unsigned char const*, unsigned long)::hex",
        "engine::(anonymous namespace)::emptyText()::s",
        "engine::(anonymous namespace)::noBytes()::b",
        "engine::(anonymous namespace)::noRequest()::s",
        "engine::(anonymous namespace)::callbackName(int)::NAMES",
        "platform::Settings::builtIn()::s",
        "platform::Settings::builtInText()::text",
        "platform::android::(anonymous namespace)::intentFields()::fields",
        "platform::(anonymous namespace)::ACHIEVEMENT_TEXTS",
        "DataBaseAccess::selectStatement(int)::statements",
        "(anonymous namespace)::BANDS",
        "app::(anonymous namespace)::systemLanguageOf(char const*)::NAMES",
        // Said once a process in the log; tests reset it to hear it again.
        "MessageServer::saidNotConfigured",
        "engine::(anonymous namespace)::noDeviceWarned",
        // eSpeak NG's own state: it starts once a process and keeps its voice loaded.
        "platform::(anonymous namespace)::espeakState",
        "platform::(anonymous namespace)::espeakFailure",
        "platform::(anonymous namespace)::espeakLanguage",
        "platform::EspeakSpeechEngine::voiceOf(std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> > const&)::VOICES",
        "DialogChangeLanguage::ROWS",
        "FlagChoosser::getIdiomaNum(std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> > const&)::CODES",
        "art::languageCodes()::codes",
        "scenes::shell::(anonymous namespace)::LANGUAGES",
        "CanvasStats::languageName(std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> > const&)::NAMES",
        "topics::CODES",
    };
    return names;
}

// Constants of the game: `static inline const` strings and colours, which
// `nm` lists beside the variables.
bool isConstantName(const std::string& name) {
    // Matched against the start of the name. An entry such as "AppParams::DELETE_DBB_NAME" lets
    // one constant through, while one ending in "::", such as "SoundEffects::", lets through every
    // static of that class. The short form therefore fits only where all of them are constants: a
    // variable added there would not be reported.
    static const std::vector<std::string> prefixes = {
        "Admob::IS_ADMOB", "AppParams::DELETE_DBB_NAME", "CanvasGame::SABIO_CORRECTES", "CoinsHelper::gameCoins",
        "DailyCoinsManager::DAILY_COINS", "DailyCoinsManager::TOAST_TEMPLATE", "DataBaseAccess::QUESTION",
        "DataBaseAccess::TAULA", "GamePref::", "Idioma::CATALAN", "Idioma::DUTCH", "Idioma::ENGLISH",
        "Idioma::FRENCH", "Idioma::GERMAN", "Idioma::HUNGARY", "Idioma::IDIOMA", "Idioma::ITALIAN",
        "Idioma::PORTUGUESE", "Idioma::RUSSIAN", "Idioma::SPANISH", "Idioma::stringName",
        "Idioma::systemLanguageCode(", "PlayGames::AUTOMATIC_SIGN_IN", "PlayGames::FIRST_TIME_AUTOMATIC",
        "SceneManagerVelmor::", "art::palette::", "platform::Result<",
        "DialogNotification::BASE64_SPRITE", "DialogNotification::BOTO_", "DialogNotification::DIALOG_NOTI",
        "DialogNotification::FIRTS_TIME_OPEN_APP", "DialogNotification::NO_MORE",
        "DialogNotification::TEXT_INFORMATION", "DialogNotification::URL_IMAGE", "DialogNotification::VELMOR_FOLDER",
        "DialogRateUs::DONT_SHOW_AGAIN", "DialogRateUs::FIRTS_LAUNCH", "DialogRateUs::LAUNCH_COUNT",
        "ReadMoreGames::FILE", "QuestionReport::ANSWER_KEY", "QuestionReport::FILE_NAME", "QuizStats::BEST_RUN",
        "SeenQuestions::ENABLED_KEY", "StakesIndicator::SHOW_KEY", "StakesIndicator::TIME_UP_KEY",
        "SoundEffects::", "TextToSpeechVelmor::ENGINE_PACKAGE", "TextToSpeechVelmor::SO",
    };
    // rfind with position 0 looks at the start of the name only, so this is a plain prefix test.
    for (const auto& p : prefixes)
        if (name.rfind(p, 0) == 0) return true;
    return false;
}

// Names that belong to the compiler, the standard library or other libraries.
bool isForeign(const std::string& name) {
    // The bare "_" takes in every name that begins with an underscore;
    // "Singleton<TextToSpeechVelmor>::_mInstance" does not begin with one and is still checked.
    // "guard variable" drops the flag the compiler keeps beside a static local, while the local
    // itself is listed under its own name and stays.
    static const std::vector<std::string> prefixes = {
        "std::",          "CLI::",           "toml::",    "DW.ref", "_",          "guard variable",
        "vtable for",     "typeinfo",        "VTT for",   "construction vtable", ".", "__gnu",
        "completed.",     "transaction clone"};
    for (const auto& p : prefixes)
        if (name.rfind(p, 0) == 0) return true;
    // The sanitizers' marks can stand anywhere in a name, so these two are searched for in all of
    // it.
    return name.find("__asan") != std::string::npos || name.find("__sancov") != std::string::npos;
}

// The tag can sit in the middle of a name and occur more than once:
// "platform::Settings::builtInText[abi:cxx11]()::text" becomes
// "platform::Settings::builtInText()::text", the form the lists above use.
std::string withoutAbiTags(std::string name) {
    // Eleven is the length of the tag. The search starts again after each removal and the loop
    // ends when no tag is left.
    for (size_t at; (at = name.find("[abi:cxx11]")) != std::string::npos;) name.erase(at, 11);
    return name;
}

// The writable variables the game's libraries define, as `nm -C` names them.
// NOTE: a constant the optimiser keeps (as the sanitizer builds do) sits in a
// section that is read-only once the program is loaded; it is no state.
std::set<std::string> librariesVariables() {
    // The path of nm and the list of libraries are macros set by the build. --defined-only leaves
    // out symbols a library merely refers to, and the sysv format is the one that prints the
    // section of each symbol, which the filter below needs.
    std::vector<std::string> argv = {TRIVIA_NM, "-C", "--defined-only", "--format=sysv"};
    std::istringstream libs(TRIVIA_GAME_LIBRARIES);
    // The libraries come as one string separated by '|', and each becomes an argument of its own.
    for (std::string lib; std::getline(libs, lib, '|');) argv.push_back(lib);
    testing_support::ProcessResult r = testing_support::runProcess(argv);
    // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns void.
    // After a failure the parsing carries on with whatever was printed, and the caller stops if no
    // names came out of it.
    EXPECT_EQ(r.exitCode, 0) << "nm failed: " << r.err;
    // The columns are padded with spaces, so "  D  " becomes "D". A field of nothing but spaces
    // becomes empty: the first erase removes it all, and the second then starts at npos + 1, which
    // is 0.
    auto trimmed = [](std::string f) {
        f.erase(0, f.find_first_not_of(' '));
        f.erase(f.find_last_not_of(' ') + 1);
        return f;
    };
    std::set<std::string> names;
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);) {
        // "name|value|class|type|size|line|section"
        std::vector<std::string> fields;
        std::istringstream in(line);
        for (std::string f; std::getline(in, f, '|');) fields.push_back(trimmed(f));
        // Drops headings, blank lines and anything else without seven columns and a one-letter
        // class. The count is tested first, so fields[2] is there when it is read.
        if (fields.size() < 7 || fields[2].size() != 1) continue;
        // The classes of writable data: b and B for zero-initialised, d and D for initialised, u
        // for symbols unique in the process and V for weak objects. The small letters matter as
        // much as the capitals, because variables in an anonymous namespace are local symbols.
        if (std::string("bBdDuV").find(fields[2][0]) == std::string::npos) continue;
        const std::string& section = fields[6];
        // Compared by prefix because the compiler may add to the section name, as in
        // ".data.rel.ro.local".
        if (section.rfind(".data.rel.ro", 0) == 0 || section.rfind(".rodata", 0) == 0) continue;
        std::string name = withoutAbiTags(fields[0]);
        // An inline static can be defined in many object files and is then listed once for each;
        // the set keeps a single entry.
        if (!isForeign(name)) names.insert(name);
    }
    return names;
}

// Everything is changed first and then reset by a single call, so the test also fails when
// resetting one class disturbs another that was already put back.
TEST(ProcessStatics, OneResetPutsEveryStaticBackAsAFreshProcessHasIt) {
    // Keeps whatever the rows save through PlayerPrefs in memory and out of a file.
    engine::PlayerPrefs::openInMemory();
    // The world outlives all the checks, so a static pointing at one of its objects cannot look
    // empty just because the object went away with its world; only the reset can have emptied it.
    engine::World world;
    for (const Static& s : resettable()) s.dirty(world);
    // Without this check a row whose dirty changes nothing would pass the last loop and prove
    // nothing about the reset.
    for (const Static& s : resettable()) EXPECT_FALSE(s.fresh()) << s.symbols.front() << " was not changed";
    app::resetProcessStatics();
    for (const Static& s : resettable()) EXPECT_TRUE(s.fresh()) << s.symbols.front() << " survived the reset";
}

// Compares the lists above with what nm finds, in both directions: a variable found but not listed
// fails, and so does a symbol of resettable() that is no longer found.
TEST(ProcessStatics, EveryVariableOfTheGameIsResetOrKnownNotToBeState) {
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer build gives every constant of the libraries a writable
    // home with red zones around it, so `nm` cannot tell them from state; the
    // plain build, which folds them away, checks the same sources.
    GTEST_SKIP() << "constants look like variables under AddressSanitizer; the plain build checks the list";
#endif
    std::set<std::string> known = notState();
    // Names go into a set, so one that appears in two rows counts once.
    for (const Static& s : resettable()) known.insert(s.symbols.begin(), s.symbols.end());
    std::set<std::string> found = librariesVariables();
    // Stops here on an empty listing, as the loop below would have nothing to go over and would
    // report no unknown variable.
    ASSERT_FALSE(found.empty()) << "no variables listed: is nm installed?";
    for (const std::string& name : found) {
        if (known.count(name) || isConstantName(name)) continue;
        // ADD_FAILURE does not end the test, so one run reports every unknown variable.
        ADD_FAILURE() << name
                      << " is a process-wide variable the reset does not know: give its class a reset beside it, "
                         "call that from app::resetProcessStatics(), and list it in this test";
    }
    // Catches a variable that was renamed or removed while its row stayed behind, which would
    // otherwise leave a dead name in the table.
    for (const Static& s : resettable())
        for (const std::string& name : s.symbols)
            EXPECT_TRUE(found.count(name)) << name << " is listed here but no longer in the libraries";
}

}  // namespace
