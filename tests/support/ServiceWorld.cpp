#include "support/ServiceWorld.h"

#include <memory>

#include "ads/AdmobSmall.h"
#include "ads/FullBanner.h"
#include "device/IphoneId.h"
#include "i18n/Idioma.h"
#include "platform/AdsSdk.h"
#include "platform/AndroidBridge.h"
#include "platform/Clipboard.h"
#include "platform/IosBridge.h"
#include "platform/Overlay.h"
#include "platform/RewardedVideoService.h"

namespace testing_support {

void resetServiceStatics() {
    platform::AdsSdk::reset();
    platform::RewardedVideoService::reset();
    platform::android::AndroidBridge::reset();
    platform::ios::IosBridge::reset();
    platform::Clipboard::reset();
    platform::Overlay::setPresentation(platform::Presentation::Headless);
    platform::Overlay::setTextProvider(nullptr);
    platform::GameServicesClient::install(std::make_unique<platform::DesktopGameServices>());
    FullBanner::resetStatics();
    AdmobSmall::resetStatics();
    Idioma::resetTranslations();
    IphoneId::gameIdStatic.clear();
}

ServiceWorld::ServiceWorld(engine::RuntimePlatform platform) {
    resetServiceStatics();
    app().platform = platform;
}

ServiceWorld::~ServiceWorld() {
    resetServiceStatics();
    world().shutdown();
}

platform::DesktopGameServices& ServiceWorld::gameServices() {
    return dynamic_cast<platform::DesktopGameServices&>(platform::GameServicesClient::platformClient());
}

void ServiceWorld::settings(const std::function<void(platform::Settings&)>& change) {
    platform::Settings s = platform::Settings::current();
    change(s);
    platform::Settings::setCurrent(std::move(s));
}

void ServiceWorld::frames(int count) {
    for (int i = 0; i < count; ++i) world().step(1.0 / 60.0);
}

}  // namespace testing_support
