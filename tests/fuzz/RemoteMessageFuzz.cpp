// The remote message file, as the menu reads it at start: stored as it came
// from the server, then split, checked and shown, or refused with a logged
// reason. The server is not configured, so nothing goes out on the network.

#include <cstdlib>

#include "FuzzSupport.h"
#include "engine/PlayerPrefs.h"
#include "engine/World.h"
#include "platform/Settings.h"
#include "remote/DialogNotification.h"
#include "scenes/MainScene.h"
#include "scenes/Scenes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static engine::World* world = [] {
        fuzz::scratch();
        platform::Settings s = platform::Settings::current();
        s.links.messageServer = "";
        platform::Settings::setCurrent(s);
        engine::PlayerPrefs::openInMemory();
        auto* w = new engine::World();
        w->resources().setText("string", "tag\ten\nok\tOK\n");
        scenes::registerScenes(*w);
        return w;
    }();
    const std::string text = fuzz::text(data, size).substr(0, DialogNotification::MAX_MESSAGE_BYTES);
    engine::PlayerPrefs::DeleteAll();
    // Not the first start, and no message shown for days: the stored one is read.
    DialogNotification::saveFirstOpenApp(false);
    DialogNotification::resetTicks();
    DialogNotification::resetStatics();
    engine::PlayerPrefs::SetString(DialogNotification::TEXT_INFORMATION, text);
    world->loadSceneImmediate(scenes::MAIN_SCENE);
    for (int i = 0; i < 3; ++i) world->step(1.0 / 60.0);
    if (auto* dialog = world->findComponent<DialogNotification>(true)) {
        dialog->saveInformation(text);
        dialog->showDialog();
        world->step(1.0 / 60.0);
    }
    return 0;
}
