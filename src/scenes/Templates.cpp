/*
 * Registers the toast's template and connects the overlays' texts to Idioma. The toast's builder
 * is handed over as a callback, so TOAST_SLOT is looked up each time a toast is built, not at
 * registration.
 */
#include "scenes/Templates.h"

#include <algorithm>

#include "device/Util.h"
#include "engine/GameObject.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "i18n/Idioma.h"
#include "platform/Overlay.h"

namespace {
constexpr engine::Color TOAST_BACK{0.13f, 0.13f, 0.14f, 0.92f};
constexpr float TOAST_MAX_WIDTH = 600;

// The toast root fills the canvas, so the slot's canvas rectangle places the pill.
void placeOnSlot(engine::World& world, engine::GameObject& pill) {
    engine::GameObject* slot = world.findObject(TOAST_SLOT);
    // Without a slot the pill keeps the place and size it already has, so this must run after the
    // default ones are set.
    if (!slot) return;
    engine::Rect r = slot->canvasRect();
    pill.anchors({0, 0}, {0, 0}).pivot({0.5f, 0.5f}).position(r.x + r.w / 2, r.y + r.h / 2);
    // A slot wider than 600 gets a pill of 600 on its centre; a narrower one is filled.
    pill.size(std::min(TOAST_MAX_WIDTH, r.w), r.h);
}
}

engine::GameObject* buildToastShape(engine::GameObject& root) {
    engine::World& world = root.world();
    root.setTag(Util::TOAST_TAG);
    root.stretch();
    root.setSortOrder(TOAST_SORT_ORDER);
    // A toast informs and never takes a tap: nothing in it catches the pointer.
    engine::GameObject* pill = world.createObject("Toast", &root);
    pill->anchors({0.5f, 0}, {0.5f, 0}).pivot({0.5f, 0}).position(0, 170).size(600, 104);
    placeOnSlot(world, *pill);
    auto* back = pill->addComponent<engine::Image>();
    back->color = TOAST_BACK;
    // Half the default height of 104, which makes the pill's ends half circles.
    back->cornerRadius = 52;
    back->raycastTarget = false;
    engine::GameObject* label = world.createObject("TextToast", pill);
    label->stretch();
    // Insets the stretched label by 32 at each side and 10 above and below.
    label->rect().sizeDelta = {-64, -20};
    auto* text = label->addComponent<engine::Text>();
    text->color = engine::Color::white();
    text->fontSize = 32;
    text->minFontSize = 18;
    text->raycastTarget = false;
    return pill;
}

void registerToastTemplates(engine::World& world) {
    world.resources().addPrefab({Util::TOAST_TEMPLATE, [](engine::GameObject& root) { buildToastShape(root); }});
}

void installOverlayTexts() {
    // Hands over the lookup and not the texts, so a tag is resolved when an overlay asks for it.
    platform::Overlay::setTextProvider([](const std::string& tag) { return Idioma::getText(tag); });
}

void registerSharedTemplates(engine::World& world) {
    registerToastTemplates(world);
    installOverlayTexts();
}
