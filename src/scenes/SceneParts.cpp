/*
 * Assembles the pieces the game screens share and returns handles to the parts a caller may still
 * need to place or wire. A screen starts with canvas, which registers the game art and gives the
 * root the other pieces hang from. topBar puts its navigation component on that root, and coinBar
 * can then go into the bar it returns. Most pieces fix their own anchors and size, while
 * captionButton, card and title leave the placing to the caller.
 */
#include "scenes/SceneParts.h"

#include "engine/World.h"
#include "flow/BackButton.h"
#include "flow/CoinsHelper.h"
#include "flow/SceneManagerVelmor.h"
#include "i18n/TextScript.h"
#include "scenes/Templates.h"
#include "ui/ColorUtil.h"

namespace scenes::parts {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using engine::World;
namespace palette = art::palette;

GameObject* canvas(World& w, const std::string& name) {
    // Has to come before the first sprite lookup, since the background below is fetched from these
    // resources by name.
    art::registerGameArt(w.resources());
    GameObject* root = w.createObject(name);
    root->stretch();
    GameObject* bg = art::image(w, root, "ImageBackground", palette::WHITE,
                                w.resources().sprite(art::SPRITE_MENU_BACKGROUND));
    bg->stretch();
    art::passThrough(*bg);
    return root;
}

TopBar topBar(World& w, GameObject* root) {
    TopBar out;
    out.back = root->addComponent<BackButton>();
    out.back->scene = SceneManagerVelmor::MainScene;
    out.bar = w.createObject("TopBar", root);
    out.bar->anchors({0, 1}, {1, 1}).pivot({0.5f, 1}).position(0, 0).size(0, 132);
    GameObject* backButton = roundButton(w, out.bar, "ButtonBack", art::SPRITE_ICON_BACK);
    backButton->anchors({0, 1}, {0, 1}).pivot({0, 1}).position(24, -20);
    // The component sits on the root while the button is built further down in the bar, so the two
    // are joined here.
    out.back->ButtonBack = backButton->getComponent<engine::Button>();
    return out;
}

GameObject* roundButton(World& w, GameObject* parent, const std::string& name, const char* glyph, float size) {
    GameObject* o = art::image(w, parent, name, palette::PANEL_DARK, w.resources().sprite(art::SPRITE_CIRCLE));
    o->size(size, size);
    auto* b = o->addComponent<engine::Button>();
    ColorUtil::setColorToButton(palette::WHITE, b);
    GameObject* g = art::icon(w, o, "Icon", glyph);
    // The inset follows the button's size, so the glyph keeps its proportion: a 92-unit button
    // gets an inset of 24.84.
    g->stretch(size * 0.27f);
    art::passThrough(*g);
    return o;
}

CoinBar coinBar(World& w, GameObject* parent, const std::string& labelName) {
    auto& res = w.resources();
    CoinBar out;
    out.bar = w.createObject("CoinBar", parent);
    out.bar->anchors({1, 1}, {1, 1}).pivot({1, 1}).position(-24, -28).size(200, 76);
    GameObject* pill = art::roundedRect(w, out.bar, "Panel", palette::PANEL_DARK, 38);
    pill->stretch();
    art::passThrough(*pill);
    out.coin = art::image(w, out.bar, "ImageCoin", palette::WHITE, res.sprite(art::SPRITE_COIN));
    out.coin->anchors({0, 0.5f}, {0, 0.5f}).position(44, 0).size(62, 62);
    art::passThrough(*out.coin);
    // The label starts with the stored balance, so it is right before the first change arrives.
    out.label = art::label(w, out.bar, labelName, CoinsHelper::getCoinsString(), 40, palette::WHITE,
                           TextAnchor::MiddleLeft);
    out.label->bold = true;
    out.label->shadow = true;
    out.label->minFontSize = 20;
    // In the 200-unit pill the text runs from 88 to 180. The coin, 62 wide around 44, ends at 75,
    // which leaves 13 units between them.
    out.label->gameObject().anchors({0, 0}, {1, 1}).size(-108, -8).position(34, 0);
    // The wallet writes every change of the balance on this label.
    out.bar->addComponent<CoinsHelper>()->TextCoins = out.label;
    return out;
}

CaptionButton captionButton(World& w, GameObject* parent, const std::string& name, Color color,
                            const std::string& captionTag, Color textColor, const char* glyph, int fontSize) {
    CaptionButton out;
    out.object = art::image(w, parent, name, color, w.resources().sprite(art::SPRITE_BUTTON),
                            engine::ImageType::Sliced);
    out.button = out.object->addComponent<engine::Button>();
    ColorUtil::setColorToButton(palette::WHITE, out.button);
    GameObject* row = w.createObject("Content", out.object);
    row->stretch();
    row->rect().anchoredPosition = {0, 3};  // the lip of the picture sits below the face
    // Space kept free on the caption's left. Without a glyph it equals the 28 units on the right,
    // so the caption is centred on the button.
    float left = 28;
    if (glyph) {
        GameObject* g = art::icon(w, row, "Icon", glyph, textColor);
        g->anchors({0, 0.5f}, {0, 0.5f}).pivot({0, 0.5f}).position(28, 0).size(fontSize * 1.1f, fontSize * 1.1f);
        art::passThrough(*g);
        left = 28 + fontSize * 1.1f + 10;
    }
    out.caption = art::label(w, row, "Text", captionTag, fontSize, textColor);
    out.caption->bold = true;
    // A button says what it does in one line, smaller when it must.
    out.caption->wrap = false;
    out.caption->minFontSize = 18;
    out.caption->gameObject().stretch();
    // The margins differ when there is a glyph, so the caption is narrowed by their sum and moved
    // by half their difference. At font size 40 left is 28 + 44 + 10 = 82, which narrows it by 110
    // and moves it 27 to the right.
    out.caption->gameObject().rect().sizeDelta = {-(left + 28), -12};
    out.caption->gameObject().rect().anchoredPosition = {(left - 28) / 2, 0};
    localized(out.caption->gameObject(), captionTag);
    return out;
}

Card card(World& w, GameObject* parent, const std::string& name, Color color, float radius) {
    Card out;
    out.holder = w.createObject(name, parent);
    // The shadow is made before the card so that it lies beneath. Both belong to the holder, and
    // the card stretches with it, so sizing the holder is enough.
    art::softShadow(w, out.holder, "Shadow");
    out.card = art::roundedRect(w, out.holder, "Card", color, radius);
    out.card->stretch();
    art::passThrough(*out.card);
    return out;
}

GameObject* toastSlot(World& w, GameObject* root, float centreY, float height) {
    // The slot has a fixed name, TOAST_SLOT, rather than one chosen by the screen. centreY counts
    // from the bottom edge of the root, and the width leaves 40 units free on either side.
    GameObject* slot = w.createObject(TOAST_SLOT, root);
    slot->anchors({0, 0}, {1, 0}).pivot({0.5f, 0.5f}).position(0, centreY).size(-80, height);
    return slot;
}

// Sets the look and the translation only. Position and extent are up to the caller, as in the
// level screen, which stretches the title over its header.
engine::Text* title(World& w, GameObject* parent, const std::string& tag) {
    engine::Text* t = art::label(w, parent, "TextTitle", tag, art::type::TITLE, palette::WHITE);
    t->bold = true;
    t->shadow = true;
    t->minFontSize = 22;
    localized(t->gameObject(), tag);
    return t;
}

}  // namespace scenes::parts
