#include "app/KeyboardPlay.h"

#include <cctype>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "ui/KeyHints.h"

namespace app {

namespace {

std::string canonical(const std::string& name) {
    if (name.size() == 1) return std::string(1, char(std::toupper(static_cast<unsigned char>(name[0]))));
    std::string lower;
    for (char c : name) lower += char(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "enter" || lower == "return") return "Enter";
    if (lower == "escape" || lower == "esc") return "Escape";
    return name;
}

// The remote message dialog names its buttons by position only.
constexpr const char* MESSAGE_ACTION = "CanvasDialogs/DialogNotification/Body/ImageBackground/Buttons2/Button2";

// The buttons a key presses (a name, or a path from a scene root), the
// first active one of them.
std::vector<std::string> targets(const std::string& key) {
    if (key.size() == 1) {
        char c = key[0];
        if (c >= '1' && c <= '4') return {"ButtonAnswer" + std::string(1, c)};
        if (c >= 'A' && c <= 'D') return {"ButtonAnswer" + std::string(1, char('1' + (c - 'A')))};
        if (c == 'H') return {"ButtonHelp50"};
        if (c == 'N') return {"ButtonNewQuestion"};
    }
    // A dialog's OK comes first: it is on top of whatever the screen shows
    // (the remote message's action button is its OK). Then the end screen's
    // next game, the menu's continuous game.
    if (key == "Enter") return {MESSAGE_ACTION, "ButtonOK", "ButtonRateNow", "ButtonNext", "ButtonGame1"};
    return {};
}

}  // namespace

bool isKeyName(const std::string& name) {
    std::string key = canonical(name);
    return key == "Escape" || !targets(key).empty();
}

std::string pressKey(engine::World& world, const std::string& name) {
    std::string key = canonical(name);
    if (!isKeyName(key)) return "key: \"" + name + "\" is not a key of the game (1-4, A-D, H, N, Enter, Escape)";
    KeyHints::keyboardUsed = true;
    if (key == "Escape") {
        world.pressBack();
        return "";
    }
    std::string why;
    for (const std::string& target : targets(key)) {
        engine::GameObject* o =
            target.find('/') != std::string::npos ? world.findPath(target) : world.findObject(target);
        if (!o || !o->activeInHierarchy()) continue;
        engine::TapResult r = world.tapObject(*o);
        if (r.pressed) return "";
        why = target + ": " + r.error;
    }
    if (why.empty()) why = "nothing on this screen answers to it";
    return "key " + key + ": " + why;
}

}  // namespace app
