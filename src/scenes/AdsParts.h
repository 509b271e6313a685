#pragma once
// The adverts on the screens: the banner every screen carries along its
// bottom edge, and the main menu's "+10" button for a rewarded video.

#include "platform/AdsSdk.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace scenes {

// Every screen keeps this strip along its bottom edge free of controls: the
// banner lies there, above everything else.
inline constexpr float BANNER_ROOM = platform::AdsSdk::BANNER_HEIGHT;

// The banner component of a screen, on its root canvas.
void addBanner(engine::GameObject& root);

// "ButtonRewardVideo" in the menu's top bar, just left of the coin bar.
void buildRewardVideoButton(engine::World& w, engine::GameObject* canvas);

}  // namespace scenes
