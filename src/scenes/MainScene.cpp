#include "scenes/MainScene.h"

#include <string>

#include "engine/World.h"
#include "flow/CoinsHelper.h"
#include "scenes/Art.h"

namespace scenes {

using engine::Color;
using engine::GameObject;
using engine::ImageType;
using engine::TextAnchor;
using engine::Vec2;
using engine::World;
namespace palette = art::palette;

namespace {

// A soft coloured light behind everything, for depth.
void glow(World& w, GameObject* parent, const char* name, Color color, float x, float y, float size) {
    GameObject* o = art::image(w, parent, name, color, w.resources().sprite(art::SPRITE_GLOW));
    o->anchors({0, 0}, {0, 0}).position(x, y).size(size, size);
}

// A faint question mark drifting in the background.
void mark(World& w, GameObject* parent, float x, float y, int size, float alpha) {
    engine::Text* t = art::label(w, parent, "Mark", "?", size, Color{1, 1, 1, alpha});
    t->bold = true;
    t->bestFit = false;
    t->gameObject().anchors({0, 0}, {0, 0}).position(x, y).size(float(size), float(size) * 1.3f);
}

void buildDecor(World& w, GameObject* canvas) {
    GameObject* decor = w.createObject("Decor", canvas);
    decor->stretch();
    glow(w, decor, "GlowPink", Color{palette::PINK.r, palette::PINK.g, palette::PINK.b, 0.45f}, 110, 1120, 720);
    glow(w, decor, "GlowCyan", Color{palette::CYAN.r, palette::CYAN.g, palette::CYAN.b, 0.35f}, 650, 260, 820);
    glow(w, decor, "GlowGold", Color{palette::GOLD.r, palette::GOLD.g, palette::GOLD.b, 0.22f}, 640, 980, 420);
    mark(w, decor, 90, 760, 120, 0.08f);
    mark(w, decor, 640, 1130, 90, 0.10f);
    mark(w, decor, 610, 650, 150, 0.07f);
    mark(w, decor, 130, 380, 90, 0.07f);
    mark(w, decor, 560, 170, 110, 0.06f);
    mark(w, decor, 330, 1180, 60, 0.09f);
}

void buildLogo(World& w, GameObject* canvas) {
    auto& res = w.resources();
    GameObject* logo = w.createObject("Logo", canvas);
    logo->anchors({0.5f, 0.5f}, {0.5f, 0.5f}).position(0, 230).size(680, 560);

    // A round badge with a big question mark.
    GameObject* badge = w.createObject("Badge", logo);
    badge->anchors({0.5f, 1}, {0.5f, 1}).pivot({0.5f, 1}).position(0, 0).size(230, 230);
    art::image(w, badge, "Shadow", Color{0.02f, 0, 0.08f, 0.55f}, res.sprite(art::SPRITE_GLOW))
        ->stretch(-40)
        .position(0, -14);
    art::image(w, badge, "Ring", palette::PINK, res.sprite(art::SPRITE_CIRCLE))->stretch();
    art::image(w, badge, "Face", palette::WHITE, res.sprite(art::SPRITE_CIRCLE))->stretch(16);
    engine::Text* q = art::label(w, badge, "TextMark", "?", 170, palette::INK);
    q->bold = true;
    q->bestFit = false;
    q->gameObject().stretch().position(0, 6);

    engine::Text* title = art::label(w, logo, "TextTitle", "TRIVIA", 150, palette::WHITE);
    title->bold = true;
    title->shadow = true;
    title->gameObject().anchors({0, 1}, {1, 1}).pivot({0.5f, 1}).position(0, -236).size(0, 180);

    // A gold ribbon under the title.
    GameObject* ribbon = art::image(w, logo, "Ribbon", palette::GOLD);
    ribbon->getComponent<engine::Image>()->cornerRadius = 32;
    ribbon->anchors({0.5f, 1}, {0.5f, 1}).pivot({0.5f, 1}).position(0, -418).size(320, 64);
    engine::Text* sub = art::label(w, ribbon, "TextSubtitle", "QUIZ", 40, palette::INK);
    sub->bold = true;
    sub->gameObject().stretch();

    engine::Text* tagline = art::label(w, logo, "TextTagline", "How much do you know?", 36, Color{1, 1, 1, 0.88f});
    tagline->gameObject().anchors({0, 0}, {1, 0}).pivot({0.5f, 0}).position(0, 0).size(0, 56);
}

void buildCoinBar(World& w, GameObject* canvas) {
    auto& res = w.resources();
    GameObject* bar = w.createObject("CoinBar", canvas);
    bar->anchors({1, 1}, {1, 1}).pivot({1, 1}).position(-24, -28).size(200, 76);
    art::image(w, bar, "Shadow", Color{1, 1, 1, 0.7f}, res.sprite(art::SPRITE_SHADOW), ImageType::Sliced)
        ->stretch(-22)
        .position(0, -6);
    GameObject* pill = art::image(w, bar, "Panel", palette::PANEL_DARK);
    pill->getComponent<engine::Image>()->cornerRadius = 38;
    pill->stretch();

    GameObject* coin = art::image(w, bar, "ImageCoin", palette::WHITE, res.sprite(art::SPRITE_COIN));
    coin->anchors({0, 0.5f}, {0, 0.5f}).position(44, 0).size(62, 62);

    engine::Text* text =
        art::label(w, bar, "TextCoins", CoinsHelper::getCoinsString(), 40, palette::WHITE, TextAnchor::MiddleLeft);
    text->bold = true;
    text->shadow = true;
    text->minFontSize = 20;
    text->gameObject().anchors({0, 0}, {1, 1}).size(-108, -8).position(34, 0);
    // The wallet shows every change of the balance on this label.
    bar->addComponent<CoinsHelper>()->TextCoins = text;
}

}  // namespace

void buildMainScene(World& w) {
    art::registerArt(w.resources());
    GameObject* canvas = w.createObject("CanvasMain");
    canvas->stretch();
    art::image(w, canvas, "ImageBackground", palette::WHITE, w.resources().sprite(art::SPRITE_BACKGROUND))->stretch();
    buildDecor(w, canvas);
    buildLogo(w, canvas);
    buildCoinBar(w, canvas);

    engine::Text* version = art::label(w, canvas, "TextVersion", "v" + w.app().version, 24, Color{1, 1, 1, 0.5f});
    version->gameObject().anchors({0, 0}, {1, 0}).pivot({0.5f, 0}).position(0, 20).size(0, 40);
}

}  // namespace scenes
