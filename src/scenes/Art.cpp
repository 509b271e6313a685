/*
 * Draws the basic sprites pixel by pixel. Each maker hands fill a colour function of the pixel
 * position, with y growing downwards; inside it, shapes are signed distances that cover turns into
 * opacity. paintOver lays the colours on from back to front, so the order of those calls is the
 * order of the layers. registerArt runs the makers and stores the results under the names that
 * scene code looks up before passing a sprite to image.
 */
#include "scenes/Art.h"

#include <algorithm>
#include <cmath>

#include "engine/World.h"
#include "scenes/Paint.h"

namespace art {

using engine::Color;
using engine::SpriteRef;
using namespace art::paint;

namespace {

// The colour at `t` (0 at the top, 1 at the bottom) of a three-colour
// gradient. The middle colour holds a little longer, as a lit stage does.
Color gradient(Color top, Color middle, Color bottom, float t) {
    // Both halves give the middle colour at t = 0.5, and smoothstep flattens there: at t = 0.4 it
    // gives 0.896, so the mix is already about 90 percent middle.
    return t < 0.5f ? mix(top, middle, smoothstep(0.0f, 0.5f, t)) : mix(middle, bottom, smoothstep(0.5f, 1.0f, t));
}

}  // namespace

SpriteRef makeVerticalGradient(const std::string& name, Color top, Color middle, Color bottom, int height) {
    // The colour depends on y alone, so four pixels of width are enough for a picture that gets
    // stretched.
    return fill(name, 4, height, [&](float, float y) { return gradient(top, middle, bottom, y / float(height)); });
}

SpriteRef makeMenuBackground(const std::string& name, int width, int height) {
    namespace p = palette;
    struct Light {
        float x, y, radius;  // canvas units, y up
        Color color;
        float strength;
    };
    const Light lights[] = {
        {110, 1120, 380, p::PINK, 0.45f},
        {650, 260, 430, p::CYAN, 0.35f},
        {640, 980, 220, p::GOLD, 0.22f},
    };
    // Pixels are converted to canvas units, so the lights keep their places whatever size the
    // picture is drawn at.
    const float sx = engine::CANVAS_WIDTH / width, sy = engine::CANVAS_HEIGHT / height;
    return fill(name, width, height, [&](float x, float y) {
        Color out = gradient(p::BACKGROUND_TOP, p::BACKGROUND_MIDDLE, p::BACKGROUND_BOTTOM, y / float(height));
        // The lights are measured from the bottom of the canvas and pixels from the top, hence the
        // flip.
        float cx = x * sx, cy = engine::CANVAS_HEIGHT - y * sy;
        for (const Light& l : lights) {
            // Clamping d to 1 makes the factor (1 - d) zero from the radius outwards; the gaussian
            // alone would still leave about 3 percent there and show an edge.
            float d = clamp01(std::hypot(cx - l.x, cy - l.y) / l.radius);
            paintOver(out, l.color, l.strength * std::exp(-3.5f * d * d) * (1 - d));
        }
        return out;
    });
}

SpriteRef makeCoin(const std::string& name, int size) {
    // The 1.5 pixels kept free around the rim leave room for its soft edge.
    const float c = size / 2.0f, R = size / 2.0f - 1.5f;
    const float k = size / 128.0f;  // the design is drawn for 128 pixels
    const Color rimTop = Color::rgb(0xF7B731), rimBottom = Color::rgb(0xC47A0A);
    const Color faceTop = Color::rgb(0xFFE07A), faceBottom = Color::rgb(0xF5A623);
    const Color starColor = Color::rgb(0xFFF4C2), starShade = Color::rgb(0xC9820E);
    return fill(name, size, size, [=](float x, float y) {
        float dx = x - c, dy = y - c;
        float d = std::hypot(dx, dy);
        float t = clamp01(y / size);
        Color out = Color::clear();
        paintOver(out, mix(rimTop, rimBottom, t), cover(d - R));
        // At 128 pixels R is 62.5 and face 53.5. The dark disc of radius 55 goes first and the
        // face covers its middle, so a ring 1.5 pixels wide stays visible.
        float face = R - 9 * k;
        paintOver(out, Color::rgb(0xB36B06), cover(d - (face + 1.5f * k)));  // engraved ring
        paintOver(out, mix(faceTop, faceBottom, t), cover(d - face));
        // Embossed star: a darker copy below, the light star on top.
        float sr = face * 0.72f;
        // dy grows downwards, so it is negated to stand the star upright; taking 2.5 * k off it
        // first moves the shade that far down.
        paintOver(out, starShade, cover(star5({dx, -(dy - 2.5f * k)}, sr, 0.48f)) * 0.8f);
        paintOver(out, starColor, cover(star5({dx, -dy}, sr, 0.48f)));
        // Shine across the upper left.
        float shine = 1 - smoothstep(0, R * 0.55f, std::hypot(dx + R * 0.35f, dy + R * 0.4f));
        // Masked with the face's own cover, so the shine does not spill onto the rim.
        paintOver(out, Color{1, 1, 1, 0.35f * shine}, cover(d - face));
        return out;
    });
}

SpriteRef makeRoundedButton(const std::string& name, int size, int radius) {
    const float half = size / 2.0f;
    const float lip = std::max(4.0f, size / 16.0f);
    auto s = fill(name, size, size, [=](float x, float y) {
        float px = x - half, py = y - half;
        Color out = Color::clear();
        // A darker lip under the face makes the button stand off the page.
        float body = roundedBox({px, py}, half - 1, half - 1, float(radius));
        paintOver(out, Color{0.70f, 0.70f, 0.74f, 1}, cover(body));
        // At 128 pixels the lip is 8, so the face is 59 half-high and sits 4 higher than the body.
        // Their tops meet at -63, while the face ends at 55 and the body at 63, which leaves the 8
        // pixels of lip.
        float faceHalfH = half - 1 - lip / 2;
        float faceD = roundedBox({px, py + lip / 2}, half - 1, faceHalfH, float(radius));
        float t = clamp01(y / (size - lip));
        paintOver(out, mix(Color{1, 1, 1, 1}, Color{0.9f, 0.9f, 0.93f, 1}, t), cover(faceD));
        // A thin light line just inside the top edge.
        float rim = std::abs(faceD + 2.5f);
        // The line follows faceD = -2.5, fades out 1.2 pixels to either side of it and is kept to
        // the upper half.
        paintOver(out, Color{1, 1, 1, 0.6f * (1 - t)}, clamp01(1.2f - rim) * (py < 0 ? 1.0f : 0.0f));
        return out;
    });
    // By default 40 + 8 + 2 = 50 pixels, which keeps the round corners and the lip out of the part
    // that stretches.
    return withBorders(s, float(radius) + lip + 2);
}

SpriteRef makeSoftShadow(const std::string& name, int size, int blur) {
    const float half = size / 2.0f;
    const float radius = 20;
    auto s = fill(name, size, size, [=](float x, float y) {
        // With size 128 and blur 28 the box is 36 half-wide, so d reaches 28 at the middle of each
        // picture edge, just where the fade arrives at zero. A larger box would cut the shadow off
        // visibly.
        float d = roundedBox({x - half, y - half}, half - blur, half - blur, radius);
        float a = 0.45f * (1 - smoothstep(-blur * 0.6f, float(blur), d));
        return Color{0, 0, 0, a};
    });
    return withBorders(s, float(blur) + radius + 4);
}

SpriteRef makeGlow(const std::string& name, int size) {
    const float half = size / 2.0f;
    return fill(name, size, size, [=](float x, float y) {
        float t = clamp01(std::hypot(x - half, y - half) / half);
        // A gaussian that reaches zero at the edge: no visible rim when stretched large.
        return Color{1, 1, 1, std::exp(-3.5f * t * t) * (1 - t)};
    });
}

SpriteRef makeCircle(const std::string& name, int size) {
    const float half = size / 2.0f;
    return fill(name, size, size, [=](float x, float y) {
        return Color{1, 1, 1, cover(std::hypot(x - half, y - half) - (half - 1))};
    });
}

void registerArt(engine::Resources& resources) {
    namespace p = palette;
    // The coin stands for the whole set: once it is found, nothing is drawn again.
    if (resources.sprite(SPRITE_COIN)) return;
    resources.addSprite(makeVerticalGradient(SPRITE_BACKGROUND, p::BACKGROUND_TOP, p::BACKGROUND_MIDDLE,
                                             p::BACKGROUND_BOTTOM));
    resources.addSprite(makeMenuBackground(SPRITE_MENU_BACKGROUND));
    resources.addSprite(makeCoin(SPRITE_COIN));
    resources.addSprite(makeRoundedButton(SPRITE_BUTTON));
    resources.addSprite(makeSoftShadow(SPRITE_SHADOW));
    resources.addSprite(makeGlow(SPRITE_GLOW));
    resources.addSprite(makeCircle(SPRITE_CIRCLE));
}

// --- building blocks ------------------------------------------------------------------

engine::GameObject* image(engine::World& world, engine::GameObject* parent, const std::string& name, Color color,
                          SpriteRef sprite, engine::ImageType type) {
    engine::GameObject* o = world.createObject(name, parent);
    auto* img = o->addComponent<engine::Image>();
    img->color = color;
    img->sprite = std::move(sprite);
    img->type = type;
    return o;
}

// Returns the Text rather than its object, since callers go on to set text properties; they reach
// the object through gameObject().
engine::Text* label(engine::World& world, engine::GameObject* parent, const std::string& name, const std::string& text,
                    int fontSize, Color color, engine::TextAnchor alignment) {
    engine::GameObject* o = world.createObject(name, parent);
    auto* t = o->addComponent<engine::Text>();
    t->setText(text);
    t->fontSize = fontSize;
    t->color = color;
    t->alignment = alignment;
    return t;
}

}  // namespace art
