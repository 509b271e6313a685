/*
 * Moves a panel of menu entries between two stops and keeps three things in step with it: the
 * shade, the modal layer and the sleeping content. The state is isOpen, which is true while the
 * panel is up, so isShown is its negation. A tap or the back handler reaches MovePanel, which
 * flips isOpen; fixedUpdate then slides the panel to the stop that isOpen now names. syncModal and
 * syncContent derive their results from that state, so they run after each change to it.
 */
#include "ui/ButtonDropdown.h"

#include <vector>

#include "device/Util.h"
#include "engine/Modal.h"
#include "engine/World.h"
#include "i18n/TextScript.h"
#include "ui/SmoothDamp.h"

namespace {

// Opens a dialog of the scene: its "Body" is the visible dialog.
void openDialog(const char* name) {
    // A scene without this dialog, or a dialog without a "Body", leaves the tap without effect.
    engine::GameObject* dialog = engine::World::current().findObject(name);
    if (!dialog) return;
    if (engine::GameObject* body = dialog->find("Body")) body->setActive(true);
}

// The localised caption of a button: on the button's object, or on its label.
TextScript* captionOf(engine::GameObject& button) {
    if (auto* own = button.getComponent<TextScript>()) return own;
    std::vector<TextScript*> below;
    button.getComponentsInChildren<TextScript>(below, true);
    return below.empty() ? nullptr : below.front();
}

void openAbout() { openDialog("DialogAbout"); }
void openLanguage() { openDialog("DialogChangeLanguage"); }
void share() { Util::share(); }
void rate() { Util::goToRateApp(); }
void sendMail() { Util::SendEmail(); }
void myApps() { Util::goToMyAPPs(); }

}  // namespace

void ButtonDropdown::awake() {
    bindEntry(ButtonShare, "VerticalLayout/ButtonShare", "share", share);
    bindEntry(ButtonRate, "VerticalLayout/ButtonRate", "rate_now", rate);
    bindEntry(ButtonSendMail, "VerticalLayout/ButtonSendMail", "send_bug", sendMail);
    bindEntry(ButtonMyAPPs, "VerticalLayout/ButtonMyAPPs", "my_apps", myApps);
    bindEntry(ButtonAbout, "VerticalLayout/ButtonAbout", "about", openAbout);
    bindEntry(ButtonLanguage, "VerticalLayout/ButtonLanguage", "choose_language", openLanguage);
}

void ButtonDropdown::bindEntry(engine::Ref<engine::Button>& field, const char* path, const char* tag,
                               void (*action)()) {
    engine::GameObject* o = gameObject().find(path);
    auto* b = o ? o->getComponent<engine::Button>() : nullptr;
    if (!b) return;
    field = b;
    if (TextScript* caption = captionOf(*o)) caption->tagName = tag;
    engine::Ref<ButtonDropdown> self = this;
    // The panel is sent back up before the action runs, so a dialog opened by the action does not
    // share the screen state with an offered menu. The action still runs if the drop-down itself
    // is gone.
    b->addListener([self, action] {
        if (ButtonDropdown* d = self.get()) d->MovePanel();
        action();
    });
}

void ButtonDropdown::onEnable() {
    // A menu reached from a paused game runs at normal speed again.
    engine::World::current().setTimeScale(1);
    // Only the first showing sets the stops and the state; later ones keep them and just refresh
    // the shade and the modal layer.
    if (!activated_) firstActivation();
    syncModal();
}

void ButtonDropdown::firstActivation() {
    activated_ = true;
    isOpen = true;
    engine::GameObject* panel = panelDropdown.get();
    // Both stops keep the horizontal place the scene gave the panel; only the height differs.
    float x = panel ? panel->rect().anchoredPosition.x : 0;
    downPos = {x, float(downPosY)};
    upPos = {x, float(UpPosY)};
    if (!isMoviment) place(upPos);
    syncContent();
}

void ButtonDropdown::place(engine::Vec2 p) {
    if (engine::GameObject* panel = panelDropdown.get()) panel->rect().anchoredPosition = p;
}

void ButtonDropdown::MovePanel() {
    // Sliding first snaps the panel to the stop it is leaving, so a tap in mid-slide starts from a
    // full stop. With isOpen true it is placed at 55, isOpen turns false, and fixedUpdate heads
    // for -725.
    if (isMoviment) {
        place(isOpen ? upPos : downPos);
        startRoutine(iMove(delay));
    } else {
        place(isOpen ? downPos : upPos);
    }
    // The placing above needs the old value and the two syncs below need the new one, so the flip
    // belongs between them.
    isOpen = !isOpen;
    syncModal();
    syncContent();
}

void ButtonDropdown::closeMenu() {
    if (isMoviment) {
        MovePanel();
        return;
    }
    // Here isOpen stays false although the entries are gone, which is why syncModal also checks
    // that the panel is active.
    if (engine::GameObject* panel = panelDropdown.get()) panel->setActive(false);
    syncModal();
}

engine::Routine ButtonDropdown::iMove(float waitTime) {
    co_await engine::waitSeconds(waitTime);
    move = true;
}

void ButtonDropdown::fixedUpdate() {
    if (!move) return;
    engine::GameObject* panel = panelDropdown.get();
    if (!panel) return;
    engine::Vec2 target = isOpen ? upPos : downPos;
    engine::Vec2& position = panel->rect().anchoredPosition;
    if (position == target) return;  // at its stop: nothing moves
    // With the default values a step is capped at 500 * 0.1 = 50 units, so the 780 units from 55
    // to -725 go by in steps of just under 50 until less than that remains.
    position = ui::smoothDamp(position, target, velocity, smoothTime, MAX_SPEED, STEP_TIME);
    // On reaching the up stop this puts the content to sleep; until then it stays visible for the
    // whole slide.
    if (position == target) syncContent();
}

double ButtonDropdown::idleUntil() const {
    engine::GameObject* panel = panelDropdown.get();
    if (!move || !panel) return IDLE_FOREVER;
    return panel->rect().anchoredPosition == (isOpen ? upPos : downPos) ? IDLE_FOREVER : BUSY;
}

void ButtonDropdown::syncContent() {
    engine::GameObject* c = content.get();
    engine::GameObject* panel = panelDropdown.get();
    if (!c || !panel) return;
    // Both conditions matter: as the panel leaves the up stop its position still equals upPos, but
    // isOpen is already false, so the content wakes before it comes into view.
    bool away = isOpen && panel->rect().anchoredPosition == upPos;
    if (c->activeSelf() == away) c->setActive(!away);
}

void ButtonDropdown::syncModal() {
    bool offered = isShown() && (!panelDropdown || panelDropdown->activeSelf());
    if (engine::GameObject* s = shade.get())
        if (s->activeSelf() != offered) s->setActive(offered);
    if (engine::Modal* m = modal.get()) {
        // Installed once, and a handler that the modal already has is kept.
        if (!m->onBack) {
            engine::Ref<ButtonDropdown> self = this;
            m->onBack = [self] {
                if (ButtonDropdown* d = self.get()) d->closeMenu();
            };
        }
        m->setEnabled(offered);
    }
}
