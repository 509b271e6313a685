#pragma once
// The main menu's drop-down: a panel of six entries (share, rate, report a
// problem, the maker's other games, about, language) that a menu button
// moves between its up stop, out of sight above the screen, and its down
// stop, where the entries are offered. It slides there in fixed steps, or
// jumps when isMoviment is false.
//
// While the entries are offered the drop-down is a modal layer (when the
// scene gives it one): its shade dims the menu and closes the panel when
// tapped, and the back key closes it before the menu hears of it.

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Modal.h"
#include "engine/Ref.h"
#include "engine/Ui.h"

class ButtonDropdown : public engine::Component {
public:
    engine::Ref<engine::GameObject> panelDropdown;
    bool isMoviment = true;
    int downPosY = -725;
    int UpPosY = 55;
    bool isOpen = false;  // true (the panel up) from the first activation
    engine::Vec2 upPos, downPos;
    float delay = 0;
    bool move = false;
    float smoothTime = 0.1f;
    engine::Vec2 velocity;
    // Optional: the full-screen shade shown under the offered entries, and
    // the modal layer (holding the shade and the panel) enabled meanwhile.
    engine::Ref<engine::GameObject> shade;
    engine::Ref<engine::Modal> modal;
    // Optional: the panel's content, asleep while the panel waits out of sight.
    engine::Ref<engine::GameObject> content;

    engine::Ref<engine::Button> ButtonShare, ButtonRate, ButtonSendMail, ButtonMyAPPs, ButtonAbout, ButtonLanguage;

    void awake() override;
    void onEnable() override;
    void fixedUpdate() override;
    // At its stop the panel waits for a tap.
    double idleUntil() const override;

    void MovePanel();
    void closeMenu();
    // The entries are on offer (the panel is at, or going to, its down stop).
    bool isShown() const { return !isOpen; }

    static constexpr float MAX_SPEED = 500;
    // Each fixed step moves the panel as if one whole second had passed:
    // the slide takes 17 steps whatever the length of a step.
    static constexpr float STEP_TIME = 1;

private:
    void bindEntry(engine::Ref<engine::Button>& field, const char* path, const char* tag, void (*action)());
    void firstActivation();
    void place(engine::Vec2 p);
    void syncModal();
    void syncContent();
    engine::Routine iMove(float waitTime);
    bool activated_ = false;
};
