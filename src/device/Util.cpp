/*
 * Turns game actions into platform requests: links are built as strings by small functions and
 * then handed to the world's openURL, while sharing goes to an Android intent, the iOS bridge or
 * the clipboard. Text is percent-escaped before it is joined to a link, so the link's own
 * separators stay intact. Toasts keep no state here; the tag on the scene's objects tells whether
 * one is showing. A toast is removed either by a routine of the caller's component or by a timer
 * component placed on the toast itself.
 */
#include "device/Util.h"

#include <optional>
#include <string_view>
#include <vector>

#include "device/GeneralSharingiOSBridge.h"
#include "device/IphoneId.h"
#include "device/Platform.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "i18n/Idioma.h"
#include "platform/AndroidBridge.h"
#include "platform/Clipboard.h"
#include "platform/Settings.h"

namespace {

constexpr const char* ANDROID_STORE_WEB = "https://play.google.com/store/apps/details?id=";
constexpr const char* IOS_STORE_WEB = "https://apps.apple.com/app/id";
constexpr const char* IOS_STORE_APP = "itms-apps://apps.apple.com/app/id";

void replaceAll(std::string& s, const std::string& from, const std::string& to) {
    // An empty `from` matches at every position, so without this test the loop below would never
    // end.
    if (from.empty()) return;
    // The search resumes after the inserted text, so a replacement that itself contains `from` is
    // not expanded again: "a" to "aa" turns "ba" into "baa" and stops.
    for (size_t pos = s.find(from); pos != std::string::npos; pos = s.find(from, pos + to.size()))
        s.replace(pos, from.size(), to);
}

// Removes every toast, whichever call made it.
engine::Routine removeToastsAfter(double seconds) {
    co_await engine::waitSeconds(seconds);
    // The world is looked up after the wait, so no reference to it is held while the routine is
    // suspended.
    engine::World& world = engine::World::current();
    for (engine::GameObject* toast : world.findWithTag(Util::TOAST_TAG)) world.destroy(toast);
}

const platform::Settings::Links& links() { return platform::Settings::current().links; }

// Takes its toast away after a while: for a toast whose caller has no
// component to run the removal (a static bridge such as sharing).
class ToastTimer : public engine::Component {
public:
    // showSelfRemovingToast overwrites this default with its own duration.
    double seconds = 2;
    void start() override { startRoutine(removeToastsAfter(seconds)); }
};

void showSelfRemovingToast(const std::string& text, double seconds) {
    engine::World& world = engine::World::current();
    // showToast would drop the text in this case, and the timer below would then be attached to a
    // toast that belongs to another caller.
    if (!world.findWithTag(Util::TOAST_TAG).empty()) return;
    // With no component passed, showToast starts no removal routine; the ToastTimer added below
    // does that job.
    Util::showToast(nullptr, text, seconds);
    // showToast returns nothing, so the new toast is found again by its tag. The list is empty
    // when the template could not be instantiated, and then no timer is added.
    std::vector<engine::GameObject*> toasts = world.findWithTag(Util::TOAST_TAG);
    if (!toasts.empty()) toasts.front()->addComponent<ToastTimer>()->seconds = seconds;
}

}  // namespace

// --- toasts, screen sleep, scenes -------------------------------------------

void Util::showToast(engine::Component* mb, const std::string& text, double seconds) {
    engine::World& world = engine::World::current();
    if (!world.findWithTag(TOAST_TAG).empty()) return;
    engine::GameObject* toast = world.instantiate(TOAST_TEMPLATE);
    if (!toast) return;
    // A toast without this label, or a label without a Text component, is still shown, with the
    // template's own content.
    if (engine::GameObject* label = toast->find("Toast/TextToast"))
        if (auto* t = label->getComponent<engine::Text>()) t->setText(text);
    if (mb) mb->startRoutine(removeToastsAfter(seconds));
}

void Util::screenOn() { engine::World::current().screenSleepTimeout = -1; }

