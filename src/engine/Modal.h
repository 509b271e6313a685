#pragma once
// A modal layer: a dialog or an overlay that owns the player's attention
// while it is shown. Put it on the object that is the layer (a dialog's
// "Body", an overlay's root) with a backdrop image covering the screen.
//
// While any modal is shown, taps reach only objects inside the topmost one
// (everything else counts as covered) and the back key goes to the topmost
// one's onBack instead of the scene: World::backKeyDown() stays false for
// that press, so a scene's back button only sees presses made with no modal
// open.
//
// Topmost is the one drawn on top: the highest sort order of its root, and
// among equals the one enabled last (a dialog opened from a dialog).

#include <functional>

#include "engine/Component.h"

namespace engine {

class Modal : public Component {
public:
    // What the back key does while this modal is on top. When empty, the
    // back key deactivates the modal's object (closes the dialog).
    std::function<void()> onBack;

    void onEnable() override;
    void onDisable() override;

    // The back key reached this modal.
    void back();
    // Order among shown modals: later enabled sits above at equal sort order.
    uint64_t enableOrder() const { return enableOrder_; }

private:
    friend class World;
    uint64_t enableOrder_ = 0;
};

}  // namespace engine
