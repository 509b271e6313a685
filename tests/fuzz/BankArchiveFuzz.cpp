// A question bank archive (zip), as the install extracts it into the data
// folder: any bytes extract whole or are refused, and nothing is ever
// written outside the folder.

#include <cstdlib>
#include <filesystem>

#include "FuzzSupport.h"
#include "platform/ZipArchive.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::clearScratch();
    const std::string zip = fuzz::writeScratch("EN.zip", data, size);
    const std::string dest = fuzz::scratch() + "/data/inside";
    platform::ZipResult r = platform::ZipArchive::extract(zip, dest);
    std::error_code ec;
    // Only the archive and the destination may exist in the scratch folder.
    for (const auto& e : fs::directory_iterator(fuzz::scratch(), ec))
        if (e.path().filename() != "EN.zip" && e.path().filename() != "data") std::abort();
    for (const auto& e : fs::directory_iterator(fuzz::scratch() + "/data", ec))
        if (e.path().filename() != "inside") std::abort();
    if (!r && fs::exists(dest, ec)) {
        for (auto it = fs::recursive_directory_iterator(dest, ec); !ec && it != fs::recursive_directory_iterator(); ++it)
            if (it->is_regular_file()) std::abort();  // a refused archive writes no file
    }
    platform::ZipArchive::entryNames(zip);
    platform::ZipArchive::readEntry(zip, "EN.rar");
    return 0;
}
