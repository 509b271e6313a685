/*
 * Sets up a scene with the remote dialogs, whose message links point at the fixture's own local
 * server. A test publishes files, calls start() to open the scene and run frames until the fetches
 * are over, then looks at dialogs by path or taps them. The date, the timeout and the published
 * files have to be in place before start(), since opening the scene sets the fetches going.
 */
#include "support/RemoteFixture.h"

#include "engine/Ui.h"
#include "engine/WebRequest.h"
#include "platform/Settings.h"
#include "quiz/Logs.h"
#include "remote/DialogNotification.h"
#include "scenes/RemoteParts.h"

namespace testing_support {

// The default versions text "0.5;9" brings its own separator and so fills two fields. With the
// other defaults, id 7, type 1 and text "Hi" give "7;1;0.5;9;all;com.other.game;;Hi;FR Hi;ES Hi",
// ten fields with an empty picture.
std::string messageLine(int id, int type, const std::string& text, const std::string& package,
                        const std::string& picture, const std::string& language, const std::string& versions) {
    return std::to_string(id) + ";" + std::to_string(type) + ";" + versions + ";" + language + ";" + package + ";" +
           picture + ";" + text + ";FR " + text + ";ES " + text;
}

std::vector<uint8_t> pngOf(int width, int height, uint8_t grey) {
    engine::Sprite s;
    s.name = "picture";
    s.width = width;
    s.height = height;
    // Four bytes a pixel, all set to grey, the fourth channel included: a 2 by 1 picture gets 8
    // bytes.
    s.pixels.assign(size_t(width) * size_t(height) * 4, grey);
    return engine::encodePng(s);
}

RemoteFixture::RemoteFixture() {
    Logs::isDebug = true;
    scene_.services().settings([this](platform::Settings& s) { s.links.messageServer = server_.url(""); });
    // The builder runs when the scene is opened, not here, so it reads the value messageTimeout_
    // has at that moment.
    world().registerScene(SCENE, [this](engine::World& w) {
        engine::GameObject* canvas = w.createObject("CanvasMain");
        canvas->stretch();
        scenes::buildRemoteDialogs(w, canvas);
        w.findComponent<DialogNotification>(true)->messageTimeoutSeconds = messageTimeout_;
    });
    setDate("2026-12-24T10:00:00");
}

RemoteFixture::~RemoteFixture() {
    platform::Settings::resetCurrent();
}

void RemoteFixture::publish(const std::string& path, const std::string& body, int status) {
    LocalHttpServer::Response r;
    r.status = status;
    r.body = body;
    server_.on(path, r);
}

void RemoteFixture::publishBytes(const std::string& path, const std::vector<uint8_t>& body) {
    publish(path, std::string(body.begin(), body.end()));
}

void RemoteFixture::start() {
    scene_.open(SCENE);
    settle();
}

// Each round steps one frame and then waits briefly for network activity, because the server
// answers in real time while frames run on simulated time. It gives up after 2000 rounds without
// failing the test. The closing frame runs even when no request was active.
void RemoteFixture::settle() {
    for (int i = 0; i < 2000 && engine::WebRequest::activeCount() > 0; ++i) {
        scene_.frames(1);
        engine::WebRequest::waitForActivity(0.01);
    }
    scene_.frames(1);
}

void RemoteFixture::setDate(const std::string& date) {
    engine::DateTime d;
    ASSERT_TRUE(engine::parseDateTime(date, d)) << date;
    world().clock().setLocal(d);
}

engine::GameObject* RemoteFixture::at(const std::string& pathBelowCanvas) const {
    return const_cast<SceneWorld&>(scene_).world().findPath("CanvasDialogs/" + pathBelowCanvas);
}

bool RemoteFixture::messageShown() const {
    engine::GameObject* b = at(NOTE_BODY);
    return b && b->activeInHierarchy();
}

bool RemoteFixture::rateUsShown() const {
    engine::GameObject* b = at(RATE_BODY);
    return b && b->activeInHierarchy();
}

// The two bracketed answers differ from an empty text, so a failed comparison shows whether the
// object or its text component was absent.
std::string RemoteFixture::textAt(const std::string& pathBelowCanvas) const {
    engine::GameObject* o = at(pathBelowCanvas);
    if (!o) return "<no object>";
    auto* t = o->getComponent<engine::Text>();
    if (!t) t = o->getComponentInChildren<engine::Text>(true);
    return t ? t->text() : "<no text>";
}

bool RemoteFixture::tap(const std::string& pathBelowCanvas) {
    engine::GameObject* o = at(pathBelowCanvas);
    if (!o) {
        ADD_FAILURE() << "no object at " << pathBelowCanvas;
        return false;
    }
    engine::TapResult r = world().tapObject(*o);
    if (!r.pressed) {
        ADD_FAILURE() << "tap " << pathBelowCanvas << ": " << r.error;
        return false;
    }
    scene_.frames(1);
    return true;
}

}  // namespace testing_support
