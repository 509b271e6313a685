/*
 * Fetches a line of fields separated by ";" from the message server, keeps it in PlayerPrefs and
 * decides whether to open it as a dialog. awake() starts the fetch, which only stores its result,
 * and may call showDialog(), which judges the stored text by version and language. create() then
 * checks the id, refusals and installed apps, opens the child "Body" and wires its buttons. Their
 * handlers record the day of closing or a refusal, which later awake() and create() calls read.
 * The promotion picture is loaded alongside, measured before decoding and cached as a Base64 PNG.
 */
#include "remote/DialogNotification.h"

// Sections: the message line and its fields; the start-up sequence and the
// fetch; the stored message; the display decision; the dialog; the daily
// limit and the refusals; the promotion picture and its cache; logs.

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string_view>

#include "device/IphoneId.h"
#include "device/Platform.h"
#include "device/Util.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/World.h"
#include "i18n/Idioma.h"
#include "i18n/TextScript.h"
#include "platform/Crypto.h"
#include "platform/Utf8.h"
#include "quiz/Logs.h"
#include "remote/MessageServer.h"

using engine::PlayerPrefs;

namespace {

// --- the message line and its fields ----------------------------------------------

constexpr size_t MIN_MESSAGE_FIELDS = 6;  // a fetched text with fewer is no message

std::string trim(std::string_view s) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return std::string(s);
}

// Every piece between ";", empty ones included.
std::vector<std::string> split(const std::string& s) {
    // The result has one piece more than there are separators: "a;;b" gives three, and an empty
    // text gives one empty piece, never none. A ";" inside a message text therefore starts a new
    // field and shifts those after it.
    std::vector<std::string> out;
    size_t from = 0;
    for (size_t at; (at = s.find(';', from)) != std::string::npos; from = at + 1) out.push_back(s.substr(from, at - from));
    out.push_back(s.substr(from));
    return out;
}

// Being noreturn, it lets the parsers below use their value straight after the check without a
// return of their own.
[[noreturn]] void badField(const std::string& what, const std::string& field, const char* expected) {
    throw std::invalid_argument("the stored message's " + what + " \"" + field + "\" is not " + expected);
}

// Reads a whole field as an integer or throws through badField(). std::from_chars takes neither
// white space nor a leading "+", so both are removed first. For int16_t, "40000" is out of range
// and is reported as not a 16-bit integer, while "12x" stops at the x and is reported as not a
// whole number.
template <class Int>
Int parseInteger(const std::string& field, const std::string& what) {
    std::string t = trim(field);
    const char* first = t.data();
    if (!t.empty() && t.front() == '+') ++first;  // int.Parse takes a leading "+"
    Int v{};
    auto [end, ec] = std::from_chars(first, t.data() + t.size(), v);
    if (t.empty() || ec == std::errc::result_out_of_range)
        badField(what, t, std::numeric_limits<Int>::digits < 31 ? "a 16-bit integer" : "a 32-bit integer");
    if (ec != std::errc() || end != t.data() + t.size()) badField(what, t, "a whole number");
    return v;
}

// A decimal number with a point (or a comma) and an optional sign: "1", "1.5", "-2,25".
std::optional<double> decimalPrefix(std::string_view t, size_t& used) {
    std::string s(t);
    // std::from_chars knows only the point, whatever the locale, so "2,25" becomes "2.25" first.
    for (char& c : s)
        if (c == ',') c = '.';
    const char* first = s.data();
    if (!s.empty() && s.front() == '+') ++first;
    double v = 0;
    auto [end, ec] = std::from_chars(first, s.data() + s.size(), v, std::chars_format::fixed);
    // The fixed format leaves exponents unread, so "1e5" gives 1 with one character used.
    // std::from_chars also accepts "inf" and "nan", which the finite test turns away.
    if (ec != std::errc() || !std::isfinite(v)) return std::nullopt;
    // Counted from the start of the text, a skipped "+" included, so that callers can compare it
    // with the full length.
    used = size_t(end - s.data());
    return v;
}

// Stricter than versionNumber(): the number must fill the field. "1.0.0" is used up to its third
// character only and throws here, whereas the app's own version may read like that.
double parseDecimal(const std::string& field, const std::string& what) {
    std::string t = trim(field);
    size_t used = 0;
    std::optional<double> v = decimalPrefix(t, used);
    if (!v || used != t.size()) badField(what, t, "a decimal number");
    return *v;
}

