/*
 * Measures the distance from a point to simple shapes and turns colour functions into RGBA
 * sprites. A picture normally starts at fillUnit, which maps each pixel onto a square from -1 to 1
 * and hands the loop to fill. The callback can then call the distance functions and blend by the
 * coverage they give. No state is kept between calls.
 */
#include "scenes/Paint.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace art::paint {

// Projects p onto the line a-b and clamps the result to the segment, so beyond an end the distance
// is to that end. The points must differ, because the squared length is the divisor.
float segment(P p, P a, P b) {
    float bx = b.x - a.x, by = b.y - a.y, px = p.x - a.x, py = p.y - a.y;
    float h = std::clamp((px * bx + py * by) / (bx * bx + by * by), 0.0f, 1.0f);
    return std::hypot(px - bx * h, py - by * h);
}

float polygon(P p, std::initializer_list<P> pts) {
    std::vector<P> v(pts);
    // Squared distances are compared along the way, so one square root at the end is enough.
    float d = (p.x - v[0].x) * (p.x - v[0].x) + (p.y - v[0].y) * (p.y - v[0].y);
    float s = 1;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        P e{v[j].x - v[i].x, v[j].y - v[i].y};
        P w{p.x - v[i].x, p.y - v[i].y};
        float h = std::clamp((w.x * e.x + w.y * e.y) / (e.x * e.x + e.y * e.y), 0.0f, 1.0f);
        P b{w.x - e.x * h, w.y - e.y * h};
        d = std::min(d, b.x * b.x + b.y * b.y);
        // Each edge that crosses the height of p on one side of it flips the sign. The test takes
        // one end of the edge and leaves out the other, so a corner shared by two edges counts
        // once.
        bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

float arc(P p, P c, float r, float from, float to) {
    P d{p.x - c.x, p.y - c.y};
    // The swapped arguments put zero at the top and count clockwise: the point (1, 0) gives 90.
    // Results lie between -180 and 180, so `from` and `to` must lie there too, with `from` the
    // smaller.
    float angle = std::atan2(d.x, d.y) * 180.0f / PI;
    if (angle >= from && angle <= to) return std::abs(len(d) - r);
    auto end = [&](float deg) {
        float a = deg * PI / 180.0f;
        return P{c.x + r * std::sin(a), c.y + r * std::cos(a)};
    };
    P a = end(from), b = end(to);
    return std::min(len({p.x - a.x, p.y - a.y}), len({p.x - b.x, p.y - b.y}));
}

float star5(P p, float r, float innerRatio) {
    const float k1x = 0.809016994f, k1y = -0.587785252f;
    const float k2x = -k1x, k2y = k1y;
    // The star is folded onto itself by mirroring, so only one edge has to be measured.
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

engine::SpriteRef fill(const std::string& name, int w, int h, const std::function<Color(float, float)>& fn) {
    auto s = std::make_shared<engine::Sprite>();
    s->name = name;
    s->width = w;
    s->height = h;
    s->pixels.resize(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Color c = fn(x + 0.5f, y + 0.5f);
            uint8_t* p = &s->pixels[(size_t(y) * w + x) * 4];
            p[0] = uint8_t(std::lround(clamp01(c.r) * 255));
            p[1] = uint8_t(std::lround(clamp01(c.g) * 255));
            p[2] = uint8_t(std::lround(clamp01(c.b) * 255));
            p[3] = uint8_t(std::lround(clamp01(c.a) * 255));
        }
    return s;
}

engine::SpriteRef fillUnit(const std::string& name, int w, int h, const std::function<Color(P, float)>& fn) {
    // For 200 by 100 pixels half is 50, so x runs from -2 to 2, y from -1 to 1, and one pixel
    // measures 0.02.
    const float half = std::min(w, h) / 2.0f;
    const float px = 1.0f / half;
    return fill(name, w, h, [&](float x, float y) { return fn(P{(x - w / 2.0f) / half, (h / 2.0f - y) / half}, px); });
}

engine::SpriteRef withBorders(const engine::SpriteRef& s, float border) {
    // Sprites are shared by pointer, so the borders go on a copy and other users of the picture
    // are not affected.
    auto copy = std::make_shared<engine::Sprite>(*s);
    copy->borderLeft = copy->borderRight = copy->borderTop = copy->borderBottom = border;
    return copy;
}

}  // namespace art::paint
