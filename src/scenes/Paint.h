#pragma once
// The drawing kit the game's pictures are painted with: colours mixed and laid
// over one another, pixel coverage from signed distances, the distances to the
// few shapes the art is made of, and sprites filled from a function of the
// pixel.
//
// Distances are signed (negative inside) unless a shape says otherwise. The
// small helpers are inline because every pixel of every picture calls them.

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <string>

#include "engine/Math.h"
#include "engine/Resources.h"

namespace art::paint {

using engine::Color;

inline constexpr float PI = 3.14159265358979f;

inline float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

inline float smoothstep(float e0, float e1, float x) {
    float t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

inline Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Paints `src` with `coverage` over `dst`, both straight alpha.
inline void paintOver(Color& dst, Color src, float coverage) {
    float sa = clamp01(src.a * coverage);
    if (sa <= 0) return;
    float da = dst.a * (1 - sa);
    float a = sa + da;
    dst = {(src.r * sa + dst.r * da) / a, (src.g * sa + dst.g * da) / a, (src.b * sa + dst.b * da) / a, a};
}

// Coverage of a pixel by a shape from its distance in pixels.
inline float cover(float distance) { return clamp01(0.5f - distance); }
// The same for a distance in the units of a picture drawn on the unit
// square, `px` being the size of one pixel in those units.
inline float coverUnit(float distance, float px) { return cover(distance / px); }

struct P {
    float x, y;
};

inline float len(P p) { return std::hypot(p.x, p.y); }

// A rounded rectangle centred at the origin.
inline float roundedBox(P p, float halfW, float halfH, float radius) {
    float qx = std::abs(p.x) - (halfW - radius), qy = std::abs(p.y) - (halfH - radius);
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
}

// The segment a-b (not signed).
float segment(P p, P a, P b);
// A closed polygon (any winding).
float polygon(P p, std::initializer_list<P> pts);
// The part of a circle of radius `r` around `c` between the angles `from`
// and `to` (degrees from the top, clockwise), not signed.
float arc(P p, P c, float r, float from, float to);
// A five-pointed star centred at the origin, point up (y up), outer radius r.
float star5(P p, float r, float innerRatio);

// A sprite from a function of the pixel centre (x right, y down, in pixels).
engine::SpriteRef fill(const std::string& name, int w, int h, const std::function<Color(float, float)>& fn);
// A sprite from a function of a point on the square from -1 to 1 that the
// picture's shorter side spans (y up), and of the size of one pixel there.
engine::SpriteRef fillUnit(const std::string& name, int w, int h, const std::function<Color(P, float)>& fn);
// A copy of the sprite that is nine-sliced with the same border on every side.
engine::SpriteRef withBorders(const engine::SpriteRef& s, float border);

}  // namespace art::paint