void Util::screenOff() { engine::World::current().screenSleepTimeout = 1; }

void Util::openScene(const std::string& scene) { engine::World::current().loadScene(scene); }

void Util::CloseApp() { engine::World::current().requestQuit(); }

// --- support mail ---------------------------------------------------------------

std::string Util::MyEscapeURL(const std::string& url) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    // The worst case is three characters for each byte, so the string never has to grow in the
    // loop.
    out.reserve(url.size() * 3);
    // The bytes must be unsigned: a negative char would give a negative index into HEX below. Each
    // byte of a multi-byte UTF-8 character is escaped on its own.
    for (unsigned char c : url) {
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '_' || c == '.' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            // Mail apps read "+" literally, so a space is written "%20".
            out += "%20";
        } else {
            out += '%';
            // The high four bits come first, then the low four: 0xC3 gives 12 and 3, written
            // "%C3".
            out += HEX[c >> 4];
            out += HEX[c & 0x0F];
        }
    }
    return out;
}

namespace {
constexpr std::string_view MAILTO = "mailto:";
// Searching backwards from position 0 can match only at the very start, so this is a prefix test
// that does not scan the rest of the link. It is case-sensitive.
bool isMailLink(const std::string& url) { return url.rfind(MAILTO, 0) == 0; }
}  // namespace

std::string Util::emailLink(const std::string& txtAdd) {
    engine::Application& app = engine::World::current().app();
    std::string subject = MyEscapeURL("Game bugs");
    // The player's text comes first, followed by the app identifier, the language and the version
    // line. The whole body is escaped in one go, so each "\r\n" arrives in the link as "%0D%0A".
    std::string body = MyEscapeURL(txtAdd + "\r\n" + app.identifier + "\r\n" + Idioma::getIdioma() + "\r\n\r\n" +
                                   "--- " + app.productName + " " + app.version + " ---\r\n\r\n");
    // "?subject=" and "&body=" are added after the escaping, so a "&" or "?" in the player's text
    // cannot be taken for one of these separators.
    return std::string(MAILTO) + links().supportEmail + "?subject=" + subject + "&body=" + body;
}

void Util::SendEmail() { SendEmail(""); }

void Util::SendEmail(const std::string& txtAdd) { engine::World::current().openURL(emailLink(txtAdd)); }

// --- store pages ------------------------------------------------------------------

// The id may come from the message server, so it is escaped as the query
// value (or path segment) it is; a package name or store id is unchanged by it.
std::string Util::androidStorePage(const std::string& id) { return "market://details?id=" + MyEscapeURL(id); }

std::string Util::iosStorePage(const std::string& id) { return IOS_STORE_APP + MyEscapeURL(id); }

std::string Util::publisherSearch(SearchForm form) {
    std::string publisher = links().publisherName;
    if (form == SearchForm::Android) {
        // In this form the spaces of the publisher's name become "+": "Two Words" is searched as
        // "pub:Two+Words".
        replaceAll(publisher, " ", "+");
        return "market://search?q=pub:" + publisher;
    }
    return "market://search?q=" + publisher;
}

void Util::goToRateApp() { goToRateApp(engine::World::current().app().identifier); }

void Util::goToRateThisApp() { goToRateApp(engine::World::current().app().identifier); }

// Android opens the page of `pakage` itself. On Apple platforms getIphoneId replaces only this
// app's own package, so another app must be passed by its store id. Elsewhere `pakage` is not used
// and the publisher search opens instead.
void Util::goToRateApp(const std::string& pakage) {
    engine::World& world = engine::World::current();
    if (Platform::isAndroid())
        world.openURL(androidStorePage(pakage));
    else if (Platform::isIPhone())
        world.openURL(iosStorePage(IphoneId::getIphoneId(pakage)));
    else
        world.openURL(publisherSearch(SearchForm::OtherStores));
}

