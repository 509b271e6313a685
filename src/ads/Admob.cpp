/*
 * Keeps the advert switch in the preference store and builds advert requests from the test devices
 * in the settings.
 */
#include "ads/Admob.h"

#include "engine/PlayerPrefs.h"
#include "platform/Settings.h"

bool Admob::isAdmob() { return engine::PlayerPrefs::GetInt(IS_ADMOB, 1) == 1; }

void Admob::setIsAdmob(bool isAdmob) { engine::PlayerPrefs::SetInt(IS_ADMOB, isAdmob ? 1 : 0); }

const std::vector<std::string>& Admob::testDevices() { return platform::Settings::current().ads.testDevices; }

platform::AdRequest Admob::createAdRequest() {
    platform::AdRequest::Builder builder;
    builder.addTestDevice(platform::AdRequest::TEST_DEVICE_SIMULATOR);
    // Empty entries are skipped: a list of "a", "", "b" adds a and b after the simulator.
    for (const std::string& id : testDevices())
        if (!id.empty()) builder.addTestDevice(id);
    return builder.build();
}
