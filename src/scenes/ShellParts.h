#pragma once
// The main menu's shell: the menu button "ButtonMenu" and the language flag
// "ButtonFlag" on the top bar, the drop-down menu they share the bar with,
// the about dialog "DialogAbout" and the language chooser
// "DialogChangeLanguage".

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace scenes::shell {

// The drop-down is drawn above the scene and below the dialogs.
inline constexpr int MENU_SORT_ORDER = 4000;

// Adds the shell to a main menu whose canvas is `canvas`.
void build(engine::World& w, engine::GameObject* canvas);

void buildAboutDialog(engine::World& w);
void buildLanguageDialog(engine::World& w);
void buildDropdown(engine::World& w, engine::GameObject* menuButton);
// The flag badge of the current language, opening the language chooser.
engine::GameObject* buildFlag(engine::World& w, engine::GameObject* parent);

}  // namespace scenes::shell