// The app's version as a number: "1.10" is 1.1 and "1.0.0" reads as far as
// it is a decimal number, 1.0.
double versionNumber(const std::string& version) {
    size_t used = 0;
    std::string t = trim(version);
    // One leading sign is dropped, so a version never reads as negative.
    if (t.find_first_of("+-") == 0) t.erase(0, 1);
    std::optional<double> v = decimalPrefix(t, used);
    if (!v) throw std::invalid_argument("the app's version \"" + version + "\" does not start with a number");
    return *v;
}

// Counts characters rather than bytes: "Né" has three bytes and gives 2. Where no valid sequence
// starts, sequenceAt() gives 0 and the byte counts as one, which also keeps the loop moving.
size_t codePointCount(const std::string& s) {
    size_t n = 0;
    for (size_t i = 0; i < s.size(); ++n) {
        size_t len = platform::utf8::sequenceAt(s, i);
        i += len ? len : 1;
    }
    return n;
}

void replaceAll(std::string& s, const std::string& from, const std::string& to) {
    // An empty search text would match at every position and the loop would never end.
    if (from.empty()) return;
    // The search resumes behind the inserted text, so a replacement that itself contains the
    // searched text is not replaced again.
    for (size_t pos = s.find(from); pos != std::string::npos; pos = s.find(from, pos + to.size()))
        s.replace(pos, from.size(), to);
}

std::string floatText(float v) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::string("?");
}

engine::Text* labelOf(engine::Button* b) { return b ? localisedTextControl(b->gameObject()) : nullptr; }

std::string labelText(engine::Button* b) {
    engine::Text* t = labelOf(b);
    return t ? t->text() : std::string();
}

// A label that follows the language keeps its new tag; a plain one gets the text.
void setLabel(engine::Button* b, const std::string& tag) {
    engine::Text* t = labelOf(b);
    if (!t) return;
    if (auto* caption = t->gameObject().getComponent<TextScript>())
        caption->setTagName(tag);
    else
        t->setText(Idioma::getText(tag));
}

void setShown(engine::Button* b, bool on) {
    if (b) b->gameObject().setActive(on);
}

}  // namespace

std::string DialogNotification::URL() { return MessageServer::base() + "/APPS"; }

// --- the start-up sequence and the fetch ------------------------------------------------

void DialogNotification::awake() {
    // Taken before the fetch is started, because storing a new message may reset the saved day.
    // Both values are midnights: a dialog closed at 23:50 counts as one day old at 00:10. A saved
    // 0 gives a huge number of days and lets the message through.
    int64_t days = (todayTicks() - getTicks()) / engine::TICKS_PER_DAY;
    readServerCopyLocal(false);
    shaMostrat = false;
    // The very first start only fetches; a message can open from the second start on.
    if (isFirstOpenApp()) {
        saveFirstOpenApp(false);
        showLogError("Dialog No Created isFirstOpenApp");
        return;
    }
    if (days >= 1) {
        showLogError("Dialog s'ha de mostrar ha passat més d'un dia i no s'ha mostrat anunci!!");
        showDialog();
        return;
    }
    showLogError("Dialog No Created travelTime.Days >= 1 False");
}

// Starts a fetch and returns at once. With false it asks for the app's own message, with true for
// the general one; without a configured server nothing is fetched and the stored message stays as
// it is.
void DialogNotification::readServerCopyLocal(bool isVelmorMsg) {
    if (!MessageServer::isConfigured()) return;
    engine::WebRequestOptions options;
    options.timeoutSeconds = messageTimeoutSeconds;
    options.maxBytes = MAX_MESSAGE_BYTES;
    startRoutine(getResultFromServer(engine::WebRequest::get(getURL(isVelmorMsg), options), isVelmorMsg));
}

std::string DialogNotification::getURL(bool isVelmorMsg) {
    const std::string& file = Platform::isIPhone() ? FILE_IPHONE : FILE_ANDROID;
    std::string folder = isVelmorMsg ? VELMOR_FOLDER : engine::World::current().app().identifier;
    std::string path = URL() + "/" + MessageServer::pathSegment(folder) + "/" + file;
    showLog("PATH: " + path);
    return path;
}

