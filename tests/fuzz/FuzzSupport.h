#pragma once
// What every fuzz target shares: a scratch folder of its own (made once,
// removed at exit), a silent platform log, and the input as text.

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// The scratch folder of this process, e.g. /tmp/trivia-fuzz-XXXXXX.
const std::string& scratch();
// Removes everything in the scratch folder (not the folder itself).
void clearScratch();
// Writes bytes to a file in the scratch folder and returns its path.
std::string writeScratch(const std::string& name, const uint8_t* data, size_t size);

inline std::string text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

}  // namespace fuzz
