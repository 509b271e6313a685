#pragma once
// The pictures of the menu's shell: the ten language flags, drawn as round
// badges in a white ring, and the white glyphs of the drop-down menu and the
// dialogs (menu, mail, more games, about, language, close).

#include <string>
#include <vector>

#include "engine/Resources.h"

namespace art {

// "flag_es" ... "flag_nl".
std::string flagSprite(const std::string& languageCode);
// The ten language codes in the order the language chooser lists them.
const std::vector<std::string>& languageCodes();

inline constexpr const char* SPRITE_ICON_MENU = "icon_menu";
inline constexpr const char* SPRITE_ICON_MAIL = "icon_mail";
inline constexpr const char* SPRITE_ICON_APPS = "icon_apps";
inline constexpr const char* SPRITE_ICON_INFO = "icon_info";
inline constexpr const char* SPRITE_ICON_LANGUAGE = "icon_language";
inline constexpr const char* SPRITE_ICON_CLOSE = "icon_close";

// Registers the flags and glyphs (and the game art they sit beside); again is harmless.
void registerShellArt(engine::Resources& resources);

// A round flag badge of a language; an unknown code gives an empty badge.
engine::SpriteRef makeFlag(const std::string& name, const std::string& languageCode, int size = 128);
enum class ShellGlyph { Menu, Mail, Apps, Info, Language, Close };
engine::SpriteRef makeShellGlyph(const std::string& name, ShellGlyph glyph, int size = 96);

}  // namespace art
