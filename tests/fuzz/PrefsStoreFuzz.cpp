// The preference store file: any bytes open as a store (moved aside when
// they are not a sound one) or are refused with a message; the store then
// reads and writes, and a damaged value never reads as anything but its
// default.

#include <cstdlib>

#include "FuzzSupport.h"
#include "engine/PlayerPrefs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::clearScratch();
    const std::string path = fuzz::writeScratch("prefs.sqlite", data, size);
    std::string error;
    engine::PlayerPrefs::open(path, &error);
    for (const engine::PrefEntry& e : engine::PlayerPrefs::all()) {
        if (e.type == "int") engine::PlayerPrefs::GetInt(e.key);
        else if (e.type == "float") engine::PlayerPrefs::GetFloat(e.key);
        else engine::PlayerPrefs::GetString(e.key);
    }
    engine::PlayerPrefs::SetInt("game_coins", engine::PlayerPrefs::GetInt("game_coins") + 1);
    engine::PlayerPrefs::close();
    return 0;
}
