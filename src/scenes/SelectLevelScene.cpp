/*
 * Builds the level selection screen: a scrolling grid of numbered tiles under a header and a coin
 * bar. The builder creates the containers and gives CanvasSelectGame the template for its buttons.
 * LevelGridLook then goes over the finished buttons, marks them by the player's progress and fills
 * up the last row with locked tiles. Both components sit on the root and share the grid through
 * the fields set at the end of the builder. The names inside the tile template double as lookup
 * paths when the tiles are marked.
 */
#include "scenes/SelectLevelScene.h"

#include <cmath>
#include <string>

#include "engine/World.h"
#include "flow/CanvasSelectGame.h"
#include "quiz/GamePref.h"
#include "scenes/AdsParts.h"
#include "scenes/SceneParts.h"
#include "ui/ColorUtil.h"

namespace scenes {

using engine::Color;
using engine::GameObject;
using engine::World;
namespace palette = art::palette;
namespace type = art::type;

namespace {

constexpr float CELL = 150;
constexpr float SPACING = 18;
constexpr int COLUMNS = 4;
constexpr float VIEWPORT_SIDE = 20;
// The grid container is as tall as the scroll formula expects (its top is
// the content's top, so the scroll lands on the first row).
constexpr float GRID_HEIGHT = 920;

const Color PINK_DARK = Color::rgb(0xC93A6E);

// A tile: the root picture is the lip, the face sits on it.
void buildTile(GameObject& root, Color lip, Color face) {
    World& w = root.world();
    root.size(CELL, CELL);
    auto* img = root.addComponent<engine::Image>();
    img->color = lip;
    img->cornerRadius = 34;
    GameObject* f = art::roundedRect(w, &root, "Face", face, 34);
    f->stretch();
    // The face is 10 units shorter than the tile and moved up by 5, so their tops meet and a
    // 10-unit strip of the lip shows below.
    f->rect().sizeDelta = {0, -10};
    f->rect().anchoredPosition = {0, 5};
    GameObject* shine = art::roundedRect(w, f, "Shine", Color{1, 1, 1, 0.22f}, 26);
    shine->anchors({0, 0.5f}, {1, 1}).pivot({0.5f, 1}).position(0, -8).size(-16, -8);
    art::passThrough(*shine);
}

}  // namespace

// The function inside the prefab builds one tile on the root it is given. LevelGridLook looks for
// "Face", "Face/TextLevel" and "Face/ImageStar", so renaming one of them means changing the lookup
// as well.
engine::Prefab levelButtonPrefab() {
    return {LEVEL_BUTTON_TEMPLATE, [](GameObject& root) {
                World& w = root.world();
                art::registerGameArt(w.resources());
                buildTile(root, palette::GOLD_DARK, palette::GOLD);
                auto* button = root.addComponent<engine::Button>();
                ColorUtil::setColorToButton(palette::WHITE, button);
                // The number: the first text of the tile, which the grid fills in.
                engine::Text* number = art::label(w, root.find("Face"), "TextLevel", "1", 58, palette::INK);
                number->bold = true;
                number->bestFit = true;
                number->gameObject().stretch(10);
                // Shown on the levels already won.
                GameObject* star = art::icon(w, root.find("Face"), "ImageStar", art::SPRITE_ICON_STAR,
                                             Color{0.16f, 0.09f, 0.31f, 0.55f});
                star->anchors({0.5f, 0}, {0.5f, 0}).pivot({0.5f, 0}).position(0, 12).size(30, 30);
                art::passThrough(*star);
                // Off by default; LevelGridLook turns it on for levels below the newest one.
                star->setActive(false);
                root.addComponent<ButtonLevel>()->b = button;
            }};
}

// A locked tile has the same size as a level button, so it fits the same grid cell, but it has no
// Button and takes no touches.
engine::Prefab lockedLevelPrefab() {
    return {LOCKED_LEVEL_TEMPLATE, [](GameObject& root) {
                World& w = root.world();
                art::registerGameArt(w.resources());
                root.size(CELL, CELL);
                auto* img = root.addComponent<engine::Image>();
                img->sprite = w.resources().sprite(art::SPRITE_LOCK);
                img->color = ColorUtil::hexToColor("3b3b3b");
                img->raycastTarget = false;
            }};
}

// Runs at start-up and again whenever the scene is built, so it has to bear being repeated with
// the same names.
void registerLevelTemplates(World& world) {
    world.resources().addPrefab(levelButtonPrefab());
    world.resources().addPrefab(lockedLevelPrefab());
}

// Relies on the grid having made its buttons already, since it only changes the ones it finds.
// Without a grid it does nothing.
void LevelGridLook::onEnable() {
    CanvasSelectGame* g = grid.get();
    if (!g) return;
    int newest = GamePref::getMaxLevel();
    for (size_t i = 0; i < g->buttons.size(); ++i) {
        GameObject* b = g->buttons[i].get();
        if (!b) continue;
        // The list starts at 0 and the levels at 1.
        int level = int(i) + 1;
        GameObject* face = b->find("Face");
        // With 5 as the newest level, tiles 1 to 4 get a star and their number moves up 10 units
        // to make room for it. Tile 5 turns pink, and later tiles keep the template's look.
        if (level < newest) {
            if (GameObject* star = b->find("Face/ImageStar")) star->setActive(true);
            if (GameObject* number = b->find("Face/TextLevel")) number->rect().anchoredPosition = {0, 10};
        } else if (level == newest && face) {
            // The level to play next stands out.
            if (auto* img = b->getComponent<engine::Image>()) img->color = PINK_DARK;
            face->getComponent<engine::Image>()->color = palette::PINK;
            if (GameObject* number = b->find("Face/TextLevel")) number->getComponent<engine::Text>()->color = palette::WHITE;
        }
    }
    GameObject* container = g->gridLayout.get();
    if (!container || !lockedTemplate) return;
    // At least one column, because the count is a divisor below.
    int columns = std::max(1, int(g->colums));
    int count = int(g->buttons.size());
    // Ten buttons in four columns leave two places in the last row, so two locked tiles are added.
    // Twelve buttons leave no rest, which gives 4 - 0 = 4, a whole extra row.
    int locked = columns - count % columns;
    // A full last row: the next row shows what is to come, and the content
    // grows by that row so that it can still be scrolled into view.
    if (locked == columns)
        if (GameObject* content = g->contentScroll.get()) content->rect().sizeDelta.y += g->hightCellSize;
    World& w = World::current();
    for (int i = 0; i < locked; ++i) {
        GameObject* tile = w.instantiate(lockedTemplate, container);
        // The numbering carries on from the real levels: after ten buttons the first locked tile
        // ends in 11.
        if (tile) tile->setName(std::string(LOCKED_LEVEL_TEMPLATE) + std::to_string(count + i + 1));
    }
}

void buildSelectLevelScene(World& w) {
    registerLevelTemplates(w);
    GameObject* root = parts::canvas(w, "CanvasSelectGame");
    auto* select = root->addComponent<CanvasSelectGame>();
    auto* look = root->addComponent<LevelGridLook>();
    // The coin bar goes inside the top bar, opposite the back button.
    parts::coinBar(w, parts::topBar(w, root).bar, "TextCoins");

    GameObject* header = w.createObject("Header", root);
    header->anchors({0, 1}, {1, 1}).pivot({0.5f, 1}).position(0, -140).size(-48, 96);
    GameObject* theme = art::icon(w, header, "ImageTema", art::SPRITE_TEMA_2);
    theme->anchors({0, 0.5f}, {0, 0.5f}).pivot({0, 0.5f}).position(8, 0).size(92, 92);
    art::passThrough(*theme);
    engine::Text* title = parts::title(w, header, "select_level");
    title->alignment = engine::TextAnchor::MiddleLeft;
    title->gameObject().stretch();
    // The title starts 124 units in and still reaches the header's right edge. The picture ends at
    // 100, so 24 units stay free between them.
    title->gameObject().rect().sizeDelta = {-124, 0};
    title->gameObject().rect().anchoredPosition = {62, 0};

    GameObject* view = w.createObject("ScrollView", root);
    view->stretch();
    // The view ends above the banner's strip, so no tile ever lies under it.
    constexpr float bottom = BANNER_ROOM + 20;
    // The margins are 260 at the top and `bottom` below. As they differ, the view is shortened by
    // their sum and its centre moved by half their difference. The header ends at 140 + 96 = 236,
    // just above the view.
    view->rect().sizeDelta = {-2 * VIEWPORT_SIDE, -(260 + bottom)};
    view->rect().anchoredPosition = {0, (bottom - 260) / 2.0f};
    auto* scroll = view->addComponent<engine::ScrollRect>();
    // An invisible picture lets a finger anywhere in the view drag it.
    auto* catcher = view->addComponent<engine::Image>();
    catcher->color = Color::clear();

    GameObject* content = w.createObject("Content", view);
    content->anchors({0, 1}, {1, 1}).pivot({0.5f, 1}).position(0, 0).size(0, GRID_HEIGHT);
    scroll->content = content;
    GameObject* gridObject = w.createObject("GridLevels", content);
    // The pivot is at the grid's bottom, so placing it GRID_HEIGHT below the content's top makes
    // the two tops meet. The anchor is at the top, so the grid stays put when LevelGridLook makes
    // the content taller.
    gridObject->anchors({0, 1}, {1, 1}).pivot({0.5f, 0}).position(0, -GRID_HEIGHT).size(0, GRID_HEIGHT);
    auto* grid = gridObject->addComponent<engine::GridLayoutGroup>();
    grid->cellSize = {CELL, CELL};
    grid->spacing = {SPACING, SPACING};
    grid->constraintCount = COLUMNS;
    float gridWidth = COLUMNS * CELL + (COLUMNS - 1) * SPACING;
    // Centres the columns: four cells and three gaps take 654 units, and half of what is left in
    // the view goes on the left, rounded down to whole units.
    grid->paddingLeft = std::floor((engine::CANVAS_WIDTH - 2 * VIEWPORT_SIDE - gridWidth) / 2);
    grid->paddingTop = 12;

    select->contentScroll = content;
    select->gridLayout = gridObject;
    select->levelButtonTemplate = levelButtonPrefab();
    select->BlockLevel = w.resources().sprite(art::SPRITE_LOCK);
    // The look reads buttons, container and content through this link, and without it or the
    // locked template it cannot finish the grid.
    look->grid = select;
    look->lockedTemplate = lockedLevelPrefab();
    addBanner(*root);
}

}  // namespace scenes
