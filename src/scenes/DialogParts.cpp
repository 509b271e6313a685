/*
 * Assembles dialogs from shared parts. frame hangs a closed dialog under the world's one dialog
 * layer, and title and closeButton then add to the panel it returns, so frame has to come first.
 * Closing only switches the body off; the dialog's root and all its content stay in place for the
 * next opening.
 */
#include "scenes/DialogParts.h"

#include "engine/Modal.h"
#include "engine/World.h"
#include "i18n/TextScript.h"
#include "scenes/Art.h"
#include "scenes/GameArt.h"
#include "scenes/ShellArt.h"
#include "ui/Appear.h"
#include "ui/DialogDefault.h"
#include "ui/DialogDefaultColors.h"

namespace scenes::dialogs {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::World;
namespace palette = art::palette;

GameObject* layer(World& w) {
    // Found by its path, so all dialogs of a world share one layer and its colours are set up
    // once.
    if (GameObject* existing = w.findPath(LAYER)) return existing;
    art::registerShellArt(w.resources());
    GameObject* root = w.createObject(LAYER);
    root->stretch();
    root->setSortOrder(DIALOG_SORT_ORDER);
    auto* colors = root->addComponent<DialogDefaultColors>();
    colors->colorBackgroundTransparent = palette::SHADE;
    colors->colorBackground = palette::CARD;
    colors->colorTexts = palette::INK;
    colors->colorButtons = palette::GOLD;
    colors->colorButtonsText = palette::INK;
    return root;
}

Frame frame(World& w, const std::string& name, Vec2 panelSize) {
    // Frame only gathers plain pointers and owns nothing; the objects belong to the world that
    // creates them.
    Frame f;
    f.dialog = w.createObject(name, layer(w));
    f.dialog->stretch();
    f.body = w.createObject("Body", f.dialog);
    f.body->stretch();
    f.body->setActive(false);
    // The backdrop: DialogDefault gives it the shade colour; it takes every
    // tap that misses the panel.
    f.body->addComponent<engine::Image>();
    f.frame = f.body->addComponent<DialogDefault>();
    f.modal = f.body->addComponent<engine::Modal>();

    f.panel = art::roundedRect(w, f.body, "ImageBackground", palette::CARD, 40);
    f.panel->size(panelSize.x, panelSize.y);
    auto* appear = f.panel->addComponent<Appear>();
    appear->distance = {0, -90, 0};
    appear->smoothTime = 0.07f;
    return f;
}

// The title is 256 units narrower than the panel, 128 on each side. The close button takes 22 + 88
// = 110 of that on the right, which leaves 18 between the two; a larger button needs a narrower
// title.
engine::Text* title(World& w, const Frame& f, const std::string& tag, float height) {
    engine::Text* t = art::label(w, f.panel, "TextTitle", tag, art::type::TITLE, palette::INK);
    t->bold = true;
    t->minFontSize = 22;
    t->wrap = false;
    // Centred, clear of the close button on the right.
    t->gameObject().anchors({0, 1}, {1, 1}).pivot({0.5f, 1}).position(0, -24).size(-256, height);
    localized(t->gameObject(), tag);
    return t;
}

engine::Button* closeButton(World& w, const Frame& f) {
    GameObject* o = art::image(w, f.panel, "ButtonClose", palette::WHITE, w.resources().sprite(art::SPRITE_CIRCLE));
    o->anchors({1, 1}, {1, 1}).pivot({1, 1}).position(-22, -22).size(88, 88);  // a finger's width
    auto* b = o->addComponent<engine::Button>();
    GameObject* glyph = art::icon(w, o, "Icon", art::SPRITE_ICON_CLOSE, palette::INK);
    glyph->stretch(25);
    art::passThrough(*glyph);
    // A Ref instead of a plain pointer, because the listener may run long after this function; it
    // is tested at each tap.
    engine::Ref<GameObject> body = f.body;
    b->addListener([body] {
        if (GameObject* bd = body.get()) bd->setActive(false);
    });
    return b;
}

engine::Button* button(World& w, GameObject* parent, const std::string& name, const std::string& tag, Vec2 size,
                       Vec2 position) {
    GameObject* o = art::image(w, parent, name, palette::WHITE, w.resources().sprite(art::SPRITE_BUTTON),
                               engine::ImageType::Sliced);
    o->size(size.x, size.y).position(position.x, position.y);
    auto* b = o->addComponent<engine::Button>();
    engine::Text* caption = art::label(w, o, "Text", tag, art::type::LABEL + 4, palette::INK);
    caption->bold = true;
    caption->minFontSize = 18;
    caption->wrap = false;
    caption->gameObject().stretch();
    // Has to follow stretch(): the size is now relative to the button, so a 300 by 90 button gives
    // its caption 260 by 74.
    caption->gameObject().rect().sizeDelta = {-40, -16};
    caption->gameObject().rect().anchoredPosition = {0, 3};  // above the picture's lip
    localized(caption->gameObject(), tag);
    return b;
}

}  // namespace scenes::dialogs
