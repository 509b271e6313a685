#pragma once
// A menu with only the remote-message and rating dialogs, talking to a real
// HTTP server on 127.0.0.1: the app's own message file, the shared one and
// the promotion pictures are whatever a test publishes there.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "support/LocalHttpServer.h"
#include "support/LogCapture.h"
#include "support/SceneWorld.h"

namespace testing_support {

inline constexpr const char* OWN_FILE = "/APPS/com.triviastudio.trivia/messageKestraAndroid.txt";
inline constexpr const char* SHARED_FILE = "/APPS/VELMORLIB/messageKestraAndroid.txt";
inline constexpr const char* PICTURES = "/APPS/VELMORLIB/moregames/img/";

// A message line of ten fields.
std::string messageLine(int id, int type, const std::string& text, const std::string& package = "com.other.game",
                        const std::string& picture = "", const std::string& language = "all",
                        const std::string& versions = "0.5;9");

// A PNG of that size, one colour.
std::vector<uint8_t> pngOf(int width, int height, uint8_t grey = 120);

class RemoteFixture : public ::testing::Test {
protected:
    static constexpr const char* SCENE = "RemoteMenu";

    RemoteFixture();
    ~RemoteFixture() override;

    engine::World& world() { return scene_.world(); }
    SceneWorld& scene() { return scene_; }

    void publish(const std::string& path, const std::string& body, int status = 200);
    void publishBytes(const std::string& path, const std::vector<uint8_t>& body);
    void publishOwn(const std::string& line) { publish(OWN_FILE, line); }

    // One start of the menu, and the frames it takes its fetches to finish.
    void start();
    // Frames until no request runs (a few seconds of real time at most).
    void settle();
    void setDate(const std::string& date);

    engine::GameObject* at(const std::string& pathBelowCanvas) const;
    bool messageShown() const;
    bool rateUsShown() const;
    std::string textAt(const std::string& pathBelowCanvas) const;
    // Taps the object as a finger would; false with the reason in the test log.
    bool tap(const std::string& pathBelowCanvas);

    LocalHttpServer server_;
    SceneWorld scene_{SceneWorld::Bank::None};
    LogCapture log_;
    // Set before a start: how long the message server may take.
    double messageTimeout_ = 10;
};

// Paths below the dialog layer.
inline constexpr const char* NOTE_BODY = "DialogNotification/Body";
inline constexpr const char* NOTE_TITLE = "DialogNotification/Body/ImageBackground/PanelVertical/PanelSubtitle/TextTitleMessage";
inline constexpr const char* NOTE_PICTURE =
    "DialogNotification/Body/ImageBackground/PanelVertical/PanelSubtitle/ImageTitleMessage";
inline constexpr const char* NOTE_TEXT = "DialogNotification/Body/ImageBackground/PanelVertical/TextMessage";
inline const std::string NOTE_BUTTON = "DialogNotification/Body/ImageBackground/Buttons2/Button";
inline constexpr const char* RATE_BODY = "DialogRateUs/Body";
inline constexpr const char* RATE_NOW = "DialogRateUs/Body/ImageBackground/Buttons/ButtonRateNow";
inline constexpr const char* RATE_NO_THANKS = "DialogRateUs/Body/ImageBackground/Buttons/ButtonNoThanks";

}  // namespace testing_support
