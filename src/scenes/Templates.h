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
// pill "Toast", its white text control "TextToast") and returns the pill, to
// which a variant may add its own children. The pill lies on the open
// screen's TOAST_SLOT, the place where it hides nothing the player may need
// at that moment; a screen without one gets it in the lower middle.
engine::GameObject* buildToastShape(engine::GameObject& root);
inline constexpr const char* TOAST_SLOT = "ToastSlot";
inline constexpr int TOAST_SORT_ORDER = 10000;
