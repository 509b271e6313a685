#pragma once
// The game's pictures, drawn in code at start-up (no image files to ship or
// lose), the palette they share, and small helpers that scene code uses to
// place pictures and labels.
//
// Sprites are white or neutral where scene code tints them: a rounded button
// picture becomes a green or an orange button through its Image colour.

#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Resources.h"
#include "engine/Ui.h"

namespace engine {
class World;
}

namespace art {

// --- sprite names ----------------------------------------------------------
inline constexpr const char* SPRITE_BACKGROUND = "bg_gradient";     // vertical gradient, stretched
inline constexpr const char* SPRITE_MENU_BACKGROUND = "bg_menu";    // the gradient with soft coloured lights
inline constexpr const char* SPRITE_COIN = "coin";                  // gold coin with a star
inline constexpr const char* SPRITE_BUTTON = "button_rounded";      // white rounded button, sliced
inline constexpr const char* SPRITE_SHADOW = "shadow_soft";         // soft drop shadow, sliced
inline constexpr const char* SPRITE_GLOW = "glow";                  // round soft light
inline constexpr const char* SPRITE_CIRCLE = "circle";              // white disc, antialiased

// --- palette ----------------------------------------------------------------
namespace palette {
inline constexpr engine::Color BACKGROUND_TOP = engine::Color::rgb(0x3B1F7A);
inline constexpr engine::Color BACKGROUND_MIDDLE = engine::Color::rgb(0x4B3AA8);
inline constexpr engine::Color BACKGROUND_BOTTOM = engine::Color::rgb(0x1F7FC4);
inline constexpr engine::Color GOLD = engine::Color::rgb(0xFFC83D);
inline constexpr engine::Color GOLD_DARK = engine::Color::rgb(0xD98A10);
inline constexpr engine::Color GREEN = engine::Color::rgb(0x2ECC71);
inline constexpr engine::Color ORANGE = engine::Color::rgb(0xFF8A3D);
inline constexpr engine::Color PINK = engine::Color::rgb(0xFF5C93);
inline constexpr engine::Color CYAN = engine::Color::rgb(0x3DD6F5);
inline constexpr engine::Color INK = engine::Color::rgb(0x2A1850);  // dark text on light pictures
inline constexpr engine::Color WHITE = engine::Color::white();
inline constexpr engine::Color PANEL_DARK{0.05f, 0.02f, 0.15f, 0.35f};
}  // namespace palette

// Registers every sprite above with the resources (once is enough; again is harmless).
void registerArt(engine::Resources& resources);

// The individual pictures, for tests and for art that wants another size.
engine::SpriteRef makeVerticalGradient(const std::string& name, engine::Color top, engine::Color middle,
                                       engine::Color bottom, int height = 512);
// The gradient with soft lights baked in: one full-screen picture costs a
// frame far less than a gradient plus several large lights drawn over it.
engine::SpriteRef makeMenuBackground(const std::string& name, int width = 180, int height = 320);
engine::SpriteRef makeCoin(const std::string& name, int size = 128);
engine::SpriteRef makeRoundedButton(const std::string& name, int size = 128, int radius = 40);
engine::SpriteRef makeSoftShadow(const std::string& name, int size = 128, int blur = 28);
engine::SpriteRef makeGlow(const std::string& name, int size = 128);
engine::SpriteRef makeCircle(const std::string& name, int size = 128);

// --- building blocks for scene code ----------------------------------------------
// An object with an Image under `parent` (a scene root when null).
engine::GameObject* image(engine::World& world, engine::GameObject* parent, const std::string& name,
                          engine::Color color, engine::SpriteRef sprite = nullptr,
                          engine::ImageType type = engine::ImageType::Simple);
// An object with a Text under `parent`.
engine::Text* label(engine::World& world, engine::GameObject* parent, const std::string& name, const std::string& text,
                    int fontSize, engine::Color color = palette::WHITE,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);

}  // namespace art
