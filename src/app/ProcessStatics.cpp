#include "app/ProcessStatics.h"

#include "ads/AdmobSmall.h"
#include "ads/FullBanner.h"
#include "device/IphoneId.h"
#include "engine/Audio.h"
#include "engine/Ui.h"
#include "flow/CoinsHelper.h"
#include "flow/DailyCoinsManager.h"
#include "i18n/Idioma.h"
#include "i18n/TextToSpeechVelmor.h"
#include "platform/AdsSdk.h"
#include "platform/AndroidBridge.h"
#include "platform/Clipboard.h"
#include "platform/DeviceOrientation.h"
#include "platform/GameServicesClient.h"
#include "platform/IosBridge.h"
#include "platform/Overlay.h"
#include "platform/RewardedVideoService.h"
#include "platform/Settings.h"
#include "platform/SpeechEngine.h"
#include "quiz/AppParams.h"
#include "quiz/CanvasGame.h"
#include "quiz/Logs.h"
#include "quiz/QuizStats.h"
#include "quiz/SeenQuestions.h"
#include "quiz/StringUtil.h"
#include "remote/DialogNotification.h"
#include "remote/MessageServer.h"
#include "services/PlayGames.h"
#include "ui/KeyHints.h"

namespace app {

// Call this before loadSettings(): the settings reset below would discard a file loaded earlier.
void resetProcessStatics() {
    // The stand-ins for outside services.
    platform::AdsSdk::reset();
    platform::RewardedVideoService::reset();
    platform::android::AndroidBridge::reset();
    platform::ios::IosBridge::reset();
    platform::Clipboard::reset();
    platform::Orientation::reset();
    platform::Overlay::reset();
    platform::GameServicesClient::reset();
    // Leaves no speech engine current, so the next run cannot speak through one chosen by the
    // last.
    platform::SpeechEngine::setCurrent(nullptr);
    // Nothing played, no sounds registered, presses silent.
    engine::Audio::reset();
    // This static is cleared directly rather than through a reset of Button, so another static
    // added there needs its own line here.
    engine::Button::defaultPressClip.clear();
    // The settings first: the holders below copy from them.
    platform::Settings::resetCurrent();
    // Run before the settings reset, these could pick up the previous run's values again.
    AppParams::reset();
    StringUtil::reset();
    Logs::resetStatics();
    // The game's own.
    CanvasGame::resetStatics();
    CoinsHelper::resetStatics();
    DailyCoinsManager::resetStatics();
    PlayGames::resetStatics();
    FullBanner::resetStatics();
    AdmobSmall::resetStatics();
    Idioma::resetTranslations();
    IphoneId::resetStatics();
    KeyHints::resetStatics();
    SeenQuestions::resetStatics();
    QuizStats::resetStatics();
    DialogNotification::resetStatics();
    MessageServer::resetStatics();
    // Like the speech engine above, this is unset through its setter, so the last run's instance
    // is no longer the registered one.
    TextToSpeechVelmor::setInstance(nullptr);
}

}  // namespace app