// The request is taken by value so that the routine owns it across the wait; a reference to the
// caller's temporary would dangle by then.
engine::Routine DialogNotification::getResultFromServer(engine::WebRequest resultFromServer, bool isVelmorMsg) {
    co_await engine::untilDone(resultFromServer);
    // A failed request (no connection, an error status) counts as no message.
    std::string text = resultFromServer.ok() ? resultFromServer.text() : std::string();
    if (!resultFromServer.ok()) showLog(resultFromServer.error());
    // A failed request leaves an empty text, which splits into one field and so falls short of the
    // minimum too.
    if (split(text).size() >= MIN_MESSAGE_FIELDS) {
        saveInformation(text);
    } else if (!isVelmorMsg) {
        showLog("Dialog com que no hi ha missatge de la pròpia aplciació, vaig a buscar el general!");
        // One step back only: the second fetch runs with true, and if that also brings no message
        // the routine ends in the last branch, leaving the stored message alone.
        readServerCopyLocal(true);
    } else {
        showLog("Dialog no hi ha missatge vàlid ni a l'aplicació ni ha velmor ");
    }
}

// --- the stored message ------------------------------------------------------------------

void DialogNotification::saveInformation(const std::string& info) {
    // Editors on some systems start a UTF-8 file with a byte-order mark; it
    // would stick to the id and spoil every decision on the message.
    std::string_view raw = info;
    if (raw.starts_with("\xEF\xBB\xBF")) raw.remove_prefix(3);
    std::string text = trim(raw);
    if (text.empty()) return;
    std::vector<std::string> stored = split(getInformation());
    // On the first message ever there is nothing to compare, and the saved day stays.
    if (stored.size() >= MIN_MESSAGE_FIELDS) {
        // The text must have at least six fields, because the sixth is read without a test.
        // getResultFromServer() has counted them, and neither the byte-order mark nor the trimming
        // takes away a separator.
        std::vector<std::string> fresh = split(text);
        std::string oldPackage = trim(stored[5]), newPackage = trim(fresh[5]);
        std::string oldId = trim(stored[0]), newId = trim(fresh[0]);
        showLog("getPackageName() " + oldPackage + " info.Split(';')[5].Trim( " + newPackage + " getId() " + oldId +
                " info.Split(';')[0].Trim() " + newId);
        // A new message may open on the day the previous one was closed.
        if (newPackage != oldPackage || newId != oldId) resetTicks();
    }
    // Stored last: the comparison above needs the previous message, which this overwrites.
    PlayerPrefs::SetString(TEXT_INFORMATION, text);
}

std::string DialogNotification::getInformation() { return PlayerPrefs::GetString(TEXT_INFORMATION, ""); }

std::vector<std::string> DialogNotification::getSplitInformation() {
    std::string info = getInformation();
    showLog("information: " + info);
    return split(info);
}

namespace {
// Reads the store again on each call and throws when the field is missing. With nothing stored
// there is one empty field, so getId() gives "" while getPackageName() throws.
std::string storedField(size_t index) {
    std::vector<std::string> f = split(DialogNotification::getInformation());
    if (index >= f.size())
        throw std::out_of_range("the stored message has " + std::to_string(f.size()) + " fields, none at " +
                                std::to_string(index));
    return trim(f[index]);
}
}  // namespace

std::string DialogNotification::getId() { return storedField(0); }
std::string DialogNotification::getPackageName() { return storedField(5); }
std::string DialogNotification::getImageName() { return storedField(6); }

// --- the display decision ------------------------------------------------------------------

void DialogNotification::showDialog() {
    // At most one dialog opens between two runs of awake(), which clears the flag.
    if (shaMostrat) {
        showLogError("Dialog No Created s'ha mostrat el dialog rate us: True");
        return;
    }
    // A malformed field throws from deep inside the parsers or from create(). Catching it here
    // means that a bad message is logged and costs the player nothing but the dialog.
    try {
        std::vector<std::string> f = getSplitInformation();
        if (!platform::utf8::isValid(getInformation()))
            throw std::invalid_argument("the stored message is not UTF-8 text");
        const std::string idioma = Idioma::getIdioma();
        // Fields 7, 8 and 9 carry the default, French and Spanish texts. A message for French
        // players thus needs at least nine fields and one for Spanish players ten; with fewer it
        // is refused rather than shown in another language.
        size_t textIndex = idioma == "fr" ? 8 : (idioma == "es" ? 9 : 7);
        if (f.size() <= textIndex)
            throw std::out_of_range("the stored message has " + std::to_string(f.size()) + " fields; the language \"" +
                                    idioma + "\" needs " + std::to_string(textIndex + 1));
        std::string message_id = trim(f[0]);
        int type = parseInteger<int16_t>(f[1], "type");
        // Both bounds and the app's version are narrowed to float alike. A bound of 1.1 therefore
        // equals version 1.1; with just one side left in double the two would differ in the last
        // digits and the inclusive test would fail.
        float minimum = float(parseDecimal(f[2], "minimum version"));
        float maximum = float(parseDecimal(f[3], "maximum version"));
        std::string language = trim(f[4]);
        std::string package = trim(f[5]);
        std::string namePhoto = trim(f[6]);
        std::string missatge = trim(f[textIndex]);

        engine::Application& app = engine::World::current().app();
        float version = float(versionNumber(app.version));
        // Versions compare as decimal numbers, not part by part: "1.10" counts as 1.1, so it lies
        // within 1.0 to 1.5 but below 1.9. Message bounds have to be written with that in mind.
        if (!(minimum <= version && version <= maximum)) {
            showLogError("Dialog No Created No version correct: " + floatText(version));
            return;
        }
        if (!isLanguageCorrect(language)) {
            showLogError("Dialog No Created No lenguage correct: " + language);
            return;
        }
        showLogError("Dialog es crea missatge llengua: " + language);
        create(type, app.productName, missatge, package, message_id, namePhoto);
    } catch (const std::exception& e) {
        Logs::exception(e, &gameObject());
    }
}

