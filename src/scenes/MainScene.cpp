#include "scenes/MainScene.h"

#include <string>

#include "ads/FullBanner.h"
#include "engine/World.h"
#include "flow/App.h"
#include "flow/BackButton.h"
#include "flow/CoinsHelper.h"
#include "flow/DailyCoinsManager.h"
#include "flow/SceneManagerVelmor.h"
#include "i18n/TextScript.h"
#include "quiz/GamePref.h"
#include "scenes/AdsParts.h"
#include "scenes/Art.h"
#include "scenes/GameArt.h"
#include "scenes/RemoteParts.h"
#include "scenes/SceneParts.h"
#include "scenes/ShellParts.h"
#include "scenes/SoundParts.h"
#include "scenes/StatsScene.h"
#include "services/PlayGames.h"
#include "ui/ColorUtil.h"

namespace scenes {

using engine::Color;
using engine::GameObject;
using engine::ImageType;
using engine::TextAnchor;
using engine::Vec2;
using engine::World;
namespace palette = art::palette;

namespace {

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
    mark(w, decor, 90, 760, 120, 0.08f);
    mark(w, decor, 640, 1130, 90, 0.10f);
    mark(w, decor, 610, 650, 150, 0.07f);
    mark(w, decor, 130, 380, 90, 0.07f);
    mark(w, decor, 610, 40, 110, 0.06f);
    mark(w, decor, 530, 1066, 60, 0.09f);  // clear of the top bar's buttons
}

void buildLogo(World& w, GameObject* canvas) {
    auto& res = w.resources();
    GameObject* logo = w.createObject("Logo", canvas);
    // A little smaller than the splash it was, to leave the lower half to the game modes.
    logo->anchors({0.5f, 0.5f}, {0.5f, 0.5f}).position(0, 236).size(680, 560);
    logo->rect().localScale = {0.84f, 0.84f, 1};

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
    localized(tagline->gameObject(), "app_subtitle");
}

GameObject* buildCoinBar(World& w, GameObject* canvas) {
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
    return coin;
}

// A game-mode card: the mode's picture, its name and what it asks of the player.
// Its texts start after the picture and end well before the arrow.
constexpr float TEXT_RIGHT = 160 + 86 + 14;
engine::Button* buildModeButton(World& w, GameObject* parent, const std::string& name, Color color, const char* theme,
                                const std::string& titleTag, const std::string& descriptionTag, float y) {
    auto& res = w.resources();
    GameObject* holder = w.createObject(name + "Holder", parent);
    holder->anchors({0.5f, 0}, {0.5f, 0}).pivot({0.5f, 0}).position(0, y).size(624, 156);
    art::softShadow(w, holder, "Shadow", 20, 10, 0.5f);
    GameObject* o = art::image(w, holder, name, color, res.sprite(art::SPRITE_BUTTON), ImageType::Sliced);
    o->stretch();
    auto* b = o->addComponent<engine::Button>();
    ColorUtil::setColorToButton(palette::WHITE, b);
    GameObject* picture = art::icon(w, o, "ImageTema", theme);
    picture->anchors({0, 0.5f}, {0, 0.5f}).pivot({0, 0.5f}).position(18, 4).size(124, 124);
    art::passThrough(*picture);
    engine::Text* title = art::label(w, o, "TextTitle", titleTag, art::type::TITLE - 4, palette::WHITE, TextAnchor::MiddleLeft);
    title->bold = true;
    title->shadow = true;
    title->minFontSize = 22;
    title->wrap = false;
    // The texts keep clear of the round arrow on the right.
    title->gameObject().anchors({0, 0.56f}, {1, 1}).pivot({0, 0}).position(160, -2).size(-TEXT_RIGHT, -14);
    localized(title->gameObject(), titleTag);
    engine::Text* desc = art::label(w, o, "TextDescription", descriptionTag, art::type::SMALL, Color{1, 1, 1, 0.92f},
                                    TextAnchor::TopLeft);
    desc->minFontSize = 16;
    desc->gameObject().anchors({0, 0}, {1, 0.56f}).pivot({0, 1}).position(160, -2).size(-TEXT_RIGHT, -18);
    localized(desc->gameObject(), descriptionTag);
    GameObject* go = art::image(w, o, "Go", Color{1, 1, 1, 0.25f}, res.sprite(art::SPRITE_CIRCLE));
    go->anchors({1, 0.5f}, {1, 0.5f}).pivot({1, 0.5f}).position(-22, 4).size(64, 64);
    art::passThrough(*go);
    GameObject* arrow = art::icon(w, go, "Icon", art::SPRITE_ICON_PLAY);
    arrow->stretch(18);
    arrow->rect().anchoredPosition = {2, 0};
    art::passThrough(*arrow);
    return b;
}

// A dark pill with a glyph and a caption (the game-services buttons).
engine::Button* buildPillButton(World& w, GameObject* parent, const std::string& name, const char* glyph,
                                const std::string& tag, float x, float width) {
    GameObject* o = art::roundedRect(w, parent, name, palette::PANEL_DARK, 42);
    o->anchors({0.5f, 0.5f}, {0.5f, 0.5f}).position(x, 0).size(width, 84);
    auto* b = o->addComponent<engine::Button>();
    ColorUtil::setColorToButton(palette::WHITE, b);
    GameObject* g = art::icon(w, o, "Icon", glyph, palette::GOLD);
    g->anchors({0, 0.5f}, {0, 0.5f}).pivot({0, 0.5f}).position(24, 0).size(44, 44);
    art::passThrough(*g);
    engine::Text* caption = art::label(w, o, "Text", tag, art::type::LABEL - 2, palette::WHITE);
    caption->bold = true;
    caption->wrap = false;
    caption->minFontSize = 16;
    caption->gameObject().stretch();
    caption->gameObject().rect().sizeDelta = {-100, -12};
    caption->gameObject().rect().anchoredPosition = {26, 0};
    localized(caption->gameObject(), tag);
    return b;
}

// Sign-in while signed out; the leaderboards and achievements once signed in.
void buildGameServices(World& w, GameObject* canvas) {
    GameObject* services = w.createObject("GameServices", canvas);
    services->anchors({0, 0}, {1, 0}).pivot({0.5f, 0}).position(0, 150).size(0, 96);
    GameObject* signIn = w.createObject("SignIn", services);
    signIn->stretch();
    // The row leaves its right end to the statistics button.
    buildPillButton(w, signIn, "ButtonSignIn", art::SPRITE_ICON_GAMEPAD, "sign_in", -44, 420);
    GameObject* panel = w.createObject("PanelSignIn", services);
    panel->stretch();
    buildPillButton(w, panel, "ButtonLeaderBoard", art::SPRITE_ICON_LEADERBOARD, "leaderboard", -184, 262);
    buildPillButton(w, panel, "ButtonArchievements", art::SPRITE_ICON_STAR, "achievements", 90, 262);
    auto* games = services->addComponent<PlayGames>();
    games->panelIsSignIn = panel;
    games->buttonSignIn = signIn->find("ButtonSignIn");
}

// Room kept for what joins the menu later: the menu drop-down and the
// language flag top left, the speech switch, the banner along the bottom and
// the remote-message and rate-us dialogs over everything.
void buildPlaceholders(World& w, GameObject* canvas) {
    GameObject* menu = w.createObject("MenuSlot", canvas);
    menu->anchors({0, 1}, {0, 1}).pivot({0, 1}).position(24, -20).size(92, 92);
    GameObject* flag = w.createObject("FlagSlot", canvas);
    flag->anchors({0, 1}, {0, 1}).pivot({0, 1}).position(128, -20).size(92, 92);
    GameObject* speech = w.createObject("SpeechSlot", canvas);
    speech->anchors({0, 1}, {0, 1}).pivot({0, 1}).position(232, -20).size(92, 92);
    GameObject* banner = w.createObject("BannerSlot", canvas);
    banner->anchors({0, 0}, {1, 0}).pivot({0.5f, 0}).position(0, 0).size(0, 110);
    GameObject* dialogs = w.createObject("DialogSlot", canvas);
    dialogs->stretch();
}

}  // namespace

