#include "FuzzSupport.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/Log.h"

namespace fuzz {

namespace {
struct Scratch {
    std::string path;
    Scratch() {
        // In memory where the system offers it: the store flushes every
        // commit, and a disk would make that the whole cost of an input.
        std::error_code ec;
        std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                         ? std::filesystem::path("/dev/shm")
                                         : std::filesystem::temp_directory_path();
        std::string pattern = (base / "trivia-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        path = pattern;
        // Whatever a target writes by a relative name lands here, never in
        // the folder the fuzzer was started from.
        if (chdir(path.c_str()) != 0) std::abort();
        // The game's log would drown the fuzzer's own report.
        engine::PlatformLog::setSink([](engine::LogChannel, const std::string&) {});
    }
    ~Scratch() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};
Scratch& instance() {
    static Scratch s;
    return s;
}
}  // namespace

const std::string& scratch() { return instance().path; }

void clearScratch() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(scratch(), ec))
        std::filesystem::remove_all(entry.path(), ec);
}

std::string writeScratch(const std::string& name, const uint8_t* data, size_t size) {
    std::string path = scratch() + "/" + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

}  // namespace fuzz
