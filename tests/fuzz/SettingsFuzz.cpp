// The settings file: any text is read or refused with a message naming the
// file, never a crash; what is read holds values in their ranges.

#include <cstdlib>

#include "FuzzSupport.h"
#include "platform/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto s = platform::Settings::fromText(fuzz::text(data, size), "fuzz.toml", &error);
    if (!s && error.find("fuzz.toml") == std::string::npos) std::abort();
    if (s && !(s->ads.interstitialFillRate >= 0 && s->ads.interstitialFillRate <= 1)) std::abort();
    if (s && !(s->ads.interstitialLoadSeconds >= 0 && s->ads.interstitialLoadSeconds <= 3600)) std::abort();
    return 0;
}