void Util::goToMyAPPs() {
    engine::World& world = engine::World::current();
    if (Platform::isAndroid())
        world.openURL(publisherSearch(SearchForm::Android));
    else if (Platform::isIPhone())
        world.openURL(links().iosDeveloperPage);
    else
        world.openURL(publisherSearch(SearchForm::OtherStores));
}

void Util::goToVelmorWeb() { engine::World::current().openURL(links().makerWebPage); }

// --- sharing ----------------------------------------------------------------------

void Util::share() {
    std::string txt = Idioma::getText("compartir_punts");
    // The name is filled in before the overload below appends the download link, and a text with
    // no "#appname" in it passes through unchanged.
    replaceAll(txt, "#appname", engine::World::current().app().productName);
    share(txt);
}

void Util::share(const std::string& txt) {
    // The link is joined on before the platform is chosen, so the three branches share the same
    // text.
    std::string shared = txt + " " + getDownloadLink();
    if (Platform::isAndroid()) {
        namespace android = platform::android;
        // A Java exception at any step, from the class lookup to starting the activity, ends in
        // the log; the game carries on and the player sees no message.
        try {
            android::JavaClass intentClass("android.content.Intent");
            android::Intent intent(intentClass);
            intent.setAction(intentClass.getStaticString("ACTION_SEND"));
            intent.setType("text/plain");
            intent.putExtra(intentClass.getStaticString("EXTRA_TEXT"), shared);
            android::currentActivity().startActivity(intent);
        } catch (const android::JavaException& e) {
            engine::PlatformLog::error(std::string("share: ") + e.what());
        }
    } else if (Platform::isIPhone()) {
        GeneralSharingiOSBridge::ShareSimpleText(shared);
    } else {
        // A desktop has no share sheet: the invitation goes to the clipboard,
        // ready to paste into a chat or a mail, and the player is told so.
        platform::Clipboard::setText(shared);
        // If another toast is already showing, this one is dropped, but the text is on the
        // clipboard by then.
        showSelfRemovingToast(Idioma::getText("share_copied"), SHARE_TOAST_SECONDS);
    }
}

std::string Util::linkToCopy(const std::string& url) {
    if (!isMailLink(url)) return url;
    std::string address = url.substr(MAILTO.size());
    // Cuts off the subject and body: "mailto:NAME?subject=Hi" gives "NAME". Without a "?", find
    // returns npos and substr keeps the whole address.
    return address.substr(0, address.find('?'));
}

void Util::linkNotOpened(const std::string& url) {
    platform::Clipboard::setText(linkToCopy(url));
    // The message must match what linkToCopy put on the clipboard, so both decide with isMailLink.
    showSelfRemovingToast(Idioma::getText(isMailLink(url) ? "mail_copied" : "link_copied"),
                          SHARE_TOAST_SECONDS);
}

std::string Util::getDownloadLink() {
    engine::Application& app = engine::World::current().app();
    // gameId is asked directly, since this link is always for this app. Platforms other than
    // Apple's, desktops included, get the Android web page.
    if (Platform::isIPhone()) return IOS_STORE_WEB + IphoneId::gameId();
    return ANDROID_STORE_WEB + app.identifier;
}

// --- other apps -----------------------------------------------------------------------

bool Util::isAppIsntalled(const std::string& package) {
    if (!Platform::isAndroid()) return false;
    namespace android = platform::android;
    // Optional, so that it can be declared outside the first try block, filled inside it and still
    // be in reach of the second.
    std::optional<android::PackageManager> packageManager;
    try {
        packageManager = android::currentActivity().getPackageManager();
    } catch (const android::JavaException&) {
        return false;
    }
    engine::PlatformLog::info(" ********LaunchOtherApp ");
    try {
        // An empty result means that the package has no launch intent, so an installed package
        // that cannot be launched also counts as false.
        return packageManager->getLaunchIntentForPackage(package).has_value();
    } catch (const android::JavaException& e) {
        engine::PlatformLog::info(std::string("exception") + e.what());
        return false;
    }
}
