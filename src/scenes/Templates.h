#pragma once
// Templates shared by every scene: the toast, and the texts of the outside
// services' own screens. Scenes (or the app, once) call registerSharedTemplates.
//
// The daily-coins toast "CanvasToastDailyCoins" carries a CoinsEffect, so it
// is registered beside that component (registerDailyCoinsToast, in the
// daily-gift code); it reuses buildToastShape so both toasts look alike.

namespace engine {
class GameObject;
class World;
}  // namespace engine

// Registers "CanvasToast" and hands the translation table to the overlays.
void registerSharedTemplates(engine::World& world);
void registerToastTemplates(engine::World& world);
// The outside services' overlays read their texts through Idioma.
void installOverlayTexts();

// Builds the toast look into `root` (tag "Toast" on the root, a dark rounded
// pill "Toast" near the bottom, its white text control "TextToast") and
// returns the pill, to which a variant may add its own children.
engine::GameObject* buildToastShape(engine::GameObject& root);
inline constexpr int TOAST_SORT_ORDER = 10000;
