/*
 * Runs text commands against the game world and answers them on the output stream. run reads lines
 * and passes them to execute, which splits off the command word, acts through the world or the
 * frame driver, and finishes through ok or fail. ok compares the world's fault count with the one
 * taken when the command started, which is how a throwing component becomes an error. The JSON
 * builders for the scene and the preferences live here too, and writeJson sends such text to a
 * file or to the output.
 */
#include "app/Automation.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <istream>
#include <ostream>

#include "app/AudioJson.h"
#include "app/Json.h"
#include "app/KeyboardPlay.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "platform/DeviceOrientation.h"
#include "platform/SafeFile.h"

namespace app {

namespace {

// Shown in the answer to an unknown command; a command added to execute has to be added here by
// hand.
constexpr const char* COMMAND_LIST =
    "wait, click, back, key, set-date, orientation, screenshot, dump, prefs, spoken, sounds, scene, expect-scene, quit";

// Strips the carriage return as well, so scripts with Windows line endings run; text made of
// blanks alone comes back empty.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r' || s.front() == '\n'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

// Channels are clamped first, so a colour outside 0 to 1 still gives two hex digits each. For
// example (0.5, 0, 0, 1) becomes #800000FF, as 127.5 rounds to 128.
std::string hexColor(engine::Color c) {
    auto ch = [](float v) { return unsigned(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", ch(c.r), ch(c.g), ch(c.b), ch(c.a));
    return buf;
}

// Rectangles to the hundredth of a unit, so dumps stay readable and stable.
double rounded(float v) { return std::round(double(v) * 100.0) / 100.0; }

// Walks depth first, a parent before its children. The parent's JSON object is closed before the
// children are written, so the result is one flat array and the nesting has to be read from path.
// The keys for text, colour, button and image appear only on objects that have such a component.
void writeObject(JsonWriter& j, const engine::GameObject& o) {
    j.beginObject();
    j.key("name").value(o.name());
    j.key("path").value(o.path());
    j.key("active").value(o.activeInHierarchy());
    j.key("tag").value(o.tag());
    j.key("components").beginArray();
    for (auto& c : o.components()) j.value(c->typeName());
    j.endArray();
    if (auto* t = o.getComponent<engine::Text>()) j.key("text").value(t->text());
    if (auto* g = o.getComponent<engine::Graphic>()) j.key("color").value(hexColor(g->color));
    if (auto* b = o.getComponent<engine::Button>()) j.key("interactable").value(b->interactable());
    if (auto* img = o.getComponent<engine::Image>()) {
        j.key("fill").value(img->fillAmount);
        std::string sprite = img->spriteName();
        if (!sprite.empty()) j.key("sprite").value(sprite);
    }
    engine::Rect r = o.canvasRect();
    j.key("rect").beginObject();
    j.key("x").value(rounded(r.x)).key("y").value(rounded(r.y));
    j.key("w").value(rounded(r.w)).key("h").value(rounded(r.h));
    j.endObject();
    j.endObject();
    for (auto& ch : o.children()) writeObject(j, *ch);
}

}  // namespace

std::string sceneJson(engine::World& world) {
    world.layout();  // grids place their cells before we read positions
    JsonWriter j;
    j.beginObject();
    j.key("scene").value(world.sceneName());
    j.key("objects").beginArray();
    for (engine::GameObject* r : world.roots()) writeObject(j, *r);
    j.endArray();
    j.endObject();
    return j.str();
}

std::string prefsJson() {
    JsonWriter j;
    j.beginObject();
    for (const engine::PrefEntry& e : engine::PlayerPrefs::all()) {
        j.key(e.key).beginObject();
        j.key("type").value(e.type);
        j.key("value");
        // The JSON type follows the stored type: a number for int and float, a string for anything
        // else.
        if (e.type == "int")
            j.value(int64_t(e.intValue));
        else if (e.type == "float")
            j.value(e.floatValue);
        else
            j.value(e.stringValue);
        j.endObject();
    }
    j.endObject();
    return j.str();
}

Automation::Automation(engine::World& world, FrameDriver& driver, std::ostream& out)
    : world_(world), driver_(driver), out_(out) {}

CommandOutcome Automation::fail(const std::string& why) {
    out_ << "error: " << why << '\n';
    out_.flush();
    return CommandOutcome::Error;
}

CommandOutcome Automation::ok() {
    // A component that threw while the command ran fails the command.
    if (world_.faultCount() > faultsBefore_) {
        // The old count is the index of the first new fault: with 2 before and 5 now, faults[2] is
        // described and 2 more are counted. The generic text covers a list that holds fewer
        // entries than the count. Moving faultsBefore_ up keeps the same faults from being
        // reported twice.
        const auto& faults = world_.faults();
        uint64_t more = world_.faultCount() - faultsBefore_ - 1;
        std::string why = faultsBefore_ < faults.size() ? faults[faultsBefore_].describe() : "a component threw";
        if (more > 0) why += " (and " + std::to_string(more) + " more, see the log)";
        faultsBefore_ = world_.faultCount();
        return fail(lastCommand_ + ": " + why);
    }
    out_ << "ok\n";
    out_.flush();
    return CommandOutcome::Ok;
}

// With - as the target the JSON line comes before the closing ok, so a reader of the output gets
// the data first, then the verdict.
CommandOutcome Automation::writeJson(const std::string& json, const std::string& target, const char* command) {
    if (target.empty()) return fail(std::string(command) + ": give a file name, or - for standard output");
    if (target == "-") {
        out_ << json << '\n';
        return ok();
    }
    // Every write and the close are checked: a full disk is an error, not "ok".
    const std::string text = json + '\n';
    if (std::string why = platform::writeFileChecked(target, reinterpret_cast<const uint8_t*>(text.data()),
                                                     text.size());
        !why.empty())
        return fail(std::string(command) + ": " + why);
    return ok();
}

CommandOutcome Automation::execute(std::string_view rawLine) {
    std::string_view line = trim(rawLine);
    if (line.empty() || line.front() == '#') return CommandOutcome::Skipped;
    // Without a blank this is npos: substr then takes the whole line as the command and the
    // argument stays empty. Otherwise the argument is the trimmed rest with its inner blanks kept,
    // so object names may contain spaces.
    size_t space = line.find_first_of(" \t");
    std::string command(line.substr(0, space));
    std::string arg(space == std::string_view::npos ? std::string_view() : trim(line.substr(space)));
    lastCommand_ = command;
    // Taken before the command acts, so faults from earlier commands are not charged to this one.
    faultsBefore_ = world_.faultCount();
    auto noArgument = [&]() { return arg.empty(); };

    try {
        if (command == "wait") {
            double seconds = 0;
            // The whole argument must be consumed, so 1.5s is refused. from_chars also accepts inf
            // and nan, and nan would slip past both range checks below, hence the isfinite test.
            auto [end, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), seconds);
            if (arg.empty() || ec != std::errc() || end != arg.data() + arg.size() || !std::isfinite(seconds))
                return fail("wait: expected a number of seconds, e.g. wait 1.5 (got \"" + arg + "\")");
            if (seconds < 0) return fail("wait: seconds cannot be negative");
            if (seconds > MAX_WAIT_SECONDS)
                return fail("wait: at most " + std::to_string(long(MAX_WAIT_SECONDS)) +
                            " seconds at a time (use set-date to move the calendar)");
            // wait 1.5 runs 90 frames; a wait under half a frame, such as 0.005, rounds to 0 and
            // runs none.
            driver_.runFrames(std::lround(seconds * 60.0));
            return ok();
        }
        if (command == "click") {
            if (arg.empty()) return fail("click: name or path of an object missing, e.g. click ButtonPlay");
            bool byPath = arg.find('/') != std::string::npos;
            engine::GameObject* target = byPath ? world_.findPath(arg) : world_.findObject(arg);
            if (!target)
                return fail(byPath ? "click: no object at path \"" + arg + "\""
                                   : "click: no active object named \"" + arg + "\"");
            engine::TapResult r = world_.tapObject(*target);
            if (!r.pressed) return fail("click " + arg + ": " + r.error);
            // One frame, so that a scene load the press asked for takes effect.
            driver_.runFrames(1);
            return ok();
        }
        if (command == "back") {
            if (!noArgument()) return fail("back takes no argument");
            world_.pressBack();
            driver_.runFrames(1);
            return ok();
        }
        if (command == "key") {
            if (arg.empty()) return fail("key: name of a key missing, e.g. key A (1-4, A-D, H, N, Enter, Escape)");
            std::string why = pressKey(world_, arg);
            if (!why.empty()) return fail(why);
            driver_.runFrames(1);
            return ok();
        }
        if (command == "set-date") {
            engine::DateTime d;
            if (!engine::parseDateTime(arg, d))
                return fail("set-date: \"" + arg + "\" is not a date; expected e.g. 2026-12-24T10:00:00");
            // No frame runs here: components update under the new date once a later command
            // advances the game.
            world_.clock().setLocal(d);
            return ok();
        }
        if (command == "orientation") {
            auto held = platform::Orientation::fromName(arg);
            if (!held) return fail("orientation: expected portrait, landscape or flat (got \"" + arg + "\")");
            // The phone turns in the player's hands; the game's screen stays in portrait.
            platform::Orientation::setDevice(*held);
            driver_.runFrames(1);
            return ok();
        }
        if (command == "screenshot") {
            if (arg.empty()) return fail("screenshot: file name missing, e.g. screenshot /tmp/menu.png");
            std::string error;
            if (!driver_.screenshot(arg, error)) return fail("screenshot: " + error);
            return ok();
        }
        if (command == "dump") return writeJson(sceneJson(world_), arg, "dump");
        if (command == "prefs") return writeJson(prefsJson(), arg, "prefs");
        if (command == "spoken") return writeJson(spokenJson(), arg, "spoken");
        if (command == "sounds") return writeJson(soundsJson(), arg, "sounds");
        if (command == "scene") {
            if (!noArgument()) return fail("scene takes no argument (did you mean expect-scene?)");
            out_ << world_.sceneName() << '\n';
            return ok();
        }
        if (command == "expect-scene") {
            if (arg.empty()) return fail("expect-scene: scene name missing, e.g. expect-scene MainScene");
            if (world_.sceneName() != arg)
                return fail("expect-scene: the open scene is \"" + world_.sceneName() + "\", not \"" + arg + "\"");
            return ok();
        }
        if (command == "quit") {
            if (!noArgument()) return fail("quit takes no argument");
            // The answer is written first; Quit then makes run end with status 0.
            ok();
            return CommandOutcome::Quit;
        }
    } catch (const std::exception& e) {
        // An exception becomes the command's answer, so under KeepGoing the session carries on
        // with the next line.
        return fail(command + ": " + e.what());
    }
    return fail("unknown command \"" + command + "\" (commands: " + COMMAND_LIST + ")");
}

int Automation::run(std::istream& in, ScriptMode mode) {
    std::string line;
    // The quit request is tested before reading, so lines still waiting in the input are left
    // unread once the game has quit.
    while (!world_.quitRequested() && std::getline(in, line)) {
        CommandOutcome o = execute(line);
        if (o == CommandOutcome::Quit) return 0;
        // Under KeepGoing an error falls through to the next line, so such a run ends with 0 even
        // after errors.
        if (o == CommandOutcome::Error && mode == ScriptMode::StopOnError) return 1;
    }
    return 0;
}

}  // namespace app
