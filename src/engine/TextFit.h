#pragma once
// Whether the texts on screen sit well in their controls, judged on the very
// layout the renderer draws (TextRenderer::layout): a text must fit its
// rectangle, stay inside the picture of its control, and keep clear of the
// pictures and texts beside it (a caption touching a button's arrow).
//
// A text wraps on purpose when its `wrap` switch is on (questions, answers,
// descriptions); a caption that must stay on one line turns it off, and the
// layout then shrinks it, down to its smallest size, to fit.

#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/RenderText.h"

namespace engine {

class GameObject;
class Text;
class World;

// A text control laid out as it is drawn: its rectangle and where its lines
// land, both on the canvas.
struct TextPlacement {
    TextLayout layout;
    Rect box;
    Rect ink;
};
bool placeText(TextRenderer& renderer, const Text& text, TextPlacement& out);

struct TextFault {
    std::string path;  // of the text's object
    std::string text;
    std::string what;  // what a player would see wrong
};

// Every shown text of the world that does not sit well.
std::vector<TextFault> findTextFaults(World& world, TextRenderer& renderer);

// How close a text's letters may come to a picture beside them.
inline constexpr float TEXT_CLEARANCE = 8;

}  // namespace engine