// Accepts "all" or the current language, in either letter case. Only the ASCII letters are folded,
// which is enough for codes such as "ES" and does not depend on the locale.
bool DialogNotification::isLanguageCorrect(const std::string& language) {
    auto lower = [](std::string s) {
        for (char& c : s)
            if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        return s;
    };
    std::string l = lower(language);
    return l == "all" || l == lower(Idioma::getIdioma());
}

// --- the dialog -------------------------------------------------------------------------------

void DialogNotification::create(int MESSAGE_TYPE, const std::string& title, const std::string& missatge,
                                const std::string& package, const std::string& message_id,
                                const std::string& namePhoto) {
    showLogError("Dialog mètode create()" + std::to_string(MESSAGE_TYPE) + " " + title + " " + missatge + " " +
                 package + " " + message_id + " " + namePhoto);
    // An id of 0 switches a message off while it stays on the server. An id that is not a number
    // throws, and showDialog() logs it.
    if (parseInteger<int32_t>(message_id, "id") == 0) {
        showLogError("Dialog No Created int.Parse(message_id) == 0");
        return;
    }
    if (isDontShowMore(message_id, package)) {
        showLogError("Dialog No Created isDontShowMore");
        return;
    }
    // An advertisement is pointless inside the very app it promotes.
    if (MESSAGE_TYPE == PUBLICITY && package == IphoneId::getIphoneId(engine::World::current().app().identifier)) {
        showLogError(
            "Dialog No Created MESSAGE_TYPE == PUBLICITY && package.Equals(IphoneId.getIphoneId(Application.identifier))");
        return;
    }
    if (Util::isAppIsntalled(package)) {
        showLogError("Dialog No Created isAppIsntalled");
        return;
    }
    showLogError("Dialog Created " + package);
    // Asked for whatever the type and even without a name (the folder's own
    // address): what comes back is used only if it is a sound picture.
    if (MessageServer::isConfigured())
        startRoutine(coDownloadImage(URL() + URL_IMAGE + MessageServer::pathSegment(getImageName())));

    engine::GameObject* b = body();
    // Without a Body the flag stays clear, so a later showDialog() may try again.
    if (!b) return;
    shaMostrat = true;
    b->setActive(true);
    // These three must be set before the calls below: fillTexts() and labelButtons() choose by
    // openType_, and the button handlers later read the id and package from here.
    openType_ = MESSAGE_TYPE;
    openId_ = message_id;
    openPackage_ = package;
    fillTexts(*b, MESSAGE_TYPE == PUBLICITY ? Idioma::getText("new_free_game") : title, plainText(missatge));
    labelButtons(*b);
    if (onOpened) onOpened();
}

