#include "scenes/SoundParts.h"

#include <string>

#include "engine/World.h"
#include "quiz/CanvasGame.h"
#include "quiz/ReadAloud.h"
#include "scenes/GameArt.h"
#include "scenes/SoundArt.h"
#include "ui/ColorUtil.h"
#include "ui/SoundSwitch.h"

namespace scenes::parts {

using engine::GameObject;
using engine::World;
namespace palette = art::palette;

namespace {

// The menu's top bar: its buttons sit on one line this far below the top.
constexpr float TOP_BAR_CENTRE = -64;
// A finger's target is larger than the disc drawn, so small round buttons
// side by side stay easy to hit.
constexpr float TARGET_SIZE = 84;

// An invisible square that takes the finger, with a round button drawn in it.
struct RoundTarget {
    GameObject* target = nullptr;
    engine::Image* icon = nullptr;
};
RoundTarget roundTarget(World& w, GameObject* parent, const std::string& name, engine::Color disc,
                        const char* glyph, engine::Color glyphColor, float discSize, float glyphInset) {
    RoundTarget out;
    out.target = art::image(w, parent, name, engine::Color::clear());
    out.target->size(TARGET_SIZE, TARGET_SIZE);
    auto* b = out.target->addComponent<engine::Button>();
    ColorUtil::setColorToButton(palette::WHITE, b);
    GameObject* face = art::image(w, out.target, "Disc", disc, w.resources().sprite(art::SPRITE_CIRCLE));
    face->stretch((TARGET_SIZE - discSize) / 2);
    art::passThrough(*face);
    b->targetGraphic = face->getComponent<engine::Image>();
    GameObject* icon = art::icon(w, face, "Icon", glyph, glyphColor);
    icon->stretch(glyphInset);
    art::passThrough(*icon);
    out.icon = icon->getComponent<engine::Image>();
    return out;
}

void soundSwitch(World& w, GameObject* canvas, const char* name, float x, SoundSwitch::Kind kind, const char* on,
                 const char* off) {
    constexpr float DISC = 80;
    RoundTarget t = roundTarget(w, canvas, name, palette::PANEL_DARK, on, palette::WHITE, DISC, DISC * 0.2f);
    t.target->anchors({0, 1}, {0, 1}).pivot({0.5f, 0.5f}).position(x, TOP_BAR_CENTRE);
    auto* s = t.target->addComponent<SoundSwitch>();
    s->kind = kind;
    s->icon = t.icon;
    s->spriteOn = w.resources().sprite(on);
    s->spriteOff = w.resources().sprite(off);
}

}  // namespace

void soundSwitches(World& w, GameObject* canvas) {
    art::registerSoundArt(w.resources());
    soundSwitch(w, canvas, "ButtonSpeech", 240, SoundSwitch::Kind::Speech, art::SPRITE_ICON_SPEAKER_ON,
                art::SPRITE_ICON_SPEAKER_OFF);
    soundSwitch(w, canvas, "ButtonEffects", 324, SoundSwitch::Kind::Effects, art::SPRITE_ICON_NOTES_ON,
                art::SPRITE_ICON_NOTES_OFF);
}

void readAloudButton(World& w, CanvasGame& game) {
    engine::Text* question = game.textQuestion.get();
    GameObject* card = question ? question->gameObject().parent() : nullptr;
    if (!card) return;
    art::registerSoundArt(w.resources());
    GameObject* holder = w.createObject("ReadAloud", card);
    // The very corner; the report button sits left of it.
    holder->anchors({1, 1}, {1, 1}).pivot({1, 1}).position(0, 0).size(TARGET_SIZE, TARGET_SIZE);
    // A quiet disc on the white card, the speaker in the game's pink.
    RoundTarget t = roundTarget(w, holder, "ButtonReadAloud", palette::LAVENDER, art::SPRITE_ICON_SPEAKER_ON,
                                palette::PINK, 56, 11);
    t.target->stretch();
    GameObject* button = t.target;
    auto* reader = holder->addComponent<ReadAloud>();
    reader->game = &game;
    reader->button = button;
}

}  // namespace scenes::parts
