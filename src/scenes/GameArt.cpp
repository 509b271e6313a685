/*
 * Paints the game screens' pictures pixel by pixel from shape formulas and registers them as
 * sprites by name. Each make function gives fillUnit a lambda that receives a point, with y
 * pointing up and the picture reaching about 1 from its centre, and the size of one pixel in those
 * units. Shapes are distances that are negative inside: min joins two shapes, max with a negated
 * shape cuts a hole, and subtracting a number makes a shape fatter. Layers are painted back to
 * front, so the order of the paintOver calls matters. The helpers for icons and shadows fetch
 * sprites by name and need registerGameArt to have run.
 */
#include "scenes/GameArt.h"

#include <algorithm>
#include <cmath>

#include "engine/World.h"
#include "scenes/Paint.h"

namespace art {

using engine::Color;
using engine::SpriteRef;
using namespace art::paint;

namespace {

// The question mark of the icon: a hook, a stem and a dot, in units of `k`.
float questionMark(P p, float k) {
    // Dividing the point by `k` and multiplying the distance by it again scales the shape while
    // the result stays a true distance, so edges keep their softness. With k = 0.9 the half stroke
    // of 0.13 becomes 0.117.
    P q{p.x / k, p.y / k};
    // Angles are in degrees, clockwise from the top. The hook ends at 180, its lowest point, which
    // is (0, 0.30 - 0.30) = (0, 0), exactly where the stem starts.
    float hook = arc(q, {0, 0.30f}, 0.30f, -118, 180) - 0.13f;
    float stem = segment(q, {0, 0.0f}, {0, -0.2f}) - 0.13f;
    float dot = len({q.x, q.y + 0.5f}) - 0.13f;
    return std::min({hook, stem, dot}) * k;
}

}  // namespace

SpriteRef makeAppIcon(const std::string& name, int size) {
    const Color top = palette::PINK, bottom = Color::rgb(0x5B3CC4);
    return fillUnit(name, size, size, [=](P p, float px) {
        Color out = Color::clear();
        float tile = roundedBox(p, 0.98f, 0.98f, 0.42f);
        // The clamp keeps the corners in pure colour: at (-1, 1) the sum is -0.2 and becomes 0, at
        // (1, -1) it is 1.2 and becomes 1.
        float t = clamp01((p.x - p.y) * 0.35f + 0.5f);  // diagonal: pink top left, violet bottom right
        paintOver(out, mix(top, bottom, t), coverUnit(tile, px));
        // A soft light in the upper left, as on the menu.
        float shine = 1 - smoothstep(0, 1.2f, len({p.x + 0.55f, p.y - 0.6f}));
        paintOver(out, Color{1, 1, 1, 0.25f * shine}, coverUnit(tile, px));
        // The disc's shadow: adding 0.05 to y moves the shape down, and three times the pixel size
        // blurs its edge. It must come before the white disc, which covers all but its rim.
        paintOver(out, Color{0.1f, 0, 0.2f, 0.25f}, coverUnit(len({p.x, p.y + 0.05f}) - 0.66f, px * 3));
        paintOver(out, palette::WHITE, coverUnit(len(p) - 0.62f, px));
        paintOver(out, palette::INK, coverUnit(questionMark({p.x, p.y + 0.02f}, 0.9f), px));
        return out;
    });
}

// Everything here is white and only the opacity differs: a tile at 0.55 with a solid padlock on
// it. One tint therefore colours both.
SpriteRef makeLockTile(const std::string& name, int size) {
    auto s = fillUnit(name, size, size, [=](P p, float px) {
        Color out = Color::clear();
        paintOver(out, Color{1, 1, 1, 0.55f}, coverUnit(roundedBox(p, 0.98f, 0.98f, 0.44f), px));
        float body = roundedBox({p.x, p.y + 0.2f}, 0.4f, 0.3f, 0.09f);
        // A half circle with two straight legs. The legs run down to 0 while the body's top edge
        // is at 0.1, so the parts overlap and no gap shows between them.
        float shackle = std::min(arc(p, {0, 0.18f}, 0.24f, -90, 90), std::min(segment(p, {-0.24f, 0.18f}, {-0.24f, 0}),
                                                                         segment(p, {0.24f, 0.18f}, {0.24f, 0}))) -
                        0.07f;
        float keyhole = std::min(len({p.x, p.y + 0.14f}) - 0.08f, roundedBox({p.x, p.y + 0.27f}, 0.035f, 0.12f, 0.03f));
        // Inside the keyhole the negated distance is positive and wins the max, so those pixels
        // count as outside the lock and the paler tile shows through.
        float lock = std::max(std::min(body, shackle), -keyhole);
        paintOver(out, Color{1, 1, 1, 1}, coverUnit(lock, px));
        return out;
    });
    return s;
}

namespace {

// A round theme picture: a gradient disc in a white ring with a soft light.
Color themeDisc(P p, float px, Color top, Color bottom, Color& out) {
    // The picture is built up in `out`, which the callers go on painting; they do not use the
    // returned copy. It has to be called before the symbol is drawn, or the disc would cover it.
    float d = len(p);
    paintOver(out, Color{0.05f, 0, 0.15f, 0.35f}, coverUnit(len({p.x, p.y + 0.04f}) - 0.97f, px * 4));
    paintOver(out, palette::WHITE, coverUnit(d - 0.95f, px));
    // Runs from 0 at y = 0.85 to 1 at y = -0.85, about the height of the coloured face, with an
    // even mix in the middle.
    Color face = mix(top, bottom, clamp01((0.85f - p.y) / 1.7f));
    // The face is 0.84 in radius on a white disc of 0.95, which leaves a ring 0.11 wide.
    paintOver(out, face, coverUnit(d - 0.84f, px));
    float shine = 1 - smoothstep(0, 0.9f, len({p.x + 0.3f, p.y - 0.45f}));
    paintOver(out, Color{1, 1, 1, 0.28f * shine}, coverUnit(d - 0.84f, px));
    return out;
}

}  // namespace

SpriteRef makeThemeContinuous(const std::string& name, int size) {
    return fillUnit(name, size, size, [=](P p, float px) {
        Color out = Color::clear();
        themeDisc(p, px, Color::rgb(0xFF7AA8), palette::ORANGE, out);
        // A lightning bolt: one answer after another, as fast as you can.
        auto bolt = [](P q) {
            return polygon(q, {{0.14f, 0.66f}, {-0.36f, -0.04f}, {-0.02f, -0.04f}, {-0.14f, -0.66f}, {0.38f, 0.1f},
                               {0.03f, 0.1f}});
        };
        // The same outline is drawn twice: first moved right and down with a soft edge as a
        // shadow, then in place and grown by 0.02.
        paintOver(out, Color{0.45f, 0.08f, 0.0f, 0.35f}, coverUnit(bolt({p.x - 0.03f, p.y + 0.05f}), px * 3));
        paintOver(out, palette::WHITE, coverUnit(bolt(p) - 0.02f, px));
        return out;
    });
}

SpriteRef makeThemeLevels(const std::string& name, int size) {
    return fillUnit(name, size, size, [=](P p, float px) {
        Color out = Color::clear();
        themeDisc(p, px, palette::CYAN, Color::rgb(0x2E7DE0), out);
        // Steps up to a star: one level after another.
        auto steps = [](P q) {
            return polygon(q, {{-0.58f, -0.5f}, {0.58f, -0.5f}, {0.58f, 0.16f}, {0.2f, 0.16f}, {0.2f, -0.1f},
                               {-0.19f, -0.1f}, {-0.19f, -0.3f}, {-0.58f, -0.3f}});
        };
        paintOver(out, Color{0.0f, 0.1f, 0.3f, 0.35f}, coverUnit(steps({p.x - 0.03f, p.y + 0.04f}), px * 3));
        paintOver(out, palette::WHITE, coverUnit(steps(p) - 0.015f, px));
        // The star stands over the middle of the highest step, which spans 0.2 to 0.58 and so
        // centres on 0.39. This darker star is slightly larger and lower than the gold one painted
        // next and is left showing as its outline.
        paintOver(out, palette::GOLD_DARK, coverUnit(star5({p.x - 0.39f, p.y - 0.42f}, 0.22f, 0.5f) - 0.03f, px));
        paintOver(out, palette::GOLD, coverUnit(star5({p.x - 0.39f, p.y - 0.43f}, 0.2f, 0.5f), px));
        return out;
    });
}

SpriteRef makeCard(const std::string& name, Color faceTop, Color faceBottom, Color lip, float lipPixels, int size,
                   int radius) {
    // Distances are in pixels from here on, so cover() is used in place of coverUnit() and
    // `radius` and `lipPixels` mean real pixels of the sprite.
    const float half = size / 2.0f;
    auto s = fillUnit(name, size, size, [=](P p, float px) {
        // Work in pixels for the card: its corners are a fixed size when sliced.
        P q{p.x / px, p.y / px};
        Color out = Color::clear();
        float body = roundedBox(q, half - 1, half - 1, float(radius));
        if (lipPixels > 0) paintOver(out, lip, cover(body));
        // The face is shorter than the body by the lip and moved up by half of it. For size 128
        // and lip 8 its half height is 59 and its centre 4, so it spans -55 to 63 while the body
        // reaches down to -63: 8 pixels of lip stay visible.
        float faceHalfH = half - 1 - lipPixels / 2;
        P f{q.x, q.y - lipPixels / 2};
        float face = roundedBox(f, half - 1, faceHalfH, float(radius));
        float t = clamp01((faceHalfH - f.y) / (2 * faceHalfH));
        paintOver(out, mix(faceTop, faceBottom, t), cover(face));
        if (lipPixels > 0) {
            // A light line inside the top edge catches the light.
            float rim = std::abs(face + 2.5f);
            // Strongest 2.5 pixels inside the face's edge and gone 1.2 pixels to either side of
            // that. The f.y test keeps it to the upper half and (1 - t) fades it on the way down.
            paintOver(out, Color{1, 1, 1, 0.55f * (1 - t)}, clamp01(1.2f - rim) * (f.y > 0 ? 1.0f : 0.0f));
        } else {
            // Flat: only a faint outline says where the answer was.
            paintOver(out, Color{1, 1, 1, 0.5f}, clamp01(1.5f - std::abs(face + 1.5f)));
        }
        return out;
    });
    // The borders have to hold the whole corner and the lip, or slicing would stretch them. With
    // radius 34 and lip 8 they are 44, which leaves 40 of 128 pixels to stretch.
    return withBorders(s, float(radius) + lipPixels + 2);
}

SpriteRef makeMark(const std::string& name, Mark mark, Color disc, int size) {
    return fillUnit(name, size, size, [=](P p, float px) {
        Color out = Color::clear();
        paintOver(out, Color{0, 0, 0, 0.25f}, coverUnit(len({p.x, p.y + 0.06f}) - 0.96f, px * 3));
        paintOver(out, palette::WHITE, coverUnit(len(p) - 0.96f, px));
        paintOver(out, disc, coverUnit(len(p) - 0.82f, px));
        float glyph;
        // Either sign is two strokes joined by min, each 0.24 thick. The check's strokes share the
        // point (-0.12, -0.3), so its corner is closed.
        if (mark == Mark::Check)
            glyph = std::min(segment(p, {-0.42f, 0.02f}, {-0.12f, -0.3f}), segment(p, {-0.12f, -0.3f}, {0.44f, 0.34f})) -
                    0.12f;
        else
            glyph = std::min(segment(p, {-0.34f, -0.34f}, {0.34f, 0.34f}), segment(p, {-0.34f, 0.34f}, {0.34f, -0.34f})) -
                    0.12f;
        paintOver(out, palette::WHITE, coverUnit(glyph, px));
        return out;
    });
}

SpriteRef makeGlyph(const std::string& name, Glyph glyph, int size) {
    return fillUnit(name, size, size, [=](P p, float px) {
        // Starts far outside any shape, so a glyph without a case would come out blank instead of
        // reading an unset distance. A new Glyph value needs its own case below.
        float d = 1e9f;
        switch (glyph) {
            case Glyph::Back:
                d = std::min(segment(p, {0.22f, 0.56f}, {-0.3f, 0}), segment(p, {-0.3f, 0}, {0.22f, -0.56f})) - 0.12f;
                break;
            case Glyph::Refresh: {
                d = arc(p, {0, 0}, 0.56f, -150, 110) - 0.12f;
                // The arrow head at the clockwise end points on round.
                float a = 110 * PI / 180;
                // `e` is the end of the arc, `t` the clockwise direction there and `n` the
                // direction away from the centre. At 110 degrees `e` is about (0.53, -0.19) and
                // `t` points down and a little left, which puts the tip near (0.41, -0.51).
                P e{0.56f * std::sin(a), 0.56f * std::cos(a)};
                P t{std::cos(a), -std::sin(a)};
                P n{std::sin(a), std::cos(a)};
                P tip{e.x + t.x * 0.34f, e.y + t.y * 0.34f};
                // The base corners lie 0.3 to either side of the stroke and 0.02 back, so the head
                // overlaps the arc's end.
                P b1{e.x + n.x * 0.3f - t.x * 0.02f, e.y + n.y * 0.3f - t.y * 0.02f};
                P b2{e.x - n.x * 0.3f - t.x * 0.02f, e.y - n.y * 0.3f - t.y * 0.02f};
                d = std::min(d, polygon(p, {tip, b1, b2}) - 0.02f);
                break;
            }
            case Glyph::Flag:
                d = std::min(segment(p, {-0.46f, -0.78f}, {-0.46f, 0.7f}) - 0.09f,
                             polygon(p, {{-0.42f, 0.76f}, {0.66f, 0.42f}, {-0.42f, 0.06f}}) - 0.03f);
                break;
            case Glyph::Leaderboard:
                // The bars differ in height but share a base line: each centre minus its half
                // height gives -0.7, as in -0.28 - 0.42. Keep that sum when changing a bar.
                d = std::min({roundedBox({p.x + 0.5f, p.y + 0.28f}, 0.2f, 0.42f, 0.07f),
                              roundedBox({p.x, p.y + 0.08f}, 0.2f, 0.62f, 0.07f),
                              roundedBox({p.x - 0.5f, p.y + 0.4f}, 0.2f, 0.3f, 0.07f)});
                break;
            case Glyph::Star: d = star5({p.x, p.y + 0.06f}, 0.86f, 0.5f) - 0.04f; break;
            case Glyph::Share:
                d = std::min({len({p.x - 0.42f, p.y - 0.52f}) - 0.22f, len({p.x + 0.44f, p.y}) - 0.22f,
                              len({p.x - 0.42f, p.y + 0.52f}) - 0.22f,
                              segment(p, {-0.44f, 0}, {0.42f, 0.52f}) - 0.07f,
                              segment(p, {-0.44f, 0}, {0.42f, -0.52f}) - 0.07f});
                break;
            case Glyph::Play: d = polygon(p, {{-0.36f, 0.6f}, {0.62f, 0}, {-0.36f, -0.6f}}) - 0.08f; break;
            case Glyph::Gamepad: {
                float body = std::min({roundedBox({p.x, p.y - 0.05f}, 0.82f, 0.4f, 0.3f),
                                       len({p.x + 0.5f, p.y + 0.3f}) - 0.3f, len({p.x - 0.5f, p.y + 0.3f}) - 0.3f});
                float pad = std::min(roundedBox({p.x + 0.42f, p.y + 0.02f}, 0.2f, 0.06f, 0.02f),
                                     roundedBox({p.x + 0.42f, p.y + 0.02f}, 0.06f, 0.2f, 0.02f));
                float keys = std::min(len({p.x - 0.34f, p.y + 0.06f}) - 0.075f, len({p.x - 0.54f, p.y - 0.12f}) - 0.075f);
                // The direction pad and the two keys are cut out of the body, so whatever lies
                // behind the glyph shows through them.
                d = std::max(body, -std::min(pad, keys));
                break;
            }
        }
        // The colour is white even where nothing is drawn, with the shape in the opacity alone, so
        // a tint gives the whole glyph one even colour.
        return Color{1, 1, 1, coverUnit(d, px)};
    });
}

void registerGameArt(engine::Resources& resources) {
    namespace p = palette;
    registerArt(resources);
    // The app icon stands for the whole set: it is the first sprite added below, so finding it
    // means that the rest was registered too. New sprites belong after this check.
    if (resources.sprite(SPRITE_ICON)) return;
    resources.addSprite(makeAppIcon(SPRITE_ICON));
    resources.addSprite(makeLockTile(SPRITE_LOCK));
    resources.addSprite(makeThemeContinuous(SPRITE_TEMA_1));
    resources.addSprite(makeThemeLevels(SPRITE_TEMA_2));
    resources.addSprite(makeCard(SPRITE_ANSWER_NORMAL, p::WHITE, Color::rgb(0xF1EDFB), Color::rgb(0xB9AEDB), 8));
    resources.addSprite(
        makeCard(SPRITE_ANSWER_VALIDATE, Color::rgb(0xFFE27A), Color::rgb(0xFFC02E), Color::rgb(0xD98A10), 8));
    resources.addSprite(
        makeCard(SPRITE_ANSWER_CORRECT, Color::rgb(0x7BE08A), Color::rgb(0x4CC463), Color::rgb(0x2F8F3E), 8));
    resources.addSprite(
        makeCard(SPRITE_ANSWER_INCORRECT, Color::rgb(0xFF8A8A), Color::rgb(0xF25C5C), Color::rgb(0xB83434), 8));
    // With a lip of 0 the slicing border is 36 instead of the 44 of the other answer looks.
    resources.addSprite(makeCard(SPRITE_ANSWER_REMOVED, Color{1, 1, 1, 0.14f}, Color{1, 1, 1, 0.1f}, Color::clear(), 0));
    resources.addSprite(makeMark(SPRITE_MARK_CORRECT, Mark::Check, p::RIGHT));
    resources.addSprite(makeMark(SPRITE_MARK_INCORRECT, Mark::Cross, p::WRONG));
    resources.addSprite(makeGlyph(SPRITE_ICON_BACK, Glyph::Back));
    resources.addSprite(makeGlyph(SPRITE_ICON_REFRESH, Glyph::Refresh));
    resources.addSprite(makeGlyph(SPRITE_ICON_FLAG, Glyph::Flag));
    resources.addSprite(makeGlyph(SPRITE_ICON_LEADERBOARD, Glyph::Leaderboard));
    resources.addSprite(makeGlyph(SPRITE_ICON_STAR, Glyph::Star));
    resources.addSprite(makeGlyph(SPRITE_ICON_SHARE, Glyph::Share));
    resources.addSprite(makeGlyph(SPRITE_ICON_PLAY, Glyph::Play));
    resources.addSprite(makeGlyph(SPRITE_ICON_GAMEPAD, Glyph::Gamepad));
}

// --- building blocks ----------------------------------------------------------------

engine::GameObject* roundedRect(engine::World& world, engine::GameObject* parent, const std::string& name, Color color,
                                float radius) {
    engine::GameObject* o = image(world, parent, name, color);
    o->getComponent<engine::Image>()->cornerRadius = radius;
    return o;
}

engine::GameObject* softShadow(engine::World& world, engine::GameObject* parent, const std::string& name, float spread,
                               float drop, float alpha) {
    engine::GameObject* o = image(world, parent, name, Color{0.02f, 0, 0.1f, alpha},
                                  world.resources().sprite(SPRITE_SHADOW), engine::ImageType::Sliced);
    // A negative inset makes the shadow larger than its parent, by 22 units on each side with the
    // default spread.
    o->stretch(-spread);
    o->rect().anchoredPosition = {0, -drop};
    passThrough(*o);
    return o;
}

// Covers only the components of this one object, not its children, so a picture with parts inside
// needs a call for each part.
void passThrough(engine::GameObject& obj) {
    for (auto& c : obj.components())
        if (auto* g = dynamic_cast<engine::Graphic*>(c.get())) g->raycastTarget = false;
}

engine::GameObject* icon(engine::World& world, engine::GameObject* parent, const std::string& name, const char* sprite,
                         Color color) {
    engine::GameObject* o = image(world, parent, name, color, world.resources().sprite(sprite));
    o->getComponent<engine::Image>()->preserveAspect = true;
    return o;
}

}  // namespace art
