#pragma once
// "GameSelectLevel", the level grid of the levels mode.
//
// Objects (root "CanvasSelectGame": CanvasSelectGame, LevelGridLook, BackButton):
//   TopBar: ButtonBack, TextTitle, CoinBar (TextCoins)
//   ScrollView (ScrollRect) > Content > GridLevels (GridLayoutGroup, 4 columns):
//     "ButtonLevel1" .. "ButtonLevelN" from the "ButtonLevel" template, then the
//     next levels still locked ("LockedLevelN+1", ...) to the end of the row.
//
// The "ButtonLevel" template: an image (the picture control the grid puts the
// lock on and takes it off again), Button, ButtonLevel, a raised face and the
// level number "TextLevel".

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Resources.h"

class CanvasSelectGame;

namespace engine {
class World;
}

namespace scenes {

inline constexpr const char* SELECT_LEVEL_SCENE = "GameSelectLevel";
inline constexpr const char* LEVEL_BUTTON_TEMPLATE = "ButtonLevel";
inline constexpr const char* LOCKED_LEVEL_TEMPLATE = "LockedLevel";

// The level button template (registered with the resources by registerLevelTemplates).
engine::Prefab levelButtonPrefab();
engine::Prefab lockedLevelPrefab();
void registerLevelTemplates(engine::World& world);

void buildSelectLevelScene(engine::World& world);

// How the grid reads at a glance, once the grid has built its buttons: the
// levels already won carry a star, the newest level is highlighted, and the
// rest of the row shows the levels still to come with their lock.
class LevelGridLook : public engine::Component {
public:
    engine::Ref<CanvasSelectGame> grid;
    engine::Prefab lockedTemplate;
    // Locked tiles fill the last row; a full last row gets one more row of them.
    void onEnable() override;
};

}  // namespace scenes
