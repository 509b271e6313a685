#pragma once
// What the game screen shows beside the question itself: the stakes (the
// points a right answer earns now), the question's topic, the button that
// reports the question, and the key hints on the answers.

namespace engine {
class World;
class GameObject;
}  // namespace engine
class CanvasGame;
class CanvasFinish;

namespace scenes {

void buildGameFeatures(engine::World& w, engine::GameObject* root, CanvasGame& game);
// The end screen's: the report of the question that ended the game and the
// notice that the time ran out.
void buildFinishFeatures(engine::World& w, engine::GameObject* root);

}  // namespace scenes
