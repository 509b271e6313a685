/*
 * Turns the audio engine's records of speech and sound effects into JSON arrays, in the order the
 * engine holds them, with an empty array when there are none.
 */
#include "app/AudioJson.h"

#include <cmath>

#include "app/Json.h"
#include "engine/Audio.h"

namespace app {

std::string spokenJson() {
    JsonWriter j;
    j.beginArray();
    for (const engine::SpeechRecord& r : engine::Audio::spoken()) {
        j.beginObject();
        j.key("text").value(r.text);
        j.key("voice").value(r.voice);
        j.key("samples").value(int64_t(r.samples));
        j.key("played").value(int64_t(r.played));
        j.key("cutOff").value(r.cutOff);
        j.endObject();
    }
    j.endArray();
    return j.str();
}

// A time of 12.34567 s is written as 12.346, since 12345.67 rounds to 12346 before the division.
std::string soundsJson() {
    JsonWriter j;
    j.beginArray();
    for (const engine::EffectRecord& r : engine::Audio::effects()) {
        j.beginObject();
        j.key("name").value(r.name);
        j.key("samples").value(int64_t(r.samples));
        // Game time to the millisecond keeps the answer short and stable.
        j.key("time").value(std::round(r.time * 1000.0) / 1000.0);
        j.endObject();
    }
    j.endArray();
    return j.str();
}

}  // namespace app
