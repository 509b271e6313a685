#pragma once
// The pictures of the game screens (answers, marks, locks, theme pictures,
// button glyphs, the app icon), drawn in code like the rest of the art, and
// the palette additions and type scale the game screens share.
//
// Glyph sprites are white so that scene code tints them; the answer cards,
// marks, theme pictures and the icon carry their own colours.

#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Resources.h"
#include "engine/Ui.h"
#include "scenes/Art.h"

namespace engine {
class World;
}

namespace art {

// --- sprite names ------------------------------------------------------------
inline constexpr const char* SPRITE_ICON = "ic_launcher";        // the app icon
inline constexpr const char* SPRITE_LOCK = "lock";               // level tile with a padlock
inline constexpr const char* SPRITE_TEMA_1 = "tema_continuous";  // theme picture of the continuous game
inline constexpr const char* SPRITE_TEMA_2 = "tema_levels";      // theme picture of the levels mode
// The looks of an answer button, sliced: a raised card per state.
inline constexpr const char* SPRITE_ANSWER_NORMAL = "answer_normal";
inline constexpr const char* SPRITE_ANSWER_VALIDATE = "answer_validate";
inline constexpr const char* SPRITE_ANSWER_CORRECT = "answer_correct";
inline constexpr const char* SPRITE_ANSWER_INCORRECT = "answer_incorrect";
inline constexpr const char* SPRITE_ANSWER_REMOVED = "answer_removed";
// Round badges shown on an answer with its result, so that the result never
// rests on colour alone.
inline constexpr const char* SPRITE_MARK_CORRECT = "mark_correct";      // green disc, white check
inline constexpr const char* SPRITE_MARK_INCORRECT = "mark_incorrect";  // red disc, white cross
// White glyphs for buttons.
inline constexpr const char* SPRITE_ICON_BACK = "icon_back";
inline constexpr const char* SPRITE_ICON_REFRESH = "icon_refresh";
inline constexpr const char* SPRITE_ICON_FLAG = "icon_flag";
inline constexpr const char* SPRITE_ICON_LEADERBOARD = "icon_leaderboard";
inline constexpr const char* SPRITE_ICON_STAR = "icon_star";
inline constexpr const char* SPRITE_ICON_SHARE = "icon_share";
inline constexpr const char* SPRITE_ICON_PLAY = "icon_play";
inline constexpr const char* SPRITE_ICON_GAMEPAD = "icon_gamepad";

namespace palette {
inline constexpr engine::Color CARD = engine::Color::rgb(0xFFFFFF);
inline constexpr engine::Color INK_SOFT = engine::Color::rgb(0x6B5C8F);  // secondary text on cards
inline constexpr engine::Color LAVENDER = engine::Color::rgb(0xE9E3FA);  // quiet fills on cards
inline constexpr engine::Color RIGHT = engine::Color::rgb(0x41B238);     // a right answer
inline constexpr engine::Color WRONG = engine::Color::rgb(0xFF4545);     // a wrong answer
inline constexpr engine::Color SHADE{0.03f, 0.0f, 0.10f, 0.66f};         // dims the screen under a dialog
}  // namespace palette

// --- type scale (canvas units) ----------------------------------------------------
namespace type {
inline constexpr int DISPLAY = 64;  // the one number or word a screen is about
inline constexpr int TITLE = 44;    // headlines and big buttons
inline constexpr int BODY = 36;     // questions, answers, messages
inline constexpr int LABEL = 30;    // secondary buttons, captions
inline constexpr int SMALL = 24;    // hints and fine print
}  // namespace type

// Registers the pictures above (and the shared art); again is harmless.
void registerGameArt(engine::Resources& resources);

engine::SpriteRef makeAppIcon(const std::string& name, int size = 192);
engine::SpriteRef makeLockTile(const std::string& name, int size = 128);
engine::SpriteRef makeThemeContinuous(const std::string& name, int size = 256);
engine::SpriteRef makeThemeLevels(const std::string& name, int size = 256);
// A raised card: a face with a vertical gradient over a darker lip; a lip of
// 0 draws it flat (an answer taken away).
engine::SpriteRef makeCard(const std::string& name, engine::Color faceTop, engine::Color faceBottom, engine::Color lip,
                           float lipPixels, int size = 128, int radius = 34);
enum class Mark { Check, Cross };
engine::SpriteRef makeMark(const std::string& name, Mark mark, engine::Color disc, int size = 96);
enum class Glyph { Back, Refresh, Flag, Leaderboard, Star, Share, Play, Gamepad };
engine::SpriteRef makeGlyph(const std::string& name, Glyph glyph, int size = 96);

// --- building blocks for scene code -------------------------------------------------
// A plain rounded rectangle (no picture) under `parent`.
engine::GameObject* roundedRect(engine::World& world, engine::GameObject* parent, const std::string& name,
                                engine::Color color, float radius);
// A soft shadow for a card: a sliced shadow picture stretched a little past
// its parent and dropped down. Make it the first child of the card's holder
// so that it is drawn beneath the card.
engine::GameObject* softShadow(engine::World& world, engine::GameObject* parent, const std::string& name,
                               float spread = 22, float drop = 8, float alpha = 0.55f);
// Pictures over a button never take the tap meant for it, and decoration
// never catches the pointer at all.
void passThrough(engine::GameObject& obj);
// A sprite picture that keeps its shape (icons).
engine::GameObject* icon(engine::World& world, engine::GameObject* parent, const std::string& name,
                         const char* sprite, engine::Color color = palette::WHITE);

}  // namespace art
