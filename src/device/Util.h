#pragma once
// The game's bridges to the device and the stores: toasts, keeping the screen
// awake during a game, the share sheet, the problem-report e-mail, store
// pages, the maker's catalogue and the installed-app test. Most operations
// are static; openScene, CloseApp and goToVelmorWeb are instance operations
// for buttons of a scene.

#include <string>

#include "engine/Component.h"

class Util : public engine::Component {
public:
    // --- toasts, screen sleep, scenes -------------------------------------
    // Shows `text` in a "CanvasToast" for `seconds` of game time. One toast at
    // a time: while any object tagged "Toast" is on screen the text is
    // dropped. The removal runs as a routine of `mb`; with no `mb` (or one
    // that is not active) the toast stays until its scene goes.
    static void showToast(engine::Component* mb, const std::string& text, double seconds);
    static constexpr const char* TOAST_TAG = "Toast";
    static constexpr const char* TOAST_TEMPLATE = "CanvasToast";
    // The screen never dims while a game is played...
    static void screenOn();
    // ...and may dim again afterwards.
    static void screenOff();
    void openScene(const std::string& scene);
    void CloseApp();

    // --- support mail -------------------------------------------------------
    static void SendEmail();
    static void SendEmail(const std::string& txtAdd);
    // A query value for a link: UTF-8 bytes percent-escaped, spaces as "%20".
    static std::string MyEscapeURL(const std::string& url);
    static std::string emailLink(const std::string& txtAdd);

    // --- store pages --------------------------------------------------------
    static void goToRateApp();
    static void goToRateThisApp();
    static void goToRateApp(const std::string& pakage);
    static void goToMyAPPs();
    void goToVelmorWeb();

    // --- sharing ------------------------------------------------------------
    // The translated invitation ("compartir_punts") with the app's name.
    static void share();
    // Shares `txt` + " " + the download link through the platform's share
    // sheet (Android intent, iOS share entry point); on a desktop it is put
    // on the clipboard and a toast says so.
    static void share(const std::string& txt);
    // Nothing on this computer opened a link: it goes to the clipboard (a
    // mail link as its address) and a toast says so.
    static void linkNotOpened(const std::string& url);
    static std::string linkToCopy(const std::string& url);
    static constexpr double SHARE_TOAST_SECONDS = 2.5;
    static std::string getDownloadLink();

    // --- other apps ---------------------------------------------------------
    // Whether the package can be launched on this device; false off Android
    // and whenever the package manager fails.
    static bool isAppIsntalled(const std::string& package);

    // The links, as opened (kept apart so that callers and tests agree).
    static std::string androidStorePage(const std::string& id);
    static std::string iosStorePage(const std::string& id);
    enum class SearchForm { Android, OtherStores };
    static std::string publisherSearch(SearchForm form);
};
