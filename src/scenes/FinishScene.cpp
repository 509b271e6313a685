/*
 * Builds the end-of-game screen as a tree of objects under one canvas root and hands the
 * CanvasFinish component on that root the labels, pictures and marker objects it works with. The
 * root and its component are made first, because later steps hang objects below the one and store
 * pointers in the other. Taps travel back the same way: each button's listener calls a method of
 * that component. The extra features come last, since they look up parts of the finished tree by
 * name.
 */
#include "scenes/FinishScene.h"

#include <string>

#include "engine/World.h"
#include "flow/CanvasFinish.h"
#include "i18n/TextScript.h"
#include "scenes/CoinTemplates.h"
#include "scenes/AdsParts.h"
#include "scenes/GameFeatureParts.h"
#include "scenes/SceneParts.h"
#include "ui/ColorUtil.h"

namespace scenes {

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::World;
namespace palette = art::palette;
namespace type = art::type;

namespace {

// A round button with a glyph and a caption under it.
engine::Button* roundAction(World& w, GameObject* parent, const std::string& name, const char* glyph, Color color,
                            const std::string& tag, float x) {
    // The slot hangs on the parent's bottom centre, so `x` counts from the middle of the row.
    // Slots are 190 wide and the callers place them 200 apart, which leaves 10 units between
    // neighbours.
    GameObject* slot = w.createObject(name + "Slot", parent);
    slot->anchors({0.5f, 0}, {0.5f, 0}).pivot({0.5f, 0}).position(x, 0).size(190, 170);
    // The disc takes the top 112 of the slot's 170 units and the caption the bottom 46, so 12
    // units stay free between them.
    GameObject* o = art::image(w, slot, name, color, w.resources().sprite(art::SPRITE_CIRCLE));
    o->anchors({0.5f, 1}, {0.5f, 1}).pivot({0.5f, 1}).position(0, 0).size(112, 112);
    auto* b = o->addComponent<engine::Button>();
    ColorUtil::setColorToButton(palette::WHITE, b);
    GameObject* g = art::icon(w, o, "Icon", glyph);
    // An inset of 30 on each side leaves the glyph 52 of the disc's 112 units.
    g->stretch(30);
    art::passThrough(*g);
    engine::Text* caption = art::label(w, slot, "TextCaption", tag, type::SMALL, Color{1, 1, 1, 0.9f});
    caption->bold = true;
    caption->wrap = false;
    caption->gameObject().anchors({0, 0}, {1, 0}).pivot({0.5f, 0}).position(0, 0).size(0, 46);
    localized(caption->gameObject(), tag);
    return b;
}

}  // namespace

void buildFinishScene(World& w) {
    registerCoinTemplates(w);
    auto& res = w.resources();
    GameObject* root = parts::canvas(w, "CanvasFinish");
    auto* finish = root->addComponent<CanvasFinish>();

    // --- top bar: back to the menu, and the wallet the coins fly into ---------------
    GameObject* bar = parts::topBar(w, root).bar;
    parts::CoinBar wallet = parts::coinBar(w, bar, "TextWalletCoins");
    // An empty object that draws nothing: stretched over the wallet's coin, it marks the place
    // where coins land and moves along if the bar's layout changes.
    GameObject* meter = w.createObject("CoinsUpMeter", wallet.coin);
    meter->stretch();
    finish->coinsUpMeter = meter;

    // --- the result ---------------------------------------------------------------------
    GameObject* result = w.createObject("Result", root);
    result->anchors({0, 1}, {1, 1}).pivot({0.5f, 1}).position(0, -120).size(-60, 400);
    // Made before the theme picture so that it is drawn behind it. Both share a centre: the
    // picture hangs from -10 and is 200 high, so its middle lies at -110, the halo's own position.
    GameObject* halo = art::image(w, result, "Halo", Color{1, 0.85f, 0.45f, 0.35f}, res.sprite(art::SPRITE_GLOW));
    halo->anchors({0.5f, 1}, {0.5f, 1}).pivot({0.5f, 0.5f}).position(0, -110).size(380, 380);
    art::passThrough(*halo);
    GameObject* theme = art::icon(w, result, "ImageTema", art::SPRITE_TEMA_1);
    theme->anchors({0.5f, 1}, {0.5f, 1}).pivot({0.5f, 1}).position(0, -10).size(200, 200);
    art::passThrough(*theme);
    finish->imageTema = theme->getComponent<engine::Image>();
    finish->sprite1 = res.sprite(art::SPRITE_TEMA_1);
    finish->sprite2 = res.sprite(art::SPRITE_TEMA_2);

    // The strip is filled from the top: the picture ends at 210, the headline box runs from 226 to
    // 346 and the info line ends at 396, just inside the strip's 400. Change one height and the
    // others must move too.
    engine::Text* headline = art::label(w, result, "TextCompleto", "", 52, palette::WHITE);
    headline->bold = true;
    headline->shadow = true;
    headline->minFontSize = 24;
    headline->gameObject().anchors({0, 1}, {1, 1}).pivot({0.5f, 1}).position(0, -226).size(0, 120);
    finish->textCompleto = headline;
    engine::Text* info = art::label(w, result, "TextInfo", "", type::LABEL + 2, Color{1, 1, 1, 0.88f});
    info->minFontSize = 18;
    info->gameObject().anchors({0, 1}, {1, 1}).pivot({0.5f, 1}).position(0, -344).size(0, 52);
    finish->textInfo = info;

    // --- the score card ---------------------------------------------------------------------
    parts::Card scoreCard = parts::card(w, root, "ScoreCard");
    // The lower half is stacked from the screen's bottom: ButtonNext covers 296 to 414, the award
    // 430 to 522 and this card 542 to 732.
    scoreCard.holder->anchors({0.5f, 0}, {0.5f, 0}).pivot({0.5f, 0}).position(0, 542).size(600, 190);
    GameObject* stripe = art::roundedRect(w, scoreCard.card, "Band", palette::GOLD, 6);
    stripe->anchors({0.5f, 1}, {0.5f, 1}).pivot({0.5f, 1}).position(0, -16).size(120, 10);
    engine::Text* actual = art::label(w, scoreCard.card, "TextActual", "", 42, palette::INK);
    actual->bold = true;
    actual->minFontSize = 20;
    // The current score takes the upper half of the card and the best score the lower half, both
    // less a margin, so they meet near the middle whatever the card's height.
    actual->gameObject().anchors({0, 0.5f}, {1, 1}).pivot({0.5f, 0}).position(0, -6).size(-60, -34);
    finish->textActual = actual;
    engine::Text* best = art::label(w, scoreCard.card, "TextBest", "", 32, palette::INK_SOFT);
    best->bold = true;
    best->minFontSize = 18;
    best->gameObject().anchors({0, 0}, {1, 0.5f}).pivot({0.5f, 0}).position(0, 24).size(-60, -28);
    finish->textBest = best;

    // --- the award: "+10" and the coin the coins fly from -------------------------------------
    GameObject* award = art::roundedRect(w, root, "PaquetCoin", palette::PANEL_DARK, 48);
    award->anchors({0.5f, 0}, {0.5f, 0}).pivot({0.5f, 0}).position(0, 430).size(280, 92);
    art::passThrough(*award);
    GameObject* coin = art::image(w, award, "ImageCoinAward", palette::WHITE, res.sprite(art::SPRITE_COIN));
    coin->anchors({0, 0.5f}, {0, 0.5f}).pivot({0, 0.5f}).position(18, 0).size(76, 76);
    art::passThrough(*coin);
    GameObject* spawn = w.createObject("CoinsNewCoins", coin);
    spawn->stretch();
    engine::Text* coinsLabel =
        art::label(w, award, "TextCoins", "+" + std::to_string(finish->coinsToUp), 48, palette::GOLD);
    coinsLabel->bold = true;
    coinsLabel->shadow = true;
    coinsLabel->gameObject().stretch();
    // Set after stretch(), which lays out the rectangle itself. Of the award's 280 units the label
    // keeps 160, moved 50 to the right: it runs from 110 to 270 and clears the coin, which ends at
    // 94.
    coinsLabel->gameObject().rect().sizeDelta = {-120, 0};
    coinsLabel->gameObject().rect().anchoredPosition = {50, 0};
    finish->paquetCoin = award;
    finish->coinsNewCoins = spawn;
    // One label shows the award and counts it down as the coins fly.
    finish->textCoins = coinsLabel;
    finish->textCoinDown = coinsLabel;
    finish->coinEffectPref = flyingCoinPrefab();

    // --- what next ----------------------------------------------------------------------------
    Ref<CanvasFinish> f = finish;
    parts::CaptionButton next = parts::captionButton(w, root, "ButtonNext", palette::GREEN, "play_again",
                                                     palette::WHITE, art::SPRITE_ICON_PLAY);
    next.object->anchors({0.5f, 0}, {0.5f, 0}).pivot({0.5f, 0}).position(0, 296).size(520, 118);
    next.caption->shadow = true;
    // The listeners hold a Ref instead of a plain pointer and test it on each tap, so a tap that
    // comes after the component is gone does nothing.
    next.button->addListener([f] {
        if (CanvasFinish* c = f.get()) c->buttonClickSiguiente();
    });

    // The row's top edge lies at BANNER_ROOM + 180 and ButtonNext starts at 296, so the two stay
    // apart only while BANNER_ROOM is below 116.
    GameObject* actions = w.createObject("Actions", root);
    // The actions stand just above the banner's strip.
    actions->anchors({0, 0}, {1, 0}).pivot({0.5f, 0}).position(0, BANNER_ROOM + 10).size(0, 170);
    roundAction(w, actions, "ButtonLeaderBoard", art::SPRITE_ICON_LEADERBOARD, palette::CYAN, "leaderboard", -200)
        ->addListener([f] {
            if (CanvasFinish* c = f.get()) c->openLeaderBoard();
        });
    roundAction(w, actions, "ButtonArchievements", art::SPRITE_ICON_STAR, palette::ORANGE, "achievements", 0)
        ->addListener([f] {
            if (CanvasFinish* c = f.get()) c->openAchivements();
        });
    roundAction(w, actions, "ButtonShare", art::SPRITE_ICON_SHARE, palette::PINK, "share", 200)->addListener([f] {
        if (CanvasFinish* c = f.get()) c->sharePoints();
    });

    // Toasts lie over the picture of the game mode.
    parts::toastSlot(w, root, 1050, 110);
    addBanner(*root);
    buildFinishFeatures(w, root);
}

}  // namespace scenes