namespace {

template <class T>
T* componentAt(engine::GameObject& root, const char* path) {
    engine::GameObject* o = root.find(path);
    return o ? o->getComponent<T>() : nullptr;
}

// The captions of the action, close and refuse buttons; none: hidden.
struct ButtonCaptions {
    const std::string* action;
    const std::string* close;
    const std::string* refuse;
};

// The pointers refer to the class's own caption strings, so nothing is copied or owned. A type
// outside the four listed ones gets an OK and a cancel button, which means an unknown number from
// the server still gives a dialog that can be closed.
ButtonCaptions captionsOf(int type) {
    using D = DialogNotification;
    switch (type) {
        case D::CRITICAL_UPDATE: return {&D::BOTO_DESCARGAR, nullptr, nullptr};
        case D::UPDATE: return {&D::BOTO_DESCARGAR, &D::BOTO_CANCELAR, nullptr};
        case D::PUBLICITY: return {&D::BOTO_DESCARGAR, &D::BOTO_DESPRES, &D::BOTO_NO_GRACIES};
        case D::INTERNAL_MESSAGE: return {&D::BOTO_OK, nullptr, nullptr};
        default: return {&D::BOTO_OK, &D::BOTO_CANCELAR, nullptr};
    }
}

}  // namespace

void DialogNotification::fillTexts(engine::GameObject& b, const std::string& title, const std::string& text) {
    engine::Image* picture = componentAt<engine::Image>(b, "ImageBackground/PanelVertical/PanelSubtitle/ImageTitleMessage");
    // Remembered for coDownloadImage(), which swaps in the fresh picture when it arrives.
    imageTitleMessage = picture;
    auto* titleText = componentAt<engine::Text>(b, "ImageBackground/PanelVertical/PanelSubtitle/TextTitleMessage");
    auto* messageText = componentAt<engine::Text>(b, "ImageBackground/PanelVertical/TextMessage");
    if (openType_ == PUBLICITY) {
        if (picture) {
            // The cached picture fills the place until the download ends. There is a single cache
            // entry, so it may still be the picture of an earlier message.
            showPicture(*picture, Base64ToTexture2D());
            picture->gameObject().setActive(true);
        }
        if (engine::GameObject* subtitle = b.find("ImageBackground/PanelVertical/PanelSubtitle"))
            subtitle->setActive(true);
    }
    if (titleText) titleText->setText(title);
    // A short text is a name: it becomes the title of an invitation to try it.
    if (codePointCount(text) <= 50) {
        // For the text "Chess" the title becomes "Chess" and each "#appname" in the translated
        // invitation is replaced by it. This overrides the title set above, and it holds for every
        // message type.
        std::string invitation = Idioma::getText("msg_publicitat");
        replaceAll(invitation, "#appname", text);
        if (messageText) messageText->setText(invitation);
        if (titleText) titleText->setText(text);
    } else if (messageText) {
        messageText->setText(text);
    }
}

void DialogNotification::labelButtons(engine::GameObject& b) {
    button0_ = componentAt<engine::Button>(b, "ImageBackground/Buttons2/Button0");
    button1_ = componentAt<engine::Button>(b, "ImageBackground/Buttons2/Button1");
    button2_ = componentAt<engine::Button>(b, "ImageBackground/Buttons2/Button2");
    ButtonCaptions captions = captionsOf(openType_);
    // Each listener keeps its own copy of this reference and asks it for the component when
    // pressed, so it does not rely on a bare this pointer.
    engine::Ref<DialogNotification> self = this;
    auto setUp = [&self](engine::Button* button, const std::string* caption, void (DialogNotification::*handler)()) {
        if (!button) return;
        setShown(button, true);
        if (caption) setLabel(button, *caption);
        setShown(button, caption != nullptr);
        // The same buttons serve every opening; without clearing them a second opening would add
        // another handler and one press would act twice.
        button->removeAllListeners();
        button->addListener([self, handler] {
            if (DialogNotification* d = self.get()) (d->*handler)();
        });
    };
    setUp(button2_.get(), captions.action, &DialogNotification::onAction);
    setUp(button1_.get(), captions.close, &DialogNotification::onClose);
    setUp(button0_.get(), captions.refuse, &DialogNotification::onRefuse);
}

void DialogNotification::onAction() {
    // The caption decides, not the type: only a download button leads to the store, while an OK
    // button just closes. The label is compared with the current translation, so both must come
    // from the same tag.
    if (labelText(button2_.get()) == Idioma::getText(BOTO_DESCARGAR)) {
        // Following an advertisement counts as an answer to it, so it is not offered again. An
        // update stays unrecorded and may return at the next start.
        if (openType_ == PUBLICITY) dontShowMore(openId_, openPackage_);
        Util::goToRateApp(openPackage_);
    }
    closeBody();
}

void DialogNotification::onClose() {
    closeBody();
    // Saving today's midnight keeps awake() from opening a dialog again until the local date has
    // moved on, unless a new message resets it.
    saveTicks();
}

