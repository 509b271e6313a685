/*
 * Fills the about dialog from the application's own data. awake looks up the controls by path and
 * wires the OK button once; onEnable then writes the icon and the texts through those references
 * at each opening. A control the scene lacks is skipped and the others still work.
 */
#include "ui/DialogAbout.h"

#include <vector>

#include "engine/World.h"
#include "i18n/TextScript.h"

namespace {
// Gives null both when the path leads nowhere and when the object there has no such component.
template <class T>
T* componentAt(engine::GameObject& root, const char* path) {
    engine::GameObject* o = root.find(path);
    return o ? o->getComponent<T>() : nullptr;
}
}  // namespace

void DialogAbout::awake() {
    engine::GameObject& body = gameObject();
    imageAppLogo = componentAt<engine::Image>(body, "ImageBackground/ImageAppLogo");
    textAppName = componentAt<engine::Text>(body, "ImageBackground/TextAppName");
    textVersion = componentAt<engine::Text>(body, "ImageBackground/TextVersion");
    textDeveloped = componentAt<engine::Text>(body, "ImageBackground/TextDeveloped");
    buttonOK = componentAt<engine::Button>(body, "ImageBackground/ButtonOK");
    engine::Button* ok = buttonOK.get();
    if (!ok) return;
    // The caption may sit on the button or on its label below it.
    TextScript* caption = ok->gameObject().getComponent<TextScript>();
    if (!caption) {
        std::vector<TextScript*> below;
        ok->gameObject().getComponentsInChildren<TextScript>(below, true);
        if (!below.empty()) caption = below.front();
    }
    // Only the first caption found gets the tag, and the button works without one.
    if (caption) caption->tagName = "OK";
    engine::Ref<engine::GameObject> self = &body;
    // Closing deactivates the body and does not destroy it, so the next opening runs onEnable
    // again without adding a second listener.
    ok->addListener([self] {
        if (engine::GameObject* b = self.get()) b->setActive(false);
    });
}

void DialogAbout::onEnable() {
    engine::World& world = gameObject().world();
    const engine::Application& app = world.app();
    if (engine::Image* logo = imageAppLogo.get()) logo->sprite = world.resources().sprite(ICON);
    if (engine::Text* t = textAppName.get()) t->setText(app.productName);
    if (engine::Text* t = textVersion.get()) t->setText(app.version);
    if (engine::Text* t = textDeveloped.get()) t->setText(app.companyName);
}
