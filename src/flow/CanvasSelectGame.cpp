/*
 * Builds the level picker and starts the chosen level. onEnable() sizes the scroll content and
 * makes one button for each level up to the highest reached; start() runs after it and uses that
 * button list to set the scroll position. Each ButtonLevel hooks its own click, which stores the
 * choice in GamePref and then opens the game scene.
 */
#include "flow/CanvasSelectGame.h"

#include <cmath>
#include <cstdlib>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "flow/SceneManagerVelmor.h"
#include "quiz/GamePref.h"
#include "quiz/Logs.h"
#include "ui/ColorUtil.h"

void CanvasSelectGame::onEnable() {
    engine::GameObject* grid = gridLayout.get();
    engine::GameObject* content = contentScroll.get();
    if (!grid || !content) return;
    if (auto* layout = grid->getComponent<engine::GridLayoutGroup>()) {
        // The height of one row, gap included; without a layout group both fields keep their
        // earlier values.
        hightCellSize = layout->cellSize.y + layout->spacing.y;
        colums = float(layout->constraintCount);
    }
    int maxLevel = GamePref::getMaxLevel();
    Logs::info("count " + std::to_string(maxLevel));
    // A partly filled row needs its full height: 10 levels in 3 columns give ceil(3.33) = 4 rows.
    // Zero columns give no rows rather than a division by zero.
    float rows = colums > 0 ? std::ceil(float(maxLevel) / colums) : 0;
    content->rect().sizeDelta = {0, hightCellSize * rows + margeADS};

    // NOTE: the grid is built on every enable; the buttons of an earlier
    // enable go first, or each return to the screen would add a second set.
    for (auto& old : buttons)
        if (auto* o = old.get()) o->destroy();
    buttons.clear();

    engine::World& world = engine::World::current();
    for (int level = 1; level <= maxLevel && levelButtonTemplate; ++level) {
        engine::GameObject* button = world.instantiate(levelButtonTemplate, grid);
        if (!button) break;
        button->setName("ButtonLevel" + std::to_string(level));
        if (auto* picture = button->getComponentInChildren<engine::Image>(true)) picture->sprite = BlockLevel;
        // The button may already have run awake() inside instantiate(). That does no harm, because
        // its listener reads `level` at the click, not when it is added.
        if (auto* bl = button->getComponent<ButtonLevel>()) bl->level = level;
        if (auto* label = button->getComponentInChildren<engine::Text>(true)) label->setText(std::to_string(level));
        buttons.push_back(button);
    }

    int m = GamePref::getMaxLevel();
    // `i` is the level number, counted from 1, so level 1 sits at index 0.
    for (size_t i = 1; i <= buttons.size(); ++i) {
        engine::GameObject* button = buttons[i - 1].get();
        if (!button) continue;
        auto* b = button->getComponentInChildren<engine::Button>(true);
        auto* picture = button->getComponentInChildren<engine::Image>(true);
        bool unlocked = int(i) <= m;
        if (b) b->setInteractable(unlocked);
        if (!picture) continue;
        if (unlocked)
            picture->sprite = nullptr;
        else
            picture->color = ColorUtil::hexToColor("3b3b3b");
    }
}

void CanvasSelectGame::start() {
    engine::GameObject* content = contentScroll.get();
    if (!content || buttons.empty()) return;
    int m = GamePref::getMaxLevel();
    // Clamped at both ends: m = 0 gives index 0 instead of wrapping below zero, and m = 7 with 5
    // buttons gives index 4.
    size_t index = std::min<size_t>(size_t(std::max(m, 1)), buttons.size()) - 1;
    engine::GameObject* last = buttons[index].get();
    if (!last || !last->parent()) return;
    float y = last->parent()->rect().anchoredPosition.y;
    Logs::info("correct Y: " + std::to_string(y));
    content->rect().anchoredPosition = {0, std::abs(y) - 920};
}

void ButtonLevel::awake() {
    if (!b) b = gameObject().getComponent<engine::Button>();
    // Added in awake(), which runs once, so switching the button off and on does not make one
    // click count twice.
    if (auto* button = b.get()) button->addListener([this] { onClick(); });
}

void ButtonLevel::onClick() {
    // Everything is stored before the scene is opened; the mode and points are read back from
    // GamePref by CanvasFinish when the game ends.
    GamePref::saveNivellActualNivell(level);
    GamePref::saveGameMode(GamePref::TEMA_JOC_2);
    GamePref::savePoints(0);
    GamePref::saveNivell(1);
    SceneManagerVelmor::openSceneStatic(SceneManagerVelmor::GameSceneGame1);
}
