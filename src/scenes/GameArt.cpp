#include "scenes/GameArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/World.h"

namespace art {

using engine::Color;
using engine::Sprite;
using engine::SpriteRef;

namespace {

constexpr float PI = 3.14159265358979f;

float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
float smoothstep(float e0, float e1, float x) {
    float t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}
Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Paints `src` with `coverage` over `dst`, both straight alpha.
void paintOver(Color& dst, Color src, float coverage) {
    float sa = clamp01(src.a * coverage);
    if (sa <= 0) return;
    float da = dst.a * (1 - sa);
    float a = sa + da;
    dst = {(src.r * sa + dst.r * da) / a, (src.g * sa + dst.g * da) / a, (src.b * sa + dst.b * da) / a, a};
}

// Coverage of a pixel from a signed distance in pixels (negative inside).
float cover(float distance) { return clamp01(0.5f - distance); }

struct P {
    float x, y;
};

float len(P p) { return std::hypot(p.x, p.y); }

float roundedBox(P p, float halfW, float halfH, float radius) {
    float qx = std::abs(p.x) - (halfW - radius), qy = std::abs(p.y) - (halfH - radius);
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Distance to the segment a-b (not signed).
float segment(P p, P a, P b) {
    float bx = b.x - a.x, by = b.y - a.y, px = p.x - a.x, py = p.y - a.y;
    float h = std::clamp((px * bx + py * by) / (bx * bx + by * by), 0.0f, 1.0f);
    return std::hypot(px - bx * h, py - by * h);
}

// Signed distance to a closed polygon (any winding).
float polygon(P p, std::initializer_list<P> pts) {
    std::vector<P> v(pts);
    float d = (p.x - v[0].x) * (p.x - v[0].x) + (p.y - v[0].y) * (p.y - v[0].y);
    float s = 1;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        P e{v[j].x - v[i].x, v[j].y - v[i].y};
        P w{p.x - v[i].x, p.y - v[i].y};
        float h = std::clamp((w.x * e.x + w.y * e.y) / (e.x * e.x + e.y * e.y), 0.0f, 1.0f);
        P b{w.x - e.x * h, w.y - e.y * h};
        d = std::min(d, b.x * b.x + b.y * b.y);
        bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

// Distance to the part of a circle of radius `r` around `c` between the
// angles `from` and `to` (degrees from the top, clockwise), not signed.
float arc(P p, P c, float r, float from, float to) {
    P d{p.x - c.x, p.y - c.y};
    float angle = std::atan2(d.x, d.y) * 180.0f / PI;
    if (angle >= from && angle <= to) return std::abs(len(d) - r);
    auto end = [&](float deg) {
        float a = deg * PI / 180.0f;
        return P{c.x + r * std::sin(a), c.y + r * std::cos(a)};
    };
    P a = end(from), b = end(to);
    return std::min(len({p.x - a.x, p.y - a.y}), len({p.x - b.x, p.y - b.y}));
}

// Signed distance to a five-pointed star, point up, outer radius r.
float star5(P p, float r, float innerRatio) {
    const float k1x = 0.809016994f, k1y = -0.587785252f;
    const float k2x = -k1x, k2y = k1y;
    float px = std::abs(p.x), py = p.y;
    float d1 = std::max(k1x * px + k1y * py, 0.0f);
    px -= 2 * d1 * k1x;
    py -= 2 * d1 * k1y;
    float d2 = std::max(k2x * px + k2y * py, 0.0f);
    px -= 2 * d2 * k2x;
    py -= 2 * d2 * k2y;
    px = std::abs(px);
    py -= r;
    float bax = innerRatio * -k1y, bay = innerRatio * k1x - 1;
    float h = std::clamp((px * bax + py * bay) / (bax * bax + bay * bay), 0.0f, r);
    float dx = px - bax * h, dy = py - bay * h;
    float s = (py * bax - px * bay) < 0 ? -1.0f : 1.0f;
    return std::hypot(dx, dy) * s;
}

// A sprite from a function of a point in a square from -1 to 1 (y up) and
// the size of one pixel in those units.
SpriteRef paintUnit(const std::string& name, int w, int h, const std::function<Color(P, float)>& fn) {
    auto s = std::make_shared<Sprite>();
    s->name = name;
    s->width = w;
    s->height = h;
    s->pixels.resize(size_t(w) * h * 4);
    float half = std::min(w, h) / 2.0f;
    float px = 1.0f / half;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            P p{(x + 0.5f - w / 2.0f) / half, (h / 2.0f - (y + 0.5f)) / half};
            Color c = fn(p, px);
            uint8_t* o = &s->pixels[(size_t(y) * w + x) * 4];
            o[0] = uint8_t(std::lround(clamp01(c.r) * 255));
            o[1] = uint8_t(std::lround(clamp01(c.g) * 255));
            o[2] = uint8_t(std::lround(clamp01(c.b) * 255));
            o[3] = uint8_t(std::lround(clamp01(c.a) * 255));
        }
    return s;
}

// Coverage from a distance in unit-square units.
float coverUnit(float d, float px) { return cover(d / px); }

SpriteRef withBorders(SpriteRef s, float border) {
    auto copy = std::make_shared<Sprite>(*s);
    copy->borderLeft = copy->borderRight = copy->borderTop = copy->borderBottom = border;
    return copy;
}

// The question mark of the icon: a hook, a stem and a dot, in units of `k`.
float questionMark(P p, float k) {
    P q{p.x / k, p.y / k};
    float hook = arc(q, {0, 0.30f}, 0.30f, -118, 180) - 0.13f;
    float stem = segment(q, {0, 0.0f}, {0, -0.2f}) - 0.13f;
    float dot = len({q.x, q.y + 0.5f}) - 0.13f;
    return std::min({hook, stem, dot}) * k;
}

}  // namespace

SpriteRef makeAppIcon(const std::string& name, int size) {
    const Color top = palette::PINK, bottom = Color::rgb(0x5B3CC4);
    return paintUnit(name, size, size, [=](P p, float px) {
        Color out = Color::clear();
        float tile = roundedBox(p, 0.98f, 0.98f, 0.42f);
        float t = clamp01((p.x - p.y) * 0.35f + 0.5f);  // diagonal: pink top left, violet bottom right
        paintOver(out, mix(top, bottom, t), coverUnit(tile, px));
        // A soft light in the upper left, as on the menu.
        float shine = 1 - smoothstep(0, 1.2f, len({p.x + 0.55f, p.y - 0.6f}));
        paintOver(out, Color{1, 1, 1, 0.25f * shine}, coverUnit(tile, px));
        paintOver(out, Color{0.1f, 0, 0.2f, 0.25f}, coverUnit(len({p.x, p.y + 0.05f}) - 0.66f, px * 3));
        paintOver(out, palette::WHITE, coverUnit(len(p) - 0.62f, px));
        paintOver(out, palette::INK, coverUnit(questionMark({p.x, p.y + 0.02f}, 0.9f), px));
        return out;
    });
}

SpriteRef makeLockTile(const std::string& name, int size) {
    auto s = paintUnit(name, size, size, [=](P p, float px) {
        Color out = Color::clear();
        paintOver(out, Color{1, 1, 1, 0.55f}, coverUnit(roundedBox(p, 0.98f, 0.98f, 0.44f), px));
        float body = roundedBox({p.x, p.y + 0.2f}, 0.4f, 0.3f, 0.09f);
        float shackle = std::min(arc(p, {0, 0.18f}, 0.24f, -90, 90), std::min(segment(p, {-0.24f, 0.18f}, {-0.24f, 0}),
                                                                         segment(p, {0.24f, 0.18f}, {0.24f, 0}))) -
                        0.07f;
        float keyhole = std::min(len({p.x, p.y + 0.14f}) - 0.08f, roundedBox({p.x, p.y + 0.27f}, 0.035f, 0.12f, 0.03f));
        float lock = std::max(std::min(body, shackle), -keyhole);
        paintOver(out, Color{1, 1, 1, 1}, coverUnit(lock, px));
        return out;
    });
    return s;
}

namespace {

// A round theme picture: a gradient disc in a white ring with a soft light.
Color themeDisc(P p, float px, Color top, Color bottom, Color& out) {
    float d = len(p);
    paintOver(out, Color{0.05f, 0, 0.15f, 0.35f}, coverUnit(len({p.x, p.y + 0.04f}) - 0.97f, px * 4));
    paintOver(out, palette::WHITE, coverUnit(d - 0.95f, px));
    Color face = mix(top, bottom, clamp01((0.85f - p.y) / 1.7f));
    paintOver(out, face, coverUnit(d - 0.84f, px));
    float shine = 1 - smoothstep(0, 0.9f, len({p.x + 0.3f, p.y - 0.45f}));
    paintOver(out, Color{1, 1, 1, 0.28f * shine}, coverUnit(d - 0.84f, px));
    return out;
}

}  // namespace

SpriteRef makeThemeContinuous(const std::string& name, int size) {
    return paintUnit(name, size, size, [=](P p, float px) {
        Color out = Color::clear();
        themeDisc(p, px, Color::rgb(0xFF7AA8), palette::ORANGE, out);
        // A lightning bolt: one answer after another, as fast as you can.
        float bolt = polygon(p, {{0.14f, 0.66f}, {-0.36f, -0.04f}, {-0.02f, -0.04f}, {-0.14f, -0.66f},
                                 {0.38f, 0.1f}, {0.03f, 0.1f}}) -
                     0.02f;
        paintOver(out, Color{0.45f, 0.08f, 0.0f, 0.35f}, coverUnit(polygon({p.x - 0.03f, p.y + 0.05f},
                                                                           {{0.14f, 0.66f}, {-0.36f, -0.04f},
                                                                            {-0.02f, -0.04f}, {-0.14f, -0.66f},
                                                                            {0.38f, 0.1f}, {0.03f, 0.1f}}),
                                                                   px * 3));
        paintOver(out, palette::WHITE, coverUnit(bolt, px));
        return out;
    });
}

SpriteRef makeThemeLevels(const std::string& name, int size) {
    return paintUnit(name, size, size, [=](P p, float px) {
        Color out = Color::clear();
        themeDisc(p, px, palette::CYAN, Color::rgb(0x2E7DE0), out);
        // Steps up to a star: one level after another.
        auto steps = [](P q) {
            return polygon(q, {{-0.58f, -0.5f}, {0.58f, -0.5f}, {0.58f, 0.16f}, {0.2f, 0.16f}, {0.2f, -0.1f},
                               {-0.19f, -0.1f}, {-0.19f, -0.3f}, {-0.58f, -0.3f}});
        };
        paintOver(out, Color{0.0f, 0.1f, 0.3f, 0.35f}, coverUnit(steps({p.x - 0.03f, p.y + 0.04f}), px * 3));
        paintOver(out, palette::WHITE, coverUnit(steps(p) - 0.015f, px));
        paintOver(out, palette::GOLD_DARK, coverUnit(star5({p.x - 0.39f, p.y - 0.42f}, 0.22f, 0.5f) - 0.03f, px));
        paintOver(out, palette::GOLD, coverUnit(star5({p.x - 0.39f, p.y - 0.43f}, 0.2f, 0.5f), px));
        return out;
    });
}

SpriteRef makeCard(const std::string& name, Color faceTop, Color faceBottom, Color lip, float lipPixels, int size,
                   int radius) {
    const float half = size / 2.0f;
    auto s = paintUnit(name, size, size, [=](P p, float px) {
        // Work in pixels for the card: its corners are a fixed size when sliced.
        P q{p.x / px, p.y / px};
        Color out = Color::clear();
        float body = roundedBox(q, half - 1, half - 1, float(radius));
        if (lipPixels > 0) paintOver(out, lip, cover(body));
        float faceHalfH = half - 1 - lipPixels / 2;
        P f{q.x, q.y - lipPixels / 2};
        float face = roundedBox(f, half - 1, faceHalfH, float(radius));
        float t = clamp01((faceHalfH - f.y) / (2 * faceHalfH));
        paintOver(out, mix(faceTop, faceBottom, t), cover(face));
        if (lipPixels > 0) {
            // A light line inside the top edge catches the light.
            float rim = std::abs(face + 2.5f);
            paintOver(out, Color{1, 1, 1, 0.55f * (1 - t)}, clamp01(1.2f - rim) * (f.y > 0 ? 1.0f : 0.0f));
        } else {
            // Flat: only a faint outline says where the answer was.
            paintOver(out, Color{1, 1, 1, 0.5f}, clamp01(1.5f - std::abs(face + 1.5f)));
        }
        return out;
    });
    return withBorders(s, float(radius) + lipPixels + 2);
}

SpriteRef makeMark(const std::string& name, Mark mark, Color disc, int size) {
    return paintUnit(name, size, size, [=](P p, float px) {
        Color out = Color::clear();
        paintOver(out, Color{0, 0, 0, 0.25f}, coverUnit(len({p.x, p.y + 0.06f}) - 0.96f, px * 3));
        paintOver(out, palette::WHITE, coverUnit(len(p) - 0.96f, px));
        paintOver(out, disc, coverUnit(len(p) - 0.82f, px));
        float glyph;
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
    return paintUnit(name, size, size, [=](P p, float px) {
        float d = 1e9f;
        switch (glyph) {
            case Glyph::Back:
                d = std::min(segment(p, {0.22f, 0.56f}, {-0.3f, 0}), segment(p, {-0.3f, 0}, {0.22f, -0.56f})) - 0.12f;
                break;
            case Glyph::Refresh: {
                d = arc(p, {0, 0}, 0.56f, -150, 110) - 0.12f;
                // The arrow head at the clockwise end points on round.
                float a = 110 * PI / 180;
                P e{0.56f * std::sin(a), 0.56f * std::cos(a)};
                P t{std::cos(a), -std::sin(a)};
                P n{std::sin(a), std::cos(a)};
                P tip{e.x + t.x * 0.34f, e.y + t.y * 0.34f};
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
                d = std::max(body, -std::min(pad, keys));
                break;
            }
        }
        return Color{1, 1, 1, coverUnit(d, px)};
    });
}

void registerGameArt(engine::Resources& resources) {
    namespace p = palette;
    registerArt(resources);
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
    o->stretch(-spread);
    o->rect().anchoredPosition = {0, -drop};
    passThrough(*o);
    return o;
}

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
