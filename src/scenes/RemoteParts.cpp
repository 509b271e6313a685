/*
 * Builds the message dialog, the rating dialog and the holder of the more-games list. The rating
 * card has a fixed height worked out from its rows. The message card is built with a provisional
 * height, and its onOpened hook calls fitNotificationCard, which stacks whatever is active then
 * and resizes the card around it. That function finds the parts by path, so the object names used
 * while building must match the paths it looks up.
 */
#include "scenes/RemoteParts.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Modal.h"
#include "scenes/DialogParts.h"
#include "engine/World.h"
#include "i18n/TextScript.h"
#include "remote/DialogNotification.h"
#include "remote/DialogRateUs.h"
#include "remote/ReadMoreGames.h"
#include "scenes/GameArt.h"

namespace scenes {

using engine::Color;
using engine::GameObject;
using engine::World;
namespace palette = art::palette;
namespace type = art::type;

namespace {

constexpr float CARD_WIDTH = 624;
constexpr float PADDING = 40;
constexpr float SPACING = 22;
constexpr float PICTURE_SIZE = 220;
constexpr float TITLE_HEIGHT = 96;
constexpr float MESSAGE_HEIGHT = 250;
constexpr float BUTTON_HEIGHT = 100;
constexpr float BUTTON_SPACING = 18;

// A wide button of a dialog, stacked from the top of its row, its caption
// the translation of `captionTag`.
engine::Button* dialogButton(World& w, GameObject* parent, const std::string& name, const std::string& captionTag) {
    // The width of 0 is relative to the row, because the anchors stretch the button across it. The
    // pivot at the top lets callers stack buttons downwards with negative y values.
    engine::Button* b = dialogs::button(w, parent, name, captionTag, {0, BUTTON_HEIGHT}, {0, 0});
    b->gameObject().anchors({0, 1}, {1, 1}).pivot({0.5f, 1});
    return b;
}

// Makes a text that spans its parent's width and hangs from its top edge. Callers still have to
// set the height, and may shrink the width through a negative size.
engine::Text* cardText(World& w, GameObject* parent, const std::string& name, const std::string& text, int size,
                       Color color, bool bold) {
    engine::Text* t = art::label(w, parent, name, text, size, color);
    t->bold = bold;
    t->minFontSize = 18;
    t->gameObject().anchors({0, 1}, {1, 1}).pivot({0.5f, 1});
    return t;
}

void buildNotification(World& w) {
    // The height of 900 only lasts until fitNotificationCard replaces it.
    dialogs::Frame f = dialogs::frame(w, "DialogNotification", {CARD_WIDTH, 900});
    auto* dialog = f.dialog->addComponent<DialogNotification>();
    // The callback holds a Ref and checks it on each press, so a back press that finds no dialog
    // does nothing.
    engine::Ref<DialogNotification> dialogRef = dialog;
    f.modal->onBack = [dialogRef] {
        if (DialogNotification* d = dialogRef.get()) d->onBack();
    };

    GameObject* vertical = w.createObject("PanelVertical", f.panel);
    // With stretched anchors the size is a difference from the parent: 624 - 80 leaves 544 units
    // of width. The height can stay 0 because the children hang from the top edge.
    vertical->anchors({0, 1}, {1, 1}).pivot({0.5f, 1}).position(0, -PADDING).size(-2 * PADDING, 0);
    GameObject* subtitle = w.createObject("PanelSubtitle", vertical);
    subtitle->anchors({0, 1}, {1, 1}).pivot({0.5f, 1}).position(0, 0).size(0, TITLE_HEIGHT);
    // Beneath the picture, seen until it arrives; a little smaller, so that
    // no rim shows past the rounded corners of a promotion picture.
    GameObject* placeholder = art::roundedRect(w, subtitle, "ImagePlaceholder", palette::LAVENDER, 34);
    placeholder->anchors({0.5f, 1}, {0.5f, 1}).pivot({0.5f, 1}).position(0, -10).size(PICTURE_SIZE - 20,
                                                                                      PICTURE_SIZE - 20);
    art::passThrough(*placeholder);
    GameObject* glyph = art::icon(w, placeholder, "Icon", art::SPRITE_ICON_GAMEPAD, palette::INK_SOFT);
    glyph->stretch(PICTURE_SIZE * 0.3f);
    art::passThrough(*glyph);
    // Starts hidden, and fitNotificationCard shows it only together with the picture.
    placeholder->setActive(false);
    GameObject* picture = art::image(w, subtitle, "ImageTitleMessage", palette::WHITE);
    picture->getComponent<engine::Image>()->preserveAspect = true;
    picture->anchors({0.5f, 1}, {0.5f, 1}).pivot({0.5f, 1}).position(0, 0).size(PICTURE_SIZE, PICTURE_SIZE);
    art::passThrough(*picture);
    picture->setActive(false);
    engine::Text* title = cardText(w, subtitle, "TextTitleMessage", "", type::TITLE, palette::INK, true);
    title->gameObject().anchors({0, 0}, {1, 0}).pivot({0.5f, 0}).position(0, 0).size(0, TITLE_HEIGHT);
    engine::Text* message = cardText(w, vertical, "TextMessage", "", type::BODY, palette::INK_SOFT, false);
    message->gameObject().size(0, MESSAGE_HEIGHT);

    GameObject* buttons = w.createObject("Buttons2", f.panel);
    buttons->anchors({0, 0}, {1, 0}).pivot({0.5f, 0}).position(0, PADDING).size(-2 * PADDING, 0);
    // Stacked from the top: the action first, the way out last. The dialog
    // gives each its caption by the message's type when it opens.
    dialogButton(w, buttons, "Button2", DialogNotification::BOTO_OK);
    dialogButton(w, buttons, "Button1", DialogNotification::BOTO_CANCELAR);
    dialogButton(w, buttons, "Button0", DialogNotification::BOTO_NO_GRACIES);

    dialog->imageTitleMessage = picture->getComponent<engine::Image>();
    // The hook keeps a Ref to the body and skips the fitting when it no longer leads to an object.
    engine::Ref<GameObject> bodyRef = f.body;
    dialog->onOpened = [bodyRef] {
        if (GameObject* b = bodyRef.get()) fitNotificationCard(*b);
    };
}

void buildRateUs(World& w) {
    // The rows add up to 760 units. A change to a row below needs the same change here, or the gap
    // between message and buttons shifts.
    const float height = 2 * PADDING + 110 + SPACING + TITLE_HEIGHT + MESSAGE_HEIGHT - 60 + SPACING +
                         2 * BUTTON_HEIGHT + BUTTON_SPACING + SPACING;
    dialogs::Frame f = dialogs::frame(w, "DialogRateUs", {CARD_WIDTH, height});
    auto* dialog = f.dialog->addComponent<DialogRateUs>();
    engine::Ref<DialogRateUs> dialogRef = dialog;
    f.modal->onBack = [dialogRef] {
        if (DialogRateUs* d = dialogRef.get()) d->onBack();
    };
    GameObject* panel = f.panel;

    GameObject* stars = w.createObject("ImageStars", panel);
    stars->anchors({0.5f, 1}, {0.5f, 1}).pivot({0.5f, 1}).position(0, -PADDING).size(5 * 84, 110);
    for (int i = 0; i < 5; ++i) {
        GameObject* star = art::icon(w, stars, "Star" + std::to_string(i + 1), art::SPRITE_ICON_STAR, palette::GOLD);
        // The middle star stands 16 units up, its neighbours 8 and the outer ones 0, which makes
        // an arch. The centres run from 42 to 378 in steps of 84, so the 80-unit stars fill the
        // 420-unit row evenly.
        float lift = (i == 2) ? 16.f : (i == 1 || i == 3) ? 8.f : 0.f;
        star->anchors({0, 0}, {0, 0}).pivot({0.5f, 0}).position(42 + 84.f * float(i), lift).size(80, 80);
        art::passThrough(*star);
    }
    // y is the top of the next row, measured down from the card's top: -172 for the title, then
    // -268 for the message.
    float y = -PADDING - 110 - SPACING;
    engine::Text* title = cardText(w, panel, "TextTitle", "rate_title", type::TITLE, palette::INK, true);
    title->gameObject().position(0, y).size(-2 * PADDING, TITLE_HEIGHT);
    localized(title->gameObject(), "rate_title");
    y -= TITLE_HEIGHT;
    engine::Text* message = cardText(w, panel, "TextMessage", "rate_message", type::BODY, palette::INK_SOFT, false);
    message->gameObject().position(0, y).size(-2 * PADDING, MESSAGE_HEIGHT - 60);
    localized(message->gameObject(), "rate_message");

    GameObject* buttons = w.createObject("Buttons", panel);
    buttons->anchors({0, 0}, {1, 0}).pivot({0.5f, 0}).position(0, PADDING)
        .size(-2 * PADDING, 2 * BUTTON_HEIGHT + BUTTON_SPACING);
    dialogButton(w, buttons, "ButtonRateNow", "rate_now")->gameObject().position(0, 0);
    dialogButton(w, buttons, "ButtonNoThanks", "no_thanks")->gameObject().position(0, -(BUTTON_HEIGHT + BUTTON_SPACING));
    dialog->body = f.body;
}

// Room for the lines the message will take at its full size (the text still
// shrinks to fit a longer one), so a short message leaves no hole in the card.
float messageHeightFor(GameObject& message) {
    auto* t = message.getComponent<engine::Text>();
    if (!t) return MESSAGE_HEIGHT;
    size_t letters = 0;
    // Counts characters rather than bytes by skipping UTF-8 continuation bytes, so an accented
    // letter stored in two bytes counts once.
    for (unsigned char c : t->text()) letters += (c & 0xC0) != 0x80;
    constexpr float LETTERS_PER_LINE = 26, LINE_HEIGHT = type::BODY * 1.2f;
    float lines = std::ceil(float(letters) / LETTERS_PER_LINE);
    // A text of 60 letters is taken as three lines. The result never falls below the room for two
    // lines nor rises above 310 units, so an empty message still keeps its space.
    return std::clamp(lines * LINE_HEIGHT + 24, 2 * LINE_HEIGHT + 24, MESSAGE_HEIGHT + 60);
}

}  // namespace

void fitNotificationCard(GameObject& body) {
    GameObject* card = body.find("ImageBackground");
    GameObject* subtitle = body.find("ImageBackground/PanelVertical/PanelSubtitle");
    GameObject* picture = body.find("ImageBackground/PanelVertical/PanelSubtitle/ImageTitleMessage");
    GameObject* message = body.find("ImageBackground/PanelVertical/TextMessage");
    GameObject* buttons = body.find("ImageBackground/Buttons2");
    // The picture may be missing, but without one of the other parts the card keeps the layout it
    // had.
    if (!card || !subtitle || !message || !buttons) return;

    if (GameObject* placeholder = subtitle->find("ImagePlaceholder"))
        placeholder->setActive(picture && picture->activeSelf());
    float top = 0;
    if (subtitle->activeSelf()) {
        // The title alone takes 96 units, and with the picture 96 + 220 + 11 = 327.
        float h = TITLE_HEIGHT + (picture && picture->activeSelf() ? PICTURE_SIZE + SPACING / 2 : 0);
        subtitle->rect().sizeDelta.y = h;
        top = h + SPACING;
    }
    // When the subtitle is hidden top stays 0, so the message moves up to the start of the column.
    message->rect().anchoredPosition.y = -top;
    float messageHeight = messageHeightFor(*message);
    message->rect().sizeDelta.y = messageHeight;
    float stack = 0;
    int shown = 0;
    for (auto& child : buttons->children()) {
        // Hidden buttons take no room. Three shown ones sit at 0, -118 and -236, and the stack is
        // 336 high once the last gap is taken off.
        if (!child->activeSelf()) continue;
        child->rect().anchoredPosition.y = -stack;
        stack += BUTTON_HEIGHT + BUTTON_SPACING;
        ++shown;
    }
    if (shown > 0) stack -= BUTTON_SPACING;
    buttons->rect().sizeDelta.y = stack;
    // With a title, no picture and one button this gives 40 + 118 + 22 + 100 + 40 = 320 units plus
    // the message height. The buttons are anchored to the card's bottom and the texts to its top,
    // so this sum is what keeps them apart.
    card->rect().sizeDelta.y = PADDING + top + messageHeight + SPACING + stack + PADDING;
}

void buildRemoteDialogs(World& w, GameObject* canvas) {
    buildNotification(w);
    buildRateUs(w);
    w.createObject("ReadMoreGames", canvas)->addComponent<ReadMoreGames>();
}

}  // namespace scenes
