/*
 * Keeps the advert unit ids and the one-time key names as statics. The ids are copies of the
 * settings, so a settings file loaded later takes effect only after applySettings; reset also puts
 * back key names that were changed.
 */
#include "quiz/AppParams.h"

#include "platform/Settings.h"

std::string AppParams::admobAndroidFullid = platform::Settings::current().ads.interstitialAndroid;
std::string AppParams::admobIphoneFullid = platform::Settings::current().ads.interstitialIos;
std::string AppParams::admobAndroidSmallid = platform::Settings::current().ads.bannerAndroid;
std::string AppParams::admobIphoneSmallid = platform::Settings::current().ads.bannerIos;

void AppParams::applySettings(const platform::Settings& settings) {
    admobAndroidFullid = settings.ads.interstitialAndroid;
    admobIphoneFullid = settings.ads.interstitialIos;
    admobAndroidSmallid = settings.ads.bannerAndroid;
    admobIphoneSmallid = settings.ads.bannerIos;
}

void AppParams::reset() {
    deleteDBB = DELETE_DBB_NAME;
    firtsTimeCoins = FIRTS_TIME_COINS_NAME;
    applySettings(platform::Settings::current());
}