void DialogNotification::onRefuse() {
    // A refusal is tied to this id and package and has no end date. The daily limit is left alone,
    // so a different message may still open today.
    if (labelText(button0_.get()) == Idioma::getText(BOTO_NO_GRACIES)) dontShowMore(openId_, openPackage_);
    closeBody();
}

// The back key is the player's "not now": where the message offers a close
// (or later) button it does what that button does, so the message does not
// come back on every return to the menu that day; a message with no such
// button (a critical update, an internal note) only closes for now.
void DialogNotification::onBack() {
    if (engine::Button* close = button1_.get(); close && close->gameObject().activeSelf()) {
        onClose();
        return;
    }
    closeBody();
}

engine::GameObject* DialogNotification::body() const { return gameObject().find("Body"); }

// shaMostrat stays set, so closing does not by itself allow another dialog.
void DialogNotification::closeBody() {
    if (engine::GameObject* b = body()) b->setActive(false);
}

std::string DialogNotification::plainText(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    // Each control byte becomes one space, so "a\tb" turns into "a b". Bytes from 0x80 up pass
    // unchanged, which keeps multi-byte UTF-8 characters whole; the unsigned type matters, since a
    // signed one would make them negative and blank them.
    for (unsigned char c : text) out += (c < 0x20 || c == 0x7F) ? ' ' : char(c);
    return out;
}

// --- the daily limit and the refusals ------------------------------------------------------------

int64_t DialogNotification::todayTicks() {
    engine::DateTime now = engine::World::current().clock().localNow();
    return engine::ticksOf(engine::DateTime{now.year, now.month, now.day, 0, 0, 0});
}

void DialogNotification::saveTicks() { PlayerPrefs::SetString(DIALOG_NOTI, std::to_string(todayTicks())); }

void DialogNotification::resetTicks() { PlayerPrefs::SetString(DIALOG_NOTI, "0"); }

// The count is kept as text because it needs 64 bits. Text that is not entirely a number reads as
// 0, which awake() takes as long ago, so a damaged entry cannot block messages for good.
int64_t DialogNotification::getTicks() {
    std::string stored = PlayerPrefs::GetString(DIALOG_NOTI, "0");
    int64_t ticks = 0;
    auto [end, ec] = std::from_chars(stored.data(), stored.data() + stored.size(), ticks);
    if (ec != std::errc() || end != stored.data() + stored.size()) return 0;
    return ticks;
}

std::string DialogNotification::dontShowMoreKey(const std::string& message_id, const std::string& package) {
    // Package names and numbers stand as they are; anything else from the
    // server is escaped, so every key stays a short printable name.
    return NO_MORE + MessageServer::pathSegment(package) + MessageServer::pathSegment(message_id);
}

void DialogNotification::dontShowMore(const std::string& message_id, const std::string& package) {
    PlayerPrefs::SetInt(dontShowMoreKey(message_id, package), 1);
}

bool DialogNotification::isDontShowMore(const std::string& message_id, const std::string& package) {
    return PlayerPrefs::GetInt(dontShowMoreKey(message_id, package), 0) == 1;
}

// The stored value is the reverse of the answer: absent or 0 means first start, and
// saveFirstOpenApp(false) writes the 1 that ends it.
bool DialogNotification::isFirstOpenApp() { return PlayerPrefs::GetInt(FIRTS_TIME_OPEN_APP, 0) == 0; }

void DialogNotification::saveFirstOpenApp(bool firtsCoins) { PlayerPrefs::SetInt(FIRTS_TIME_OPEN_APP, firtsCoins ? 0 : 1); }

// --- the promotion picture and its cache -------------------------------------------------------------

engine::Routine DialogNotification::coDownloadImage(std::string imageUrl) {
    engine::WebRequestOptions options;
    options.timeoutSeconds = pictureTimeoutSeconds;
    options.maxBytes = MAX_PICTURE_BYTES;
    engine::WebRequest request = engine::WebRequest::get(imageUrl, options);
    co_await engine::untilDone(request);
    if (!request.ok()) {
        showLog(request.error());
        co_return;
    }
    std::string why;
    engine::SpriteRef picture = decodePromotionPicture(imageUrl, request.bytes(), why);
    if (!picture) {
        showLog(why);
        co_return;
    }
    // Cached before the screen is considered, so the picture is ready for a later dialog even if
    // the player has already closed this one.
    Texture2DToBase64(*picture);
    engine::Image* image = imageTitleMessage.get();
    // The dialog may have been closed, or its image destroyed, during the download.
    if (image && image->gameObject().activeInHierarchy()) showPicture(*image, picture);
}

