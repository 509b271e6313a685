/*
 * Keeps the simulated Android side in one process-wide state: the intents started, the packages
 * asked about, the packages counted as installed and an optional failure message. Activity and
 * PackageManager are empty handles, so every instance works on that same state. A launch goes from
 * currentActivity through getPackageManager to getLaunchIntentForPackage, and the intent found
 * there is handed to startActivity, which records it and puts a shared text on the clipboard.
 */
#include "platform/AndroidBridge.h"

#include <algorithm>
#include <map>

#include "engine/World.h"
#include "platform/Clipboard.h"

namespace platform::android {

namespace {

constexpr const char* INTENT_CLASS = "android.content.Intent";

// The static String fields of android.content.Intent the game reads.
const std::map<std::string, std::string>& intentFields() {
    static const std::map<std::string, std::string> fields = {
        {"ACTION_SEND", "android.intent.action.SEND"},
        {"ACTION_VIEW", "android.intent.action.VIEW"},
        {"ACTION_MAIN", "android.intent.action.MAIN"},
        {"EXTRA_TEXT", "android.intent.extra.TEXT"},
        {"EXTRA_SUBJECT", "android.intent.extra.SUBJECT"},
    };
    return fields;
}

struct BridgeState {
    std::vector<Intent> started;
    std::vector<std::string> queries;
    std::vector<std::string> installed;
    std::optional<std::string> packageManagerFailure;
};

// The function-local static is built on first use, so it is ready even for a caller that runs
// during static initialisation.
BridgeState& state() {
    static BridgeState s;
    return s;
}

}  // namespace

JavaClass::JavaClass(std::string className) : name_(std::move(className)) {
    if (name_ != INTENT_CLASS) throw JavaException("java.lang.ClassNotFoundException: " + name_);
}

std::string JavaClass::getStaticString(const std::string& field) const {
    auto it = intentFields().find(field);
    if (it == intentFields().end()) throw JavaException("java.lang.NoSuchFieldError: " + name_ + "." + field);
    return it->second;
}

// A repeated key overwrites its value in place, so keys stay unique and in the order they were
// first put.
void Intent::putExtra(const std::string& key, const std::string& value) {
    for (auto& [k, v] : extras_)
        if (k == key) {
            v = value;
            return;
        }
    extras_.emplace_back(key, value);
}

std::optional<std::string> Intent::extra(const std::string& key) const {
    for (const auto& [k, v] : extras_)
        if (k == key) return v;
    return std::nullopt;
}

std::optional<Intent> PackageManager::getLaunchIntentForPackage(const std::string& package) const {
    BridgeState& s = state();
    // Recorded before the failure and installed checks, so launchQueries also lists lookups that
    // threw or found nothing.
    s.queries.push_back(package);
    if (s.packageManagerFailure) throw JavaException(*s.packageManagerFailure);
    if (std::find(s.installed.begin(), s.installed.end(), package) == s.installed.end()) return std::nullopt;
    Intent launch{JavaClass(INTENT_CLASS)};
    launch.setAction(intentFields().at("ACTION_MAIN"));
    launch.setPackage(package);
    return launch;
}

void Activity::startActivity(const Intent& intent) {
    state().started.push_back(intent);
    // A send intent without the text extra is still recorded but leaves the clipboard alone.
    if (intent.action() == intentFields().at("ACTION_SEND"))
        if (auto text = intent.extra(intentFields().at("EXTRA_TEXT"))) Clipboard::setText(*text);
}

PackageManager Activity::getPackageManager() const { return PackageManager(); }

Activity currentActivity() {
    // The existence test comes first, so current() is reached only when there is a world.
    if (!engine::World::exists() || engine::World::current().app().platform != engine::RuntimePlatform::Android)
        throw JavaException("no current activity: the game does not run on Android");
    return Activity();
}

const std::vector<Intent>& AndroidBridge::startedActivities() { return state().started; }
const std::vector<std::string>& AndroidBridge::launchQueries() { return state().queries; }
void AndroidBridge::setInstalledPackages(std::vector<std::string> packages) { state().installed = std::move(packages); }
void AndroidBridge::setPackageManagerFailure(std::optional<std::string> message) {
    state().packageManagerFailure = std::move(message);
}
// Clears the recorded intents and queries, and also the installed list and the failure message set
// by tests.
void AndroidBridge::reset() { state() = BridgeState(); }

}  // namespace platform::android
