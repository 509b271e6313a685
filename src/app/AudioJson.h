#pragma once
// What the audio output played since the start, as one line of JSON each, for
// the automation's `spoken` and `sounds` commands.

#include <string>

namespace app {

// [{"text":...,"voice":"hu-HU","samples":N,"played":N,"cutOff":false}, ...]
std::string spokenJson();
// [{"name":"coin","samples":N,"time":12.5}, ...]
std::string soundsJson();

}  // namespace app
