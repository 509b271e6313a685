/*
 * Adds the later features to screens that are already built: stakes, topic, report button and key
 * hints for the game, a time-up notice and a report button for the finish screen. Both entry
 * points find their places by object path, so the screen's own objects must exist, under those
 * names, before the call. They register the feature art first because the icons are fetched by
 * name. The helpers then follow one pattern: make the pictures, attach a component and give it
 * pointers to the parts it drives.
 */
#include "scenes/GameFeatureParts.h"

#include <string>

#include "engine/World.h"
#include "flow/TimeUpNotice.h"
#include "i18n/TextScript.h"
#include "quiz/CanvasGame.h"
#include "quiz/ReportButton.h"
#include "quiz/StakesIndicator.h"
#include "quiz/TopicLabel.h"
#include "scenes/FeatureArt.h"
#include "scenes/SceneParts.h"
#include "ui/ColorUtil.h"
#include "ui/KeyHints.h"

namespace scenes {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using engine::World;
namespace palette = art::palette;

namespace {

// Between the score pill and the question card: a clock, a bar that shrinks
// with the points and the number.
void buildStakes(World& w, GameObject* root, CanvasGame& game) {
    GameObject* pill = art::roundedRect(w, root, "Stakes", palette::PANEL_DARK, 20);
    pill->anchors({0.5f, 1}, {0.5f, 1}).pivot({0.5f, 1}).position(0, -210).size(440, 40);
    art::passThrough(*pill);
    GameObject* clock = art::icon(w, pill, "ImageClock", art::SPRITE_ICON_CLOCK);
    clock->anchors({0, 0.5f}, {0, 0.5f}).pivot({0, 0.5f}).position(14, 0).size(28, 28);
    art::passThrough(*clock);
    GameObject* track = art::roundedRect(w, pill, "Track", Color{1, 1, 1, 0.18f}, 7);
    // Of the pill's 440 units the track gets 440 - 154 = 286, from 54 to 340. That clears the
    // clock, which ends at 42, and the number, whose box starts at 344.
    track->anchors({0, 0.5f}, {1, 0.5f}).pivot({0, 0.5f}).position(54, 0).size(-54 - 100, 14);
    art::passThrough(*track);
    GameObject* bar = art::roundedRect(w, track, "BarStakes", palette::WHITE, 7);
    bar->stretch();
    auto* fill = bar->getComponent<engine::Image>();
    // The bar keeps its full size and shows its level through fillAmount, which counts only for
    // the Filled type; 1 is a full bar.
    fill->type = engine::ImageType::Filled;
    fill->fillMethod = engine::FillMethod::Horizontal;
    fill->fillAmount = 1;
    art::passThrough(*bar);
    engine::Text* number = art::label(w, pill, "TextStakes", "1000", 26, palette::WHITE, TextAnchor::MiddleRight);
    number->bold = true;
    number->gameObject().anchors({1, 0}, {1, 1}).pivot({1, 0.5f}).position(-16, 0).size(80, 0);

    auto* stakes = pill->addComponent<StakesIndicator>();
    // The timer is read from the game once, here, so the game must have it in place before the
    // features are built.
    stakes->timer = game.timer;
    stakes->textStakes = number;
    stakes->barStakes = fill;
    stakes->colorNormal = palette::GOLD;
    stakes->colorRed = palette::WRONG;
}

// Top left of the question card: the topic's icon and name.
void buildTopic(World& w, GameObject* card) {
    GameObject* holder = art::roundedRect(w, card, "Topic", palette::LAVENDER, 18);
    holder->anchors({0, 1}, {0, 1}).pivot({0, 1}).position(18, -16).size(222, 36);
    art::passThrough(*holder);
    GameObject* icon = art::icon(w, holder, "ImageTopic", "topic_other", palette::INK_SOFT);
    icon->anchors({0, 0.5f}, {0, 0.5f}).pivot({0, 0.5f}).position(10, 0).size(26, 26);
    art::passThrough(*icon);
    engine::Text* name = art::label(w, holder, "TextTopic", "", art::type::SMALL - 4, palette::INK_SOFT,
                                    TextAnchor::MiddleLeft);
    name->bold = true;
    name->minFontSize = 12;
    name->gameObject().stretch();
    // Makes room for the icon: the label is 222 - 52 = 170 wide and moved 19 to the right, so it
    // runs from 45 to 215 while the icon ends at 36.
    name->gameObject().rect().sizeDelta = {-52, -6};
    name->gameObject().rect().anchoredPosition = {19, 0};
    auto* topic = holder->addComponent<TopicLabel>();
    topic->text = name;
    topic->icon = icon->getComponent<engine::Image>();
}

// A small round button with a glyph, for a card's corner: the disc is
// small, the place a finger may press (84 units) is not.
GameObject* cornerButton(World& w, GameObject* parent, const std::string& name, const char* glyph, Color color) {
    // This invisible picture is what catches the press, over the object's full area. The disc and
    // glyph let the pointer through. No size is set here: both callers stretch the button over a
    // slot of 84 units.
    GameObject* o = art::image(w, parent, name, Color::clear());
    auto* b = o->addComponent<engine::Button>();
    ColorUtil::setColorToButton(palette::WHITE, b);
    GameObject* disc = art::image(w, o, "Disc", color, w.resources().sprite(art::SPRITE_CIRCLE));
    disc->anchors({0.5f, 0.5f}, {0.5f, 0.5f}).size(52, 52);
    art::passThrough(*disc);
    GameObject* g = art::icon(w, disc, "Icon", glyph);
    g->stretch(12);
    art::passThrough(*g);
    return o;
}

// Top right of the card, left of the read-aloud button in the very corner.
void buildReport(World& w, GameObject* card, CanvasGame& game) {
    GameObject* slot = w.createObject("ReportSlot", card);
    slot->anchors({1, 1}, {1, 1}).pivot({1, 1}).position(-84, 0).size(84, 84);
    GameObject* button = cornerButton(w, slot, "ButtonReport", art::SPRITE_ICON_REPORT, palette::INK_SOFT);
    button->stretch();
    // The component sits on the slot, not on the button it is given, so switching the button off
    // leaves the component's own object active.
    auto* report = slot->addComponent<ReportButton>();
    report->button = button;
    report->game = &game;
}

// "1" to "4" beside the letters, once a keyboard was used.
void buildKeyHints(World& w, GameObject* root) {
    auto* hints = root->addComponent<KeyHints>();
    for (int i = 1; i <= 4; ++i) {
        GameObject* badge = root->find("Answers/ButtonAnswer" + std::to_string(i) + "/Face/Badge");
        // An answer without a badge is passed over, so a place in the list need not match the key.
        // Without the second badge, for example, hints[1] would be the chip for "3".
        if (!badge) continue;
        GameObject* chip = art::roundedRect(w, badge, "KeyHint", palette::INK_SOFT, 11);
        chip->anchors({1, 0}, {1, 0}).pivot({0.5f, 0.5f}).position(-4, 6).size(24, 24);
        art::passThrough(*chip);
        engine::Text* key = art::label(w, chip, "TextKeyHint", std::to_string(i), 16, palette::WHITE);
        key->bold = true;
        key->gameObject().stretch();
        // Chips start hidden; the list keeps the pointers through which they can be shown.
        chip->setActive(false);
        hints->hints.push_back(chip);
    }
}

}  // namespace

void buildGameFeatures(World& w, GameObject* root, CanvasGame& game) {
    art::registerFeatureArt(w.resources());
    buildStakes(w, root, game);
    // Without a question card only the topic and the report button are left out; the stakes and
    // the key hints are still built.
    if (GameObject* card = root->find("PanelQuestion/QuestionCard/Card")) {
        buildTopic(w, card);
        buildReport(w, card, game);
    }
    buildKeyHints(w, root);
}

void buildFinishFeatures(World& w, GameObject* root) {
    art::registerFeatureArt(w.resources());
    GameObject* result = root->find("Result");
    // If there is no Result object the notice goes on the root, and its offset then counts from
    // the screen's top edge.
    GameObject* notice = art::roundedRect(w, result ? result : root, "TimeUp", palette::WRONG, 26);
    // Centred on -196 and 52 high, it covers -170 to -222: over the lower edge of the theme
    // picture, which ends at -210, and just above the headline, which starts at -226.
    notice->anchors({0.5f, 1}, {0.5f, 1}).pivot({0.5f, 0.5f}).position(0, -196).size(320, 52);
    art::passThrough(*notice);
    GameObject* clock = art::icon(w, notice, "ImageClock", art::SPRITE_ICON_CLOCK);
    clock->anchors({0, 0.5f}, {0, 0.5f}).pivot({0, 0.5f}).position(16, 0).size(32, 32);
    art::passThrough(*clock);
    engine::Text* text = art::label(w, notice, "TextTimeUp", "time_up", art::type::LABEL - 4, palette::WHITE);
    text->bold = true;
    text->minFontSize = 14;
    text->gameObject().stretch();
    // The label is 320 - 80 = 240 wide and runs from 58 to 298, past the clock, which ends at 48.
    text->gameObject().rect().sizeDelta = {-80, -8};
    text->gameObject().rect().anchoredPosition = {18, 0};
    localized(text->gameObject(), "time_up");
    // The component goes on the root and only points at the notice, so the notice can be hidden
    // without switching off the object that controls it.
    root->addComponent<TimeUpNotice>()->notice = notice;

    // The score card's top right corner: report the question that ended the game.
    GameObject* card = root->find("ScoreCard/Card");
    GameObject* slot = w.createObject("ReportSlot", card ? card : root);
    slot->anchors({1, 1}, {1, 1}).pivot({1, 1}).position(2, 2).size(84, 84);
    GameObject* button = cornerButton(w, slot, "ButtonReport", art::SPRITE_ICON_REPORT, palette::INK_SOFT);
    button->stretch();
    // Unlike in buildReport no game is set here, so that field keeps its default value.
    slot->addComponent<ReportButton>()->button = button;
}

}  // namespace scenes
