#pragma once
// A start-up failure in a window run: the player may have no terminal to
// read standard error in, so it is shown in a message box as well.

#include <string>

namespace app {

// Shows `message` in a modal message box; false when no box could be shown
// (no display, or a video driver without one).
bool showErrorBox(const std::string& title, const std::string& message);

}  // namespace app
