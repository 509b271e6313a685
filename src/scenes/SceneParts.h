#pragma once
// Pieces every game screen is built from, so that the screens share one look:
// the full-screen canvas with its background, the top bar (round back button,
// coin pill), coloured buttons with a caption, and cards with a soft shadow.

#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Ui.h"
#include "scenes/GameArt.h"

namespace engine {
class World;
}
class BackButton;

namespace scenes::parts {

// A root object filling the screen, with the menu background picture.
engine::GameObject* canvas(engine::World& w, const std::string& name);

// The top bar of a screen, with a round back button on its left; that button
// and the device back key take the player to the main menu through the
// BackButton added to `root`.
struct TopBar {
    engine::GameObject* bar = nullptr;
    BackButton* back = nullptr;
};
TopBar topBar(engine::World& w, engine::GameObject* root);

// A round translucent button with a white glyph (back, share, ...).
engine::GameObject* roundButton(engine::World& w, engine::GameObject* parent, const std::string& name,
                                const char* glyph, float size = 92);

// The coin pill of a screen: a coin picture and the balance label that a
// CoinsHelper on the pill keeps up to date.
struct CoinBar {
    engine::GameObject* bar = nullptr;
    engine::GameObject* coin = nullptr;  // where flying coins land
    engine::Text* label = nullptr;
};
// Top right of `parent`, its label named `labelName`.
CoinBar coinBar(engine::World& w, engine::GameObject* parent, const std::string& labelName);

// A coloured rounded button with a caption (a translation tag) and an
// optional glyph on its left.
struct CaptionButton {
    engine::GameObject* object = nullptr;
    engine::Button* button = nullptr;
    engine::Text* caption = nullptr;
};
CaptionButton captionButton(engine::World& w, engine::GameObject* parent, const std::string& name,
                            engine::Color color, const std::string& captionTag, engine::Color textColor,
                            const char* glyph = nullptr, int fontSize = art::type::TITLE);

// A white card with a soft shadow: returns the card (the holder keeps the
// shadow beneath it). The caller places the returned holder.
struct Card {
    engine::GameObject* holder = nullptr;
    engine::GameObject* card = nullptr;
};
Card card(engine::World& w, engine::GameObject* parent, const std::string& name,
          engine::Color color = art::palette::CARD, float radius = 36);

// Where this screen shows its toasts: a strip across `root`, centred at
// canvas height `centreY`, that covers nothing the player may need then.
engine::GameObject* toastSlot(engine::World& w, engine::GameObject* root, float centreY, float height);

// A screen title in the top bar, localised by its tag.
engine::Text* title(engine::World& w, engine::GameObject* parent, const std::string& tag);

}  // namespace scenes::parts
