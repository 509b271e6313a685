#pragma once
// Playing with a keyboard: 1-4 or A-D answer, H buys the 50:50, N a new
// question, Enter presses the main button of the screen (the OK of a dialog
// on top, else "next game" on the end screen, the continuous game on the
// menu), Escape is the back key. A key
// presses exactly what a tap on that button would, so a covered or switched
// off button stays unpressed. The window and the `key NAME` command of the
// scripts share these keys.

#include <string>

namespace engine {
class World;
}

namespace app {

// The key names: "1".."4", "A".."D" (either case), "H", "N", "Enter", "Escape".
bool isKeyName(const std::string& name);
// Presses the key; "" when it pressed something, else why not.
std::string pressKey(engine::World& world, const std::string& name);

}  // namespace app