void DialogNotification::showPicture(engine::Image& image, engine::SpriteRef picture) {
    // An image without a picture would draw a plain square: it waits unseen.
    image.setEnabled(picture != nullptr);
    // Assigned last, because moving from picture earlier would spoil the test above.
    image.sprite = std::move(picture);
}

namespace {

constexpr uint8_t PNG_SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Signature, the header chunk's length and type, then its width and height.
constexpr size_t PNG_HEADER_END = 24;

bool isPngHeader(const std::vector<uint8_t>& d) {
    // This minimum also covers callers that go on to read the width at byte 16 and the height at
    // byte 20.
    if (d.size() < PNG_HEADER_END) return false;
    for (size_t i = 0; i < 8; ++i)
        if (d[i] != PNG_SIGNATURE[i]) return false;
    return d[12] == 'I' && d[13] == 'H' && d[14] == 'D' && d[15] == 'R';
}

uint32_t bigEndian32(const std::vector<uint8_t>& d, size_t at) {
    // The bytes 00 00 04 00 give 1024. Each byte is widened before shifting, since a high first
    // byte shifted by 24 would not fit a signed int. The caller must make sure that four bytes are
    // there.
    return uint32_t(d[at]) << 24 | uint32_t(d[at + 1]) << 16 | uint32_t(d[at + 2]) << 8 | uint32_t(d[at + 3]);
}

// Whether every chunk of a PNG lies within the data, up to its end chunk.
// NOTE: the PNG decoder trusts a chunk's length: one that claims more than
// the picture holds has it checksum gigabytes of nothing, for tens of
// seconds on the main thread (found by fuzzing).
bool pngChunksFit(const std::vector<uint8_t>& d) {
    size_t at = 8;  // after the signature
    while (at + 12 <= d.size()) {
        // A header chunk at 8 with 13 data bytes ends at 8 + 12 + 13 = 33, where the next one
        // starts. The sum is made in 64 bits so that a claimed length near four gigabytes cannot
        // wrap round to a small number.
        uint64_t end = uint64_t(at) + 12 + bigEndian32(d, at);  // length, type, data, checksum
        if (end > d.size()) return false;
        if (d[at + 4] == 'I' && d[at + 5] == 'E' && d[at + 6] == 'N' && d[at + 7] == 'D') return true;
        at = size_t(end);
    }
    // Data that runs out before an end chunk counts as damaged too.
    return false;
}

// A JPEG's size from its first frame header (SOF0 to SOF15 but DHT, JPG, DAC).
bool jpegSize(const std::vector<uint8_t>& d, uint32_t& width, uint32_t& height) {
    if (d.size() < 4 || d[0] != 0xFF || d[1] != 0xD8) return false;
    size_t i = 2;
    while (i + 4 <= d.size()) {
        if (d[i] != 0xFF) return false;
        uint8_t marker = d[i + 1];
        if (marker == 0xFF) {  // fill byte
            ++i;
            continue;
        }
        // The length counts its own two bytes but not the marker. A segment FF E0 00 10 at 2 has
        // length 16, so the next marker is expected at 2 + 2 + 16 = 20.
        size_t length = size_t(d[i + 2]) << 8 | d[i + 3];
        bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // A frame header needs two length bytes, one for the precision and four for the size,
            // seven in all; with the marker the width ends at i + 8.
            if (i + 9 > d.size() || length < 7) return false;
            height = uint32_t(d[i + 5]) << 8 | d[i + 6];
            width = uint32_t(d[i + 7]) << 8 | d[i + 8];
            return true;
        }
        if (length < 2) return false;
        i += 2 + length;
    }
    return false;
}

}  // namespace

// Reads two bytes, the higher first: 02 58 is 2 * 256 + 88 = 600. Gives nothing for data without a
// PNG header or when the offset runs past the end.
std::optional<int> DialogNotification::ReadInt(const std::vector<uint8_t>& imageData, size_t offset) {
    // Only a PNG's header holds the size where this reads it.
    if (!isPngHeader(imageData) || offset + 2 > imageData.size()) return std::nullopt;
    return imageData[offset] * 256 + imageData[offset + 1];
}

