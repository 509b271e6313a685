/*
 * Builds the statistics screen as a tree of objects and gives CanvasStats pointers to the texts,
 * bars and arrows it works with. The component is added to the root before the cards are built,
 * because the card builders and the arrows are stored in its fields. The values written here are
 * placeholders: a zero, a dash or an empty bar. Cards sit at fixed distances from the top, so a
 * change of one card's height means moving the cards below it.
 */
#include "scenes/StatsScene.h"

#include <string>

#include "engine/World.h"
#include "flow/CanvasStats.h"
#include "i18n/TextScript.h"
#include "quiz/Topics.h"
#include "scenes/FeatureArt.h"
#include "scenes/GameArt.h"
#include "scenes/SceneParts.h"
#include "ui/ColorUtil.h"

namespace scenes {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using engine::World;
namespace palette = art::palette;
namespace type = art::type;

namespace {

// Asks for the current world at the moment of the press, so the button's listener keeps no
// reference to the world it was built in.
void openStats() { World::current().loadScene(STATS_SCENE); }

// A card of the screen with its heading; returns the card.
GameObject* section(World& w, GameObject* root, const std::string& name, const std::string& headingTag, float top,
                    float height) {
    parts::Card c = parts::card(w, root, name);
    // `top` counts downwards, hence the minus. The cards are stacked 16 apart: 184 to 480, 496 to
    // 732, 748 to 1178.
    c.holder->anchors({0.5f, 1}, {0.5f, 1}).pivot({0.5f, 1}).position(0, -top).size(640, height);
    // An empty tag means no heading; the overview card uses this, and its tiles start just 20
    // below the card's edge.
    if (!headingTag.empty()) {
        engine::Text* heading = art::label(w, c.card, "TextHeading", headingTag, type::SMALL, palette::INK_SOFT,
                                           TextAnchor::MiddleLeft);
        heading->bold = true;
        heading->minFontSize = 14;
        heading->gameObject().anchors({0, 1}, {1, 1}).pivot({0.5f, 1}).position(0, -14).size(-56, 34);
        localized(heading->gameObject(), headingTag);
    }
    return c.card;
}

// A number over its caption.
engine::Text* tile(World& w, GameObject* card, const std::string& name, const std::string& captionTag, int column,
                   int row) {
    GameObject* t = art::roundedRect(w, card, name + "Tile", palette::LAVENDER, 22);
    // Tiles are 290 by 82 with gaps of 12 and 10. Column 1 runs from 326 to 616, leaving the same
    // 24 at the right as at the left; row 2 ends at 286 in a card 296 high.
    t->anchors({0, 1}, {0, 1}).pivot({0, 1}).position(24 + column * 302.0f, -20 - row * 92.0f).size(290, 82);
    art::passThrough(*t);
    engine::Text* value = art::label(w, t, name, "0", 36, palette::INK);
    value->bold = true;
    value->gameObject().anchors({0, 0.4f}, {1, 1}).pivot({0.5f, 0.5f}).position(0, -2).size(-20, 0);
    engine::Text* caption = art::label(w, t, "TextCaption", captionTag, 18, palette::INK_SOFT);
    caption->minFontSize = 12;
    caption->gameObject().anchors({0, 0}, {1, 0.42f}).pivot({0.5f, 0.5f}).position(0, 4).size(-20, 0);
    localized(caption->gameObject(), captionTag);
    return value;
}

// Fills whatever parent it is given, so the caller sets the bar's size on a holder. The returned
// image is the coloured part: its fillAmount alone changes the length shown, and the track behind
// stays whole.
engine::Image* bar(World& w, GameObject* parent, const std::string& name, engine::FillMethod method, Color color) {
    GameObject* track = art::roundedRect(w, parent, "Track", palette::LAVENDER, 8);
    track->stretch();
    art::passThrough(*track);
    GameObject* b = art::roundedRect(w, track, name, color, 8);
    b->stretch();
    auto* image = b->getComponent<engine::Image>();
    image->type = engine::ImageType::Filled;
    image->fillMethod = method;
    image->fillAmount = 0;
    art::passThrough(*b);
    return image;
}

void buildOverview(World& w, GameObject* root, CanvasStats& stats) {
    GameObject* card = section(w, root, "CardOverview", "", 184, 296);
    stats.textGamesContinuous = tile(w, card, "TextGamesContinuous", "stats_games_continuous", 0, 0);
    stats.textGamesLevels = tile(w, card, "TextGamesLevels", "stats_games_levels", 1, 0);
    stats.textAnswered = tile(w, card, "TextAnswered", "stats_answered", 0, 1);
    stats.textRight = tile(w, card, "TextRight", "stats_right", 1, 1);
    stats.textBestRun = tile(w, card, "TextBestRun", "stats_best_run", 0, 2);
    stats.textJokers = tile(w, card, "TextJokers", "stats_jokers", 1, 2);
}

void buildDifficulty(World& w, GameObject* root, CanvasStats& stats) {
    GameObject* card = section(w, root, "CardDifficulty", "stats_by_difficulty", 496, 236);
    // One colour per difficulty, read at d - 1; a sixth difficulty would need a sixth entry here
    // as well as its own slots in the CanvasStats arrays.
    const Color colors[] = {palette::GREEN, Color::rgb(0x8CD43A), palette::GOLD, palette::ORANGE, palette::PINK};
    for (int d = 1; d <= 5; ++d) {
        std::string n = std::to_string(d);
        GameObject* column = w.createObject("Difficulty" + n, card);
        // The pivot is the column's middle, so the centres fall at 80, 200, 320, 440 and 560, even
        // across 640. Upwards from its foot a column holds the stars (0 to 30), the bar (40 to
        // 134) and the share (138 to 168).
        column->anchors({0, 0}, {0, 0}).pivot({0.5f, 0}).position(80 + (d - 1) * 120.0f, 16).size(100, 168);
        engine::Text* share = art::label(w, column, "TextDifficulty" + n, "\u2013", 22, palette::INK);
        share->bold = true;
        share->gameObject().anchors({0, 1}, {1, 1}).pivot({0.5f, 1}).position(0, 0).size(0, 30);
        GameObject* holder = w.createObject("Bar", column);
        holder->anchors({0.5f, 0}, {0.5f, 0}).pivot({0.5f, 0}).position(0, 40).size(36, 94);
        stats.barsDifficulty[size_t(d - 1)] =
            bar(w, holder, "BarDifficulty" + n, engine::FillMethod::Vertical, colors[d - 1]);
        // The difficulty as stars, one to five.
        engine::Text* stars = art::label(w, column, "TextStars", std::string(size_t(d) * 3, ' '), 16,
                                         palette::GOLD_DARK);
        // Replaces the blanks the label was created with by one star per level, three for d = 3.
        std::string s;
        for (int i = 0; i < d; ++i) s += "\u2605";
        stars->setText(s);
        stars->minFontSize = 10;
        stars->gameObject().anchors({0, 0}, {1, 0}).pivot({0.5f, 0}).position(0, 0).size(0, 30);
        stats.textsDifficulty[size_t(d - 1)] = share;
    }
}

void buildTopics(World& w, GameObject* root, CanvasStats& stats) {
    GameObject* card = section(w, root, "CardTopics", "stats_by_topic", 748, 430);
    for (size_t i = 0; i < topics::CODES.size(); ++i) {
        const std::string code = topics::CODES[i];
        // Fills the left column downwards before the right: index 7 gives column 1, row 1, at x
        // 326 and y -116. The card has room for two columns of six, and barsTopic and textsTopic
        // need a slot for each code.
        int column = int(i / 6), row = int(i % 6);
        GameObject* cell = w.createObject("Topic_" + code, card);
        cell->anchors({0, 1}, {0, 1}).pivot({0, 1}).position(24 + column * 302.0f, -56 - row * 60.0f).size(290, 54);
        // The string behind c_str() is a temporary that lives until this statement ends, so the
        // pointer is good for this call alone.
        GameObject* icon = art::icon(w, cell, "ImageTopic", topics::iconSprite(code).c_str(), palette::INK_SOFT);
        icon->anchors({0, 0.5f}, {0, 0.5f}).pivot({0, 0.5f}).position(0, 4).size(30, 30);
        art::passThrough(*icon);
        engine::Text* name = art::label(w, cell, "TextName", topics::nameTag(code), 19, palette::INK,
                                        TextAnchor::MiddleLeft);
        name->minFontSize = 12;
        name->wrap = false;  // long names shrink on their line, clear of the bar below
        // Starts 38 in, past the icon, and gives up another 64 at the right for the share: 188 of
        // the cell's 290 remain.
        name->gameObject().anchors({0, 0.3f}, {1, 1}).pivot({0, 0.5f}).position(38, 0).size(-38 - 64, 0);
        localized(name->gameObject(), topics::nameTag(code));
        engine::Text* share = art::label(w, cell, "TextTopic_" + code, "\u2013", 19, palette::INK, TextAnchor::MiddleRight);
        share->bold = true;
        share->gameObject().anchors({1, 0.3f}, {1, 1}).pivot({1, 0.5f}).position(0, 0).size(64, 0);
        GameObject* holder = w.createObject("Bar", cell);
        holder->anchors({0, 0}, {1, 0}).pivot({0, 0}).position(38, 4).size(-38, 8);
        stats.barsTopic[i] = bar(w, holder, "BarTopic_" + code, engine::FillMethod::Horizontal, palette::CYAN);
        stats.textsTopic[i] = share;
    }
}

}  // namespace

void buildStatsScene(World& w) {
    art::registerFeatureArt(w.resources());
    GameObject* root = parts::canvas(w, "CanvasStats");
    auto* stats = root->addComponent<CanvasStats>();
    // This local hides the bar() helper inside this function; the card builders still reach the
    // helper.
    GameObject* bar = parts::topBar(w, root).bar;
    engine::Text* title = parts::title(w, bar, "stats");
    title->gameObject().anchors({0, 1}, {1, 1}).pivot({0.5f, 1}).position(0, -24).size(-260, 84);
    engine::Text* language = art::label(w, root, "TextLanguage", "", type::SMALL, Color{1, 1, 1, 0.85f});
    language->gameObject().anchors({0, 1}, {1, 1}).pivot({0.5f, 0.5f}).position(0, -140).size(-240, 40);
    stats->textLanguage = language;
    // Arrows to the other languages played; the finger's place is larger
    // than the small disc.
    engine::Ref<CanvasStats> owner = stats;
    auto arrow = [&](const std::string& name, float x, bool next) {
        GameObject* o = art::image(w, root, name, Color::clear());
        o->anchors({0.5f, 1}, {0.5f, 1}).pivot({0.5f, 0.5f}).position(x, -140).size(84, 84);
        auto* b = o->addComponent<engine::Button>();
        ColorUtil::setColorToButton(palette::WHITE, b);
        GameObject* disc = art::image(w, o, "Disc", palette::PANEL_DARK, w.resources().sprite(art::SPRITE_CIRCLE));
        disc->size(52, 52);
        art::passThrough(*disc);
        GameObject* g = art::icon(w, disc, "Icon", next ? art::SPRITE_ICON_PLAY : art::SPRITE_ICON_BACK);
        g->stretch(14);
        art::passThrough(*g);
        // Runs long after arrow() has returned, so both captures are copies. The Ref is asked at
        // each press, and a press after the component is gone does nothing.
        b->addListener([owner, next] {
            if (CanvasStats* c = owner.get()) next ? c->showNext() : c->showPrevious();
        });
        // Returns the finger's target, the parent of disc and icon, so that switching it off hides
        // the whole arrow.
        return o;
    };
    stats->buttonPrevious = arrow("ButtonLanguagePrevious", -190, false);
    stats->buttonNext = arrow("ButtonLanguageNext", 190, true);
    buildOverview(w, root, *stats);
    buildDifficulty(w, root, *stats);
    buildTopics(w, root, *stats);
}

void buildStatsButton(World& w, GameObject* canvas) {
    art::registerFeatureArt(w.resources());
    GameObject* o = parts::roundButton(w, canvas, "ButtonStats", art::SPRITE_ICON_STATS, 84);
    // The right edge lies 44 in from the canvas's side and the button's middle 198 above the
    // bottom.
    o->anchors({1, 0}, {1, 0}).pivot({1, 0.5f}).position(-44, 198);
    if (auto* icon = o->find("Icon")) icon->getComponent<engine::Image>()->color = palette::GOLD;
    o->getComponent<engine::Button>()->addListener([] { openStats(); });
}

}  // namespace scenes
