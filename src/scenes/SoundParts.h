#pragma once
// The sound controls of the screens: the speech switch "ButtonSpeech" and the
// effects switch "ButtonEffects" on the main menu's top bar, and the game
// screen's read-aloud button "ButtonReadAloud" in the question card's
// top-right corner (shown only while speech is on).

namespace engine {
class GameObject;
class World;
}  // namespace engine
class CanvasGame;

namespace scenes::parts {

// Both switches, on the top bar of the menu canvas.
void soundSwitches(engine::World& w, engine::GameObject* canvas);
// The read-aloud button on the card that holds the game's question text.
void readAloudButton(engine::World& w, CanvasGame& game);

}  // namespace scenes::parts