void buildMainScene(World& w) {
    art::registerGameArt(w.resources());
    // The start-up component comes first: it stores the language of a fresh
    // installation before any caption of the menu is written.
    // NOTE: the log switch stays off in the shipped menu; with it on, the
    // game logs every draw and never shows its banner.
    auto* app = w.createObject("App")->addComponent<App>();
    app->isAdsFree = false;
    app->isDebugVelmor = false;
    // The interstitial lives on a root of its own, which survives the scene.
    w.createObject("FullBanner")->addComponent<FullBanner>();

    GameObject* canvas = w.createObject("CanvasMain");
    canvas->stretch();
    art::image(w, canvas, "ImageBackground", palette::WHITE, w.resources().sprite(art::SPRITE_MENU_BACKGROUND))
        ->stretch();
    buildDecor(w, canvas);
    buildLogo(w, canvas);
    GameObject* coin = buildCoinBar(w, canvas);
    buildRewardVideoButton(w, canvas);

    // The daily gift flies its coins onto the coin of the wallet.
    GameObject* meter = w.createObject("CoinsUpMeter", coin);
    meter->stretch();
    canvas->addComponent<DailyCoinsManager>()->coinsUpMeter = meter;

    auto* scenes = canvas->addComponent<SceneManagerVelmor>();
    engine::Ref<SceneManagerVelmor> manager = scenes;
    GameObject* modes = w.createObject("Modes", canvas);
    modes->stretch();
    buildModeButton(w, modes, "ButtonGame1", palette::PINK, art::SPRITE_TEMA_1, "continuous_game",
                    "continuous_game_desc", 452)
        ->addListener([manager] {
            if (SceneManagerVelmor* m = manager.get()) m->openScene(GamePref::TEMA_JOC_1);
        });
    buildModeButton(w, modes, "ButtonGame2", Color::rgb(0x2E9BE6), art::SPRITE_TEMA_2, "levels", "levels_desc", 272)
        ->addListener([manager] {
            if (SceneManagerVelmor* m = manager.get()) m->openScene(GamePref::TEMA_JOC_2);
        });

    buildGameServices(w, canvas);
    buildStatsButton(w, canvas);

    engine::Text* version = art::label(w, canvas, "TextVersion", "v" + w.app().version, 22, Color{1, 1, 1, 0.45f});
    version->gameObject().anchors({0, 0}, {1, 0}).pivot({0.5f, 0}).position(0, 112).size(0, 34);
    buildPlaceholders(w, canvas);
    shell::build(w, canvas);
    parts::soundSwitches(w, canvas);
    buildRemoteDialogs(w, canvas);
    // Toasts come in under the wallet, like the daily gift, clear of every button.
    parts::toastSlot(w, canvas, 1090, 120);
    addBanner(*canvas);

    // The back key leaves the game from the menu.
    canvas->addComponent<BackButton>()->isQuitOnBack = true;
}

}  // namespace scenes
