#pragma once
// The dialogs of a scene share one frame: a layer above the scene holding
// the colour set (DialogDefaultColors), and per dialog a root named after
// it whose "Body" is the dialog itself: closed until activated, a backdrop
// that dims and covers the screen (a modal layer: the back key closes it),
// the DialogDefault frame, and the white panel "ImageBackground" that
// slides up into the middle of the screen.
//
//   DialogAbout                   the dialog's root, always active
//     Body                        activate to open, deactivate to close
//       ImageBackground           the panel; the dialog's content goes here
//
// Any dialog of the game is built with `frame` and fills its panel.

#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ui.h"

namespace engine {
class Modal;
class World;
}  // namespace engine
class DialogDefault;

namespace scenes::dialogs {

// Above the scene, the drop-down menu and toasts' neighbours; below the
// outside services' overlays (adverts, videos, sign-in).
inline constexpr int DIALOG_SORT_ORDER = 5000;
inline constexpr const char* LAYER = "CanvasDialogs";

// The scene's dialog layer (made on first use), with the shared colours.
engine::GameObject* layer(engine::World& w);

struct Frame {
    engine::GameObject* dialog = nullptr;  // the root, named after the dialog
    engine::GameObject* body = nullptr;    // "Body": the modal layer
    engine::GameObject* panel = nullptr;   // "ImageBackground"
    DialogDefault* frame = nullptr;
    engine::Modal* modal = nullptr;        // its onBack closes the dialog unless set
};
// A closed dialog `name` with a panel of `panelSize` canvas units.
Frame frame(engine::World& w, const std::string& name, engine::Vec2 panelSize);

// The dialog's title across the top of its panel, from a translation tag.
engine::Text* title(engine::World& w, const Frame& f, const std::string& tag, float height = 96);
// A round close button "ButtonClose" in the panel's top right corner.
engine::Button* closeButton(engine::World& w, const Frame& f);
// A rounded button with a caption "Text" (a translation tag), in the
// dialogs' button colours.
engine::Button* button(engine::World& w, engine::GameObject* parent, const std::string& name, const std::string& tag,
                       engine::Vec2 size, engine::Vec2 position);

}  // namespace scenes::dialogs
