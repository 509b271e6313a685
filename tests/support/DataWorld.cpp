#include "support/DataWorld.h"

#include "engine/PlayerPrefs.h"
#include "platform/Settings.h"
#include "quiz/AppParams.h"
#include "quiz/Logs.h"
#include "quiz/StringUtil.h"

namespace testing_support {

void resetDataStatics() {
    platform::Settings::resetCurrent();
    AppParams::reset();
    StringUtil::reset();
    Logs::isDebug = true;
}

DataWorld::DataWorld(Prefs prefs) {
    resetDataStatics();
    world_.app().persistentDataPath = data_.path();
    world_.app().assetsPath = assets_.path();
    if (prefs == Prefs::OnDisk)
        engine::PlayerPrefs::open(data_.file("prefs.db"));
    else
        engine::PlayerPrefs::openInMemory();
}

DataWorld::~DataWorld() {
    engine::PlayerPrefs::openInMemory();
    resetDataStatics();
}

}  // namespace testing_support
