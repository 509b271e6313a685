#pragma once
// The remote message dialog of the menu: an update notice, a plain message,
// or the promotion of another of the maker's games with its picture and a
// store link, published as one ";"-separated line on the message server.
//
// Each time the component is created it fetches the message file in the
// background and stores it; the decision to show a dialog is taken at that
// same moment on the message an earlier fetch stored. So a new message
// reaches the player at the second start of the menu, not the first.
//
// The message line: id; type; min version; max version; language ("all" or
// a code); package (store identity); picture name; text; French text;
// Spanish text. A dialog closed with its close button stays away until the
// next calendar day; a refused (or downloaded) promotion stays away for good.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Resources.h"
#include "engine/Ui.h"
#include "engine/WebRequest.h"

class DialogNotification : public engine::Component {
public:
    std::string FILE_ANDROID = "messageKestraAndroid.txt";
    std::string FILE_IPHONE = "messageKestraIphone2.txt";
    static inline const std::string VELMOR_FOLDER = "VELMORLIB";
    // The message server of the settings followed by "/APPS".
    static std::string URL();
    static inline const std::string URL_IMAGE = "/VELMORLIB/moregames/img/";

    engine::Ref<engine::Image> imageTitleMessage;
    // A dialog (this one or the rate-us dialog) opened since this component
    // was last created: at most one of the two opens per menu start.
    static inline bool shaMostrat = false;
    bool debug = false;
    // How long the server may take to answer (set in the scene).
    double messageTimeoutSeconds = 10;
    double pictureTimeoutSeconds = 20;

    static constexpr int CRITICAL_UPDATE = 1;
    static constexpr int UPDATE = 2;
    static constexpr int PUBLICITY = 3;
    static constexpr int INTERNAL_MESSAGE = 4;
    static constexpr int MESSAGE = 5;

    static inline const std::string BOTO_OK = "OK";
    static inline const std::string BOTO_DESCARGAR = "download";
    static inline const std::string BOTO_CANCELAR = "close";
    static inline const std::string BOTO_DESPRES = "later";
    static inline const std::string BOTO_NO_GRACIES = "no_thanks";

    // Preference keys.
    static inline const std::string TEXT_INFORMATION = "text_information";
    static inline const std::string DIALOG_NOTI = "DialogNoti";
    static inline const std::string FIRTS_TIME_OPEN_APP = "firts_time_open_app";
    static inline const std::string NO_MORE = "NO_MORE";
    static inline const std::string BASE64_SPRITE = "base64_sprite";

    // Limits on what the server sends: a message file is one short line; a
    // promotion picture is a title picture, not a poster.
    static constexpr size_t MAX_MESSAGE_BYTES = 64 * 1024;
    static constexpr size_t MAX_PICTURE_BYTES = 1024 * 1024;
    static constexpr int MAX_PICTURE_SIDE = 4096;
    // The cached picture's Base64 text, at most.
    static constexpr size_t MAX_BASE64_CHARS = 2 * 1024 * 1024;

    // The start-up sequence: fetch, then the display decision.
    void awake() override;

    void readServerCopyLocal(bool isVelmorMsg);
    void downloadNotifications() { readServerCopyLocal(false); }
    std::string getURL(bool isVelmorMsg);
    engine::Routine getResultFromServer(engine::WebRequest resultFromServer, bool isVelmorMsg);
    void saveInformation(const std::string& info);

    static std::string getInformation();
    static bool hasInformation() { return !getInformation().empty(); }
    std::vector<std::string> getSplitInformation();
    std::string getId();
    std::string getPackageName();
    std::string getImageName();

    // The display decision on the stored message; its failures end it
    // through Logs::exception.
    void showDialog();
    void create(int MESSAGE_TYPE, const std::string& title, const std::string& missatge, const std::string& package,
                const std::string& message_id, const std::string& namePhoto);

    static bool isLanguageCorrect(const std::string& language);

    static void saveTicks();
    static void resetTicks();
    // The stored ticks; a value that is not a number counts as "never" (0).
    static int64_t getTicks();
    // Ticks of today's local midnight.
    static int64_t todayTicks();

    static void dontShowMore(const std::string& message_id, const std::string& package);
    static bool isDontShowMore(const std::string& message_id, const std::string& package);
    // The "NO_MORE" key of a message.
    static std::string dontShowMoreKey(const std::string& message_id, const std::string& package);

    static bool isFirstOpenApp();
    static void saveFirstOpenApp(bool firtsCoins);

    engine::Routine coDownloadImage(std::string imageUrl);
    // --- the picture cache ----------------------------------------------------
    static void Texture2DToBase64(const engine::Sprite& texture);
    // The cached picture, or nothing (none cached, or not a sound PNG).
    static engine::SpriteRef Base64ToTexture2D();
    // The width and height of a PNG's header; false for anything that is not
    // a PNG long enough to hold one.
    static bool GetImageSize(const std::vector<uint8_t>& imageData, int& width, int& height);
    // The 16-bit big-endian value at `offset` of a PNG (its header's low
    // halves at 18 and 22); nothing when the data is no PNG or too short.
    static std::optional<int> ReadInt(const std::vector<uint8_t>& imageData, size_t offset);
    // A downloaded picture's size from its header (PNG or JPEG), before it is
    // decoded; false when the header cannot be read.
    static bool pictureHeaderSize(const std::vector<uint8_t>& data, uint32_t& width, uint32_t& height);
    // Decodes a downloaded picture unless its header is unreadable or claims
    // more than MAX_PICTURE_SIDE a side; `why` says what was refused.
    static engine::SpriteRef decodePromotionPicture(const std::string& name, const std::vector<uint8_t>& data,
                                                    std::string& why);

    // Shows a picture in the title image; with none the image is not drawn.
    static void showPicture(engine::Image& image, engine::SpriteRef picture);
    // The message text as shown: plain text, control characters as spaces.
    static std::string plainText(const std::string& text);

    void showLog(const std::string& text) const;
    void showLogError(const std::string& text) const;

    // The handlers of the open dialog's buttons.
    void onAction();
    void onClose();
    void onRefuse();
    // The back key: the dialog goes without a choice; nothing is stored, so
    // the message may open again at the next start.
    void onBack();
    // Called once the dialog is open and filled (the scene lays it out).
    std::function<void()> onOpened;

    // Back to how a fresh process starts (tests).
    static void resetStatics() { shaMostrat = false; }

private:
    void fillTexts(engine::GameObject& body, const std::string& title, const std::string& text);
    void labelButtons(engine::GameObject& body);
    void closeBody();
    engine::GameObject* body() const;

    // What the open dialog shows, for its handlers.
    int openType_ = MESSAGE;
    std::string openId_;
    std::string openPackage_;
    engine::Ref<engine::Button> button0_, button1_, button2_;
};