bool DialogNotification::GetImageSize(const std::vector<uint8_t>& imageData, int& width, int& height) {
    // Offsets 18 and 22 are the lower halves of the four-byte width and height. A width of 66136
    // reads as 600 here, which is why Base64ToTexture2D() checks the full values as well.
    std::optional<int> w = ReadInt(imageData, 18), h = ReadInt(imageData, 22);
    if (!w || !h) return false;
    width = *w;
    height = *h;
    return true;
}

bool DialogNotification::pictureHeaderSize(const std::vector<uint8_t>& data, uint32_t& width, uint32_t& height) {
    if (isPngHeader(data)) {
        width = bigEndian32(data, 16);
        height = bigEndian32(data, 20);
        return true;
    }
    return jpegSize(data, width, height);
}

// Checks the claimed size, then the chunks, and decodes last, so that a small download claiming a
// huge canvas never reaches the decoder. Returns null with the reason in why; on success why is
// left as it was.
engine::SpriteRef DialogNotification::decodePromotionPicture(const std::string& name, const std::vector<uint8_t>& data,
                                                             std::string& why) {
    uint32_t width = 0, height = 0;
    if (!pictureHeaderSize(data, width, height)) {
        why = "the picture " + name + " is neither a PNG nor a JPEG";
        return nullptr;
    }
    // Compared as unsigned numbers: a claimed side above two billion would turn negative as an int
    // and slip under the limit.
    if (width == 0 || height == 0 || width > uint32_t(MAX_PICTURE_SIDE) || height > uint32_t(MAX_PICTURE_SIDE)) {
        why = "the picture " + name + " claims " + std::to_string(width) + " x " + std::to_string(height) +
              " pixels; at most " + std::to_string(MAX_PICTURE_SIDE) + " a side are decoded";
        return nullptr;
    }
    if (isPngHeader(data) && !pngChunksFit(data)) {
        why = "the picture " + name + " is damaged: a part of it claims more than the picture holds";
        return nullptr;
    }
    engine::SpriteRef sprite = engine::decodeImage(name, data);
    if (!sprite) why = "the picture " + name + " cannot be decoded";
    return sprite;
}

void DialogNotification::Texture2DToBase64(const engine::Sprite& texture) {
    // Encoded afresh, so a downloaded JPEG is cached as PNG too; Base64ToTexture2D() accepts
    // nothing else.
    std::vector<uint8_t> png = engine::encodePng(texture);
    std::string text = trim(platform::crypto::base64Encode(png));
    if (text.empty()) return;
    // The limit applies to the Base64 text, which is a third longer than the picture: 300000 bytes
    // become 400000 characters.
    if (text.size() > MAX_BASE64_CHARS) {
        engine::PlatformLog::warning("the promotion picture is too large to keep (" + std::to_string(text.size()) +
                                     " characters of Base64); the previous one stays");
        return;
    }
    PlayerPrefs::SetString(BASE64_SPRITE, text);
}

// Gives the cached picture or null, for which showPicture() hides the image. The stored text goes
// through the size and chunk checks again instead of relying on those made at download time.
engine::SpriteRef DialogNotification::Base64ToTexture2D() {
    if (!PlayerPrefs::HasKey(BASE64_SPRITE)) return nullptr;
    std::string text = PlayerPrefs::GetString(BASE64_SPRITE, "");
    // Tested before decoding, so an oversized entry costs no further memory.
    if (text.size() > MAX_BASE64_CHARS) return nullptr;
    auto decoded = platform::crypto::base64Decode(text);
    if (!decoded) return nullptr;
    const std::vector<uint8_t>& imageData = decoded.value();
    int width = 0, height = 0;
    if (!GetImageSize(imageData, width, height)) return nullptr;
    uint32_t fullWidth = 0, fullHeight = 0;
    // The result needs no test: GetImageSize() has just succeeded, so the PNG header is there and
    // both values are set.
    pictureHeaderSize(imageData, fullWidth, fullHeight);
    if (fullWidth > uint32_t(MAX_PICTURE_SIDE) || fullHeight > uint32_t(MAX_PICTURE_SIDE)) return nullptr;
    if (!pngChunksFit(imageData)) return nullptr;
    return engine::decodeImage(BASE64_SPRITE, imageData);
}

// --- logs ----------------------------------------------------------------------------------------------

void DialogNotification::showLog(const std::string& text) const {
    if (debug) engine::PlatformLog::info("DialogN: " + text);
}

// Uses the error level for the steps of the display decision, ordinary outcomes included; such a
// line need not mean a failure.
void DialogNotification::showLogError(const std::string& text) const {
    if (debug) engine::PlatformLog::error("DialogN: " + text);
}
