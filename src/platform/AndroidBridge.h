#pragma once
// The Android activity and intent system as the game reaches it through the
// engine's native bridge, simulated for the "android" platform of this build.
// What the game asks of it is recorded (tests read it back), a shared text
// also lands on the clipboard, and the package manager answers from a list of
// "installed" packages.
//
//   android::JavaClass intentClass("android.content.Intent");
//   android::Intent intent(intentClass);
//   intent.setAction(intentClass.getStaticString("ACTION_SEND"));
//   ...
//   android::currentActivity().startActivity(intent);

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace platform::android {

// A failure on the Java side (an unknown class or field, no activity).
class JavaException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class JavaClass {
public:
    // Throws JavaException for a class the bridge does not know.
    explicit JavaClass(std::string className);
    const std::string& name() const { return name_; }
    // The value of a static String field ("ACTION_SEND" ->
    // "android.intent.action.SEND"); throws JavaException for an unknown field.
    std::string getStaticString(const std::string& field) const;

private:
    std::string name_;
};

class Intent {
public:
    explicit Intent(const JavaClass& cls) : className_(cls.name()) {}
    void setAction(std::string action) { action_ = std::move(action); }
    void setType(std::string type) { type_ = std::move(type); }
    void setPackage(std::string package) { package_ = std::move(package); }
    void putExtra(const std::string& key, const std::string& value);

    const std::string& className() const { return className_; }
    const std::string& action() const { return action_; }
    const std::string& type() const { return type_; }
    const std::string& package() const { return package_; }
    const std::vector<std::pair<std::string, std::string>>& extras() const { return extras_; }
    std::optional<std::string> extra(const std::string& key) const;

private:
    std::string className_, action_, type_, package_;
    std::vector<std::pair<std::string, std::string>> extras_;
};

class PackageManager {
public:
    // An intent that launches the package, or none when it is not installed.
    // Throws JavaException when the package manager fails.
    std::optional<Intent> getLaunchIntentForPackage(const std::string& package) const;
};

class Activity {
public:
    void startActivity(const Intent& intent);
    PackageManager getPackageManager() const;
};

// The app's current activity; throws JavaException when the game does not
// run on Android.
Activity currentActivity();

// --- what the bridge recorded, and how tests steer it ----------------------
class AndroidBridge {
public:
    static const std::vector<Intent>& startedActivities();
    static const std::vector<std::string>& launchQueries();
    static void setInstalledPackages(std::vector<std::string> packages);
    // From now on the package manager fails with this message (none: works).
    static void setPackageManagerFailure(std::optional<std::string> message);
    static void reset();
};

}  // namespace platform::android
