/*
 * Draws the four sound button glyphs, speaker and notes each on and off, and registers them as
 * sprites. Small helpers return the signed distance from a point to one part, negative inside.
 * makeSoundGlyph joins the parts with min and turns the result into the alpha of a white picture.
 */
#include "scenes/SoundArt.h"

#include <algorithm>

#include "scenes/Paint.h"

namespace art {

using namespace paint;

namespace {

// Subtracting 0.04 from the cone's distance grows it a little and rounds its corners.
float speaker(P p) {
    float box = roundedBox({p.x + 0.5f, p.y}, 0.17f, 0.22f, 0.05f);
    float cone = polygon(p, {{-0.42f, 0.2f}, {-0.02f, 0.56f}, {-0.02f, -0.56f}, {-0.42f, -0.2f}}) - 0.04f;
    return std::min(box, cone);
}

float waves(P p) {
    // Both arcs share a centre and are 0.13 thick, with a gap of 0.13 between them.
    return std::min(arc(p, {0.02f, 0}, 0.3f, 50, 130) - 0.065f, arc(p, {0.02f, 0}, 0.56f, 45, 135) - 0.065f);
}

float cross(P p) {
    return std::min(segment(p, {0.22f, 0.26f}, {0.7f, -0.26f}), segment(p, {0.22f, -0.26f}, {0.7f, 0.26f})) - 0.08f;
}

// Two beamed quavers.
float notes(P p) {
    // Dividing x by 1.3 stretches the head to about 0.22 by 0.17 from its centre.
    auto head = [&](float cx, float cy) { return len({(p.x - cx) / 1.3f, p.y - cy}) - 0.17f; };
    float heads = std::min(head(-0.4f, -0.5f), head(0.4f, -0.36f));
    float stems = std::min(segment(p, {-0.2f, -0.5f}, {-0.2f, 0.5f}), segment(p, {0.6f, -0.36f}, {0.6f, 0.64f})) - 0.06f;
    // The beam rises by 0.14, as the heads do, and ends at the outer edges of the stems: -0.2 -
    // 0.06 and 0.6 + 0.06.
    float beam = polygon(p, {{-0.26f, 0.36f}, {0.66f, 0.5f}, {0.66f, 0.72f}, {-0.26f, 0.58f}});
    return std::min({heads, stems, beam});
}

}  // namespace

engine::SpriteRef makeSoundGlyph(const std::string& name, SoundGlyph glyph, int size) {
    return fillUnit(name, size, size, [=](P q, float px) {
        // Drawn a little larger than the unit square's glyphs: these fill small round buttons.
        constexpr float SCALE = 1.2f;
        P p{q.x / SCALE, q.y / SCALE};
        // px shrinks with the point, so the enlarged glyph's edges stay as sharp as before.
        px /= SCALE;
        float d = 1e9f;
        switch (glyph) {
            // The same shift goes to both parts, which moves the pair left as one to centre it.
            case SoundGlyph::SpeakerOn: d = std::min(speaker({p.x + 0.06f, p.y}), waves({p.x + 0.06f, p.y})); break;
            case SoundGlyph::SpeakerOff: d = std::min(speaker({p.x + 0.1f, p.y}), cross({p.x + 0.1f, p.y})); break;
            case SoundGlyph::NotesOn: d = notes({p.x, p.y + 0.04f}); break;
            case SoundGlyph::NotesOff: {
                // The stroke cuts a gap through the notes so it reads on top of them.
                float slash = segment(p, {-0.72f, 0.72f}, {0.72f, -0.72f});
                // The max with the negated band removes the notes within 0.17 of the stroke's
                // line. The stroke itself fills only 0.07, leaving 0.1 clear on each side.
                d = std::min(std::max(notes({p.x, p.y + 0.04f}), -(slash - 0.17f)), slash - 0.07f);
                break;
            }
        }
        return Color{1, 1, 1, coverUnit(d, px)};
    });
}

void registerSoundArt(engine::Resources& resources) {
    // The first sprite stands for all four, so a repeated call draws nothing.
    if (resources.sprite(SPRITE_ICON_SPEAKER_ON)) return;
    resources.addSprite(makeSoundGlyph(SPRITE_ICON_SPEAKER_ON, SoundGlyph::SpeakerOn));
    resources.addSprite(makeSoundGlyph(SPRITE_ICON_SPEAKER_OFF, SoundGlyph::SpeakerOff));
    resources.addSprite(makeSoundGlyph(SPRITE_ICON_NOTES_ON, SoundGlyph::NotesOn));
    resources.addSprite(makeSoundGlyph(SPRITE_ICON_NOTES_OFF, SoundGlyph::NotesOff));
}

}  // namespace art
