#include "flow/App.h"

#include "ads/Admob.h"
#include "engine/PlayerPrefs.h"
#include "flow/CoinsHelper.h"
#include "i18n/Idioma.h"
#include "quiz/AppParams.h"
#include "quiz/Logs.h"

void App::awake() {
    // An ad-free build switches adverts off for good on this installation.
    if (isAdsFree) Admob::setIsAdmob(false);
    Logs::isDebug = isDebugVelmor;
    if (!Idioma::isSavedIdioma()) Idioma::saveIdioma(Idioma::SPANISH);
}

void App::start() {
    // The flag is written before the coins, so a crash in between can never
    // hand out the first-run coins twice.
    if (isFirstCoins()) {
        saveFirstCoins(1);
        CoinsHelper::upCoins(FIRST_RUN_COINS);
    }
}

bool App::isFirstCoins() { return engine::PlayerPrefs::GetInt(AppParams::firtsTimeCoins, 0) == 0; }

void App::saveFirstCoins(int firtsCoins) { engine::PlayerPrefs::SetInt(AppParams::firtsTimeCoins, firtsCoins); }
