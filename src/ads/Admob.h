#pragma once
// Whether adverts run at all (one preference, cleared for an ad-free build),
// the test devices, and the advert request both the interstitial and the
// banner make.

#include <string>
#include <vector>

#include "platform/AdsSdk.h"

class Admob {
public:
    // 1 (or absent): adverts enabled; any other value: disabled.
    static inline const std::string IS_ADMOB = "isAdmob";

    static bool isAdmob();
    // Stores 1 when true, 0 when false.
    static void setIsAdmob(bool isAdmob);

    // The six test-device ids of the settings; requests made on them are
    // marked as test requests.
    static const std::vector<std::string>& testDevices();
    // A request marked with the simulator and then every non-empty test
    // device id, in list order.
    static platform::AdRequest createAdRequest();
};
