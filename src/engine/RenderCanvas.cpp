/*
 * Draws rectangles, pictures and text masks straight into the pixels of an SDL surface, in
 * premultiplied colour. A draw call lets bounds() cut its target to the clip, works out how much
 * of each pixel is covered, scales its packed colour by that and blends it with over(). The clip
 * is kept within the surface, so the pixel loops index rows and columns without further checks.
 * drawTexture and drawMask both refill the columns_ scratch array, so two draws on one canvas must
 * not run at the same time.
 */
#include "engine/RenderCanvas.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float TWO_PI = 6.28318530717958647692f;

float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// Red in the low byte, as SDL_PIXELFORMAT_ABGR8888 packs it.
constexpr uint32_t pack(uint32_t r, uint32_t g, uint32_t b, uint32_t a) { return r | g << 8 | b << 16 | a << 24; }

// Every channel times s/256 (s in 0..256), two channels per multiply.
inline uint32_t scalePx(uint32_t p, uint32_t s) {
    // Each channel sits in a 16-bit lane, and 255 * 256 = 65280 still fits, so no product spills
    // into its neighbour.
    uint32_t rb = ((p & 0x00FF00FFu) * s >> 8) & 0x00FF00FFu;
    uint32_t ag = (((p >> 8) & 0x00FF00FFu) * s >> 8) & 0x00FF00FFu;
    return rb | ag << 8;
}

// a + (b - a) * t/256 per channel.
inline uint32_t lerpPx(uint32_t a, uint32_t b, uint32_t t) {
    // Equal texels would blend to themselves anyway, so flat areas skip the multiplies.
    if (t == 0 || a == b) return a;
    // The two weights add up to 256, so the sum in a lane stays within 255 * 256.
    uint32_t it = 256 - t;
    uint32_t rb = (((a & 0x00FF00FFu) * it + (b & 0x00FF00FFu) * t) >> 8) & 0x00FF00FFu;
    uint32_t ag = ((((a >> 8) & 0x00FF00FFu) * it + ((b >> 8) & 0x00FF00FFu) * t) >> 8) & 0x00FF00FFu;
    return rb | ag << 8;
}

// Premultiplied source over the destination.
inline void over(uint32_t& dst, uint32_t src) {
    uint32_t a = src >> 24;
    if (a == 255) {
        dst = src;
        return;
    }
    if (src == 0) return;
    // No channel can overflow as long as the source's colours do not exceed its alpha: with alpha
    // 128 a destination of 255 scales to 127, and 127 + 128 = 255. For the same reason an opaque
    // destination stays opaque.
    dst = src + scalePx(dst, 256 - a);
}

// Straight colour to premultiplied packed pixel.
uint32_t premultiplied(Color c) {
    // Colour (1, 0.5, 0) at alpha 0.5 becomes 128, 64, 0 with alpha 128. No channel ends up above
    // the alpha, which over() relies on.
    float a = clamp01(c.a);
    auto ch = [&](float v) { return uint32_t(std::lround(clamp01(v) * a * 255.0f)); };
    return pack(ch(c.r), ch(c.g), ch(c.b), uint32_t(std::lround(a * 255.0f)));
}

// How much of the pixel span [p, p + 1) lies inside [lo, hi).
inline float overlap(int p, float lo, float hi) {
    // A rectangle starting at 10.25 covers 0.75 of pixel 10.
    float a = std::max(float(p), lo), b = std::min(float(p + 1), hi);
    return b > a ? b - a : 0.0f;
}

// Full coverage gives exactly 256, which scalePx leaves unchanged; 0.5 gives 128.
inline uint32_t toScale(float coverage) { return uint32_t(coverage * 256.0f + 0.5f); }

// Bilinear sampling along one axis: the two texels around `pos` (clamped to
// [lo, hi]) and the weight of the second in 256ths. A weight that rounds up
// to a whole texel takes the second texel outright.
inline void sampleAxis(float pos, int lo, int hi, int& i0, int& i1, uint32_t& frac) {
    // After the clamp pos is not negative, since callers pass lo >= 0, so the int cast below
    // rounds down. Position 3.25 gives texels 3 and 4 with weight 64; at hi both indices are the
    // last texel.
    pos = std::clamp(pos, float(lo), float(hi));
    i0 = int(pos);
    frac = uint32_t((pos - float(i0)) * 256.0f + 0.5f);
    i1 = std::min(i0 + 1, hi);
    if (frac >= 256) {
        i0 = i1;
        frac = 0;
    }
}

// Coverage of a pixel centre (offset v from the fill's centre) by a radial
// fill: the inside lies clockwise from the top up to the end angle. Distances
// to the two bounding rays give a soft one-pixel edge.
struct Wedge {
    bool active = false;
    bool wide = false;  // more than half a turn: the union of two half-planes
    float endX = 0, endY = 0;
    float cx = 0, cy = 0;
    // Places the end ray for an amount of the full turn. With y down the top is (0, -1), so a
    // quarter gives the end ray (1, 0), pointing right. A missing fill or a full turn leaves the
    // wedge inactive and the draw loops skip it.
    void setup(const RadialFill* radial, const PixelRect& shape) {
        active = radial && radial->amount < 1;
        if (!active) return;
        float phi = std::max(0.0f, radial->amount) * TWO_PI;
        // Up to half a turn the wedge is where both half-planes meet; beyond that it is everything
        // in either one, so coverage() switches from min to max.
        wide = radial->amount > 0.5f;
        endX = std::sin(phi);
        endY = -std::cos(phi);
        cx = (shape.x0 + shape.x1) / 2;
        cy = (shape.y0 + shape.y1) / 2;
    }
    float coverage(float px, float py) const {
        float vx = px - cx, vy = py - cy;
        float sStart = vx;                    // right of the upward ray
        // The end ray has length 1, so this is a distance in pixels. At a quarter turn it is -vy,
        // and min(vx, -vy) is positive only right of and above the centre.
        float sEnd = endY * vx - endX * vy;   // before the end ray, going clockwise
        float s = wide ? std::max(sStart, sEnd) : std::min(sStart, sEnd);
        // A pixel centre lying on a ray is half covered; half a pixel further in it is full.
        return clamp01(0.5f + s);
    }
};

}  // namespace

// --- Texture ----------------------------------------------------------------

Texture Texture::fromStraightRgba(const uint8_t* rgba, int width, int height) {
    Texture t;
    // The empty texture returned here has no levels, and drawTexture draws nothing for it.
    if (!rgba || width <= 0 || height <= 0) return t;
    Level base;
    base.width = width;
    base.height = height;
    base.pixels.resize(size_t(width) * height);
    for (size_t i = 0; i < base.pixels.size(); ++i) {
        const uint8_t* p = rgba + i * 4;
        uint32_t a = p[3];
        // Rounds to the nearest value; 255 maps to exactly a, and 200 at alpha 128 gives 100.
        auto pm = [a](uint32_t v) { return (v * a + 127) / 255; };
        base.pixels[i] = pack(pm(p[0]), pm(p[1]), pm(p[2]), a);
    }
    t.levels.push_back(std::move(base));
    // Halved copies (2x2 box filter) so a big picture drawn small does not shimmer.
    while (t.levels.back().width > 8 && t.levels.back().height > 8) {
        // This reference points into t.levels, so the push_back at the end of the pass, which may
        // move the levels, has to come after its last use.
        const Level& src = t.levels.back();
        Level half;
        // An odd last column or row is dropped, so 25 halves to 12. Halving stops once either side
        // is 8 or less: 100x20 gets copies of 50x10 and 25x5.
        half.width = src.width / 2;
        half.height = src.height / 2;
        half.pixels.resize(size_t(half.width) * half.height);
        for (int y = 0; y < half.height; ++y)
            for (int x = 0; x < half.width; ++x) {
                // Averaging premultiplied pixels keeps the colour of transparent texels out of the
                // result, as they weigh nothing.
                const uint32_t* r0 = &src.pixels[size_t(2 * y) * src.width + 2 * x];
                const uint32_t* r1 = r0 + src.width;
                uint32_t acc[4] = {0, 0, 0, 0};
                for (uint32_t p : {r0[0], r0[1], r1[0], r1[1]})
                    for (int c = 0; c < 4; ++c) acc[c] += (p >> (8 * c)) & 255;
                half.pixels[size_t(y) * half.width + x] =
                    pack((acc[0] + 2) / 4, (acc[1] + 2) / 4, (acc[2] + 2) / 4, (acc[3] + 2) / 4);
            }
        t.levels.push_back(std::move(half));
    }
    return t;
}

// --- clip -------------------------------------------------------------------------

ClipRect ClipRect::intersect(const ClipRect& o) const {
    ClipRect r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    // Rectangles that do not meet collapse to zero size instead of a negative one.
    if (r.x1 < r.x0) r.x1 = r.x0;
    if (r.y1 < r.y0) r.y1 = r.y0;
    return r;
}

// --- canvas ------------------------------------------------------------------------

RenderCanvas::RenderCanvas(int width, int height) : width_(width), height_(height) {
    if (width > 0 && height > 0)
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
    // Without a surface the size becomes 0, so the clip is empty and the drawing calls return
    // early.
    if (!surface_) width_ = height_ = 0;
    // One entry per surface column, indexed by x in the draws; it is sized once because the canvas
    // never changes size.
    columns_.resize(size_t(std::max(width_, 1)));
    resetClip();
    clear(Color::black());
}

RenderCanvas::~RenderCanvas() {
    if (surface_) SDL_FreeSurface(surface_);
}

uint32_t* RenderCanvas::row(int y) const {
    // The pitch is in bytes and may be larger than width * 4, so the row offset is added to a byte
    // pointer before the cast.
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface_->pixels) + size_t(y) * surface_->pitch);
}

// Fills the whole surface whatever the clip is. Alpha is forced to 1, and blending keeps it there.
void RenderCanvas::clear(Color c) {
    if (!surface_) return;
    uint32_t p = premultiplied(Color{c.r, c.g, c.b, 1});
    for (int y = 0; y < height_; ++y) std::fill_n(row(y), width_, p);
}

// Cutting the clip to the surface here is what keeps later pixel writes inside it.
void RenderCanvas::setClip(ClipRect c) { clip_ = c.intersect(ClipRect{0, 0, width_, height_}); }

void RenderCanvas::resetClip() { clip_ = ClipRect{0, 0, width_, height_}; }

// Gives the whole pixels a rectangle touches within the clip, or false when there is nothing to
// draw. Edges round outwards, so 10.3 to 20.2 gives pixels 10 to 20 (x1 = 21), and the caller's
// coverage thins the outer ones.
bool RenderCanvas::bounds(const PixelRect& r, ClipRect& out) const {
    if (!surface_ || r.empty() || clip_.empty()) return false;
    // NaN and infinity have to go before the int casts below, which are undefined for NaN.
    if (!std::isfinite(r.x0) || !std::isfinite(r.y0) || !std::isfinite(r.x1) || !std::isfinite(r.y1)) return false;
    // Far-off rectangles (an object flown off screen) must not overflow ints:
    // clamp to the clip while still a float.
    auto lo = [](float v, int min, int max) { return int(std::floor(std::clamp(v, float(min), float(max)))); };
    auto hi = [](float v, int min, int max) { return int(std::ceil(std::clamp(v, float(min), float(max)))); };
    // A rectangle wholly to one side of the clip has both edges clamped to the same value and so
    // comes out empty.
    out.x0 = lo(r.x0, clip_.x0, clip_.x1);
    out.y0 = lo(r.y0, clip_.y0, clip_.y1);
    out.x1 = hi(r.x1, clip_.x0, clip_.x1);
    out.y1 = hi(r.y1, clip_.y0, clip_.y1);
    return !out.empty();
}

void RenderCanvas::fillRect(PixelRect r, Color c, float radius, const RadialFill* radial) {
    // At amount 0 the two rays coincide and the soft edge would still paint a faint vertical line
    // through the centre.
    if (radial && radial->amount <= 0) return;
    uint32_t colour = premultiplied(c);
    if (colour == 0) return;
    ClipRect b;
    if (!bounds(r, b)) return;
    Wedge wedge;
    wedge.setup(radial, r);
    float hw = r.width() / 2, hh = r.height() / 2;
    float cx = r.x0 + hw, cy = r.y0 + hh;
    // The radius is at most half the shorter side: 50 on a 100x20 rectangle becomes 10, which
    // gives round ends.
    float rad = std::clamp(radius, 0.0f, std::min(hw, hh));
    // The rounded shape is this inner box grown by rad on all sides; qx and qy below measure how
    // far a pixel centre lies beyond it.
    float innerW = hw - rad, innerH = hh - rad;
    bool opaque = (colour >> 24) == 255;
    for (int y = b.y0; y < b.y1; ++y) {
        uint32_t* out = row(y);
        float qy = std::abs(y + 0.5f - cy) - innerH;
        for (int x = b.x0; x < b.x1; ++x) {
            float cov;
            // Square corners use exact area coverage, so fractional edges blend in proportion.
            if (rad == 0) {
                cov = overlap(x, r.x0, r.x1) * overlap(y, r.y0, r.y1);
            } else {
                // Signed distance to the rounded rectangle's edge.
                float qx = std::abs(x + 0.5f - cx) - innerW;
                // In the corner zones the distance is measured from the corner circle's centre,
                // elsewhere from the nearer side. In a 40x20 rectangle with radius 5, a point 18
                // across and 9 down from the centre has qx 3 and qy 4, so d = 5 - 5 = 0 and it is
                // half covered.
                float d = (qx > 0 && qy > 0) ? std::sqrt(qx * qx + qy * qy) - rad : std::max(qx, qy) - rad;
                cov = clamp01(0.5f - d);
            }
            if (wedge.active) cov *= wedge.coverage(x + 0.5f, y + 0.5f);
            if (cov <= 0) continue;
            // Full coverage in an opaque colour needs no blending, which spares most of a large
            // rectangle the multiplies.
            if (cov >= 1 && opaque)
                out[x] = colour;
            else
                over(out[x], scalePx(colour, toScale(cov)));
        }
    }
}

void RenderCanvas::drawTexture(const Texture& t, PixelRect src, PixelRect dst, Color tint, Flip flip,
                               const RadialFill* radial) {
    if (t.levels.empty() || src.empty()) return;
    if (radial && radial->amount <= 0) return;
    float ta = clamp01(tint.a);
    if (ta <= 0) return;
    ClipRect b;
    if (!bounds(dst, b)) return;

    // The smallest copy that is still at least as big as the drawn size.
    float shrink = std::min(src.width() / dst.width(), src.height() / dst.height());
    size_t level = 0;
    // Going by the less shrunk axis avoids blur: 400 texels drawn 90 wide, with the height shrunk
    // alike, go 4.4, 2.2, 1.1 and stop at level 2, which is 100 wide.
    while (shrink >= 2 && level + 1 < t.levels.size()) {
        shrink /= 2;
        ++level;
    }
    const Texture::Level& L = t.levels[level];
    // The real size ratio is used rather than a power of two, because odd sizes lose a texel when
    // halved.
    float kx = float(L.width) / float(t.width()), ky = float(L.height) / float(t.height());
    float u0 = src.x0 * kx, u1 = src.x1 * kx, v0 = src.y0 * ky, v1 = src.y1 * ky;
    int minI = std::clamp(int(std::floor(u0)), 0, L.width - 1);
    // The last texel that src touches: an edge at 20 gives texel 19. sampleAxis clamps to
    // minI..maxI, which keeps neighbouring parts of the texture out.
    int maxI = std::clamp(int(std::ceil(u1)) - 1, minI, L.width - 1);
    int minJ = std::clamp(int(std::floor(v0)), 0, L.height - 1);
    int maxJ = std::clamp(int(std::ceil(v1)) - 1, minJ, L.height - 1);
    float du = (u1 - u0) / dst.width(), dv = (v1 - v0) / dst.height();
    bool flipX = (int(flip) & int(Flip::X)) != 0, flipY = (int(flip) & int(Flip::Y)) != 0;

    for (int x = b.x0; x < b.x1; ++x) {
        float off = (x + 0.5f - dst.x0) * du;
        // Texel centres lie at half positions, hence the 0.5 taken off: at scale 1, pixel 3 gives
        // 3.5 - 0.5 = 3, exactly texel 3 with weight 0. A flipped picture walks back from the far
        // edge.
        float u = (flipX ? u1 - off : u0 + off) - 0.5f;
        Column& c = columns_[size_t(x)];
        sampleAxis(u, minI, maxI, c.i0, c.i1, c.frac);
        c.coverage = overlap(x, dst.x0, dst.x1);
    }
    // The colour factors include the tint's alpha because the texels are premultiplied: tint (1,
    // 0.5, 1) at alpha 0.5 gives 128, 64, 128 and alpha 128. White at full alpha gives 256
    // throughout and is skipped as plainTint.
    uint32_t tr = uint32_t(std::lround(clamp01(tint.r) * ta * 256)), tg = uint32_t(std::lround(clamp01(tint.g) * ta * 256)),
             tb = uint32_t(std::lround(clamp01(tint.b) * ta * 256)), tA = uint32_t(std::lround(ta * 256));
    bool plainTint = tr == 256 && tg == 256 && tb == 256 && tA == 256;
    Wedge wedge;
    // Set up from the unclipped dst, so that clipping does not shift the fill's centre.
    wedge.setup(radial, dst);

    // Columns wholly inside the picture need no coverage.
    int innerX0 = int(std::ceil(std::clamp(dst.x0, float(b.x0), float(b.x1))));
    // The max keeps a picture narrower than a pixel from being drawn twice: for 3.2 to 3.8 both
    // inner bounds become 4, and only the left edge loop draws pixel 3.
    int innerX1 = std::max(innerX0, int(std::floor(std::clamp(dst.x1, float(b.x0), float(b.x1)))));

    // When the picture is drawn larger than it is, many pixels share texels:
    // blend each row's texels vertically and tint them once, then each pixel
    // only mixes two neighbours.
    int texelSpan = maxI - minI + 1;
    bool shareTexels = texelSpan <= b.x1 - b.x0;
    // The buffer only grows, so repeated draws stop allocating once it has reached the widest row.
    if (shareTexels && rowTexels_.size() < size_t(texelSpan)) rowTexels_.resize(size_t(texelSpan));
    auto tinted = [&](uint32_t p) {
        if (plainTint || p == 0) return p;
        return pack(((p & 255) * tr) >> 8, (((p >> 8) & 255) * tg) >> 8, (((p >> 16) & 255) * tb) >> 8,
                    ((p >> 24) * tA) >> 8);
    };

    for (int y = b.y0; y < b.y1; ++y) {
        float covY = overlap(y, dst.y0, dst.y1);
        if (covY <= 0) continue;
        float off = (y + 0.5f - dst.y0) * dv;
        float v = (flipY ? v1 - off : v0 + off) - 0.5f;
        int j0, j1;
        uint32_t fy;
        sampleAxis(v, minJ, maxJ, j0, j1, fy);
        const uint32_t* r0 = &L.pixels[size_t(j0) * L.width];
        const uint32_t* r1 = &L.pixels[size_t(j1) * L.width];
        uint32_t* out = row(y);
        bool uniformRow = false;
        if (shareTexels) {
            for (int i = 0; i < texelSpan; ++i) rowTexels_[size_t(i)] = tinted(lerpPx(r0[minI + i], r1[minI + i], fy));
            // If the blended texels are all equal, mixing neighbours cannot change them, so the
            // whole row is one colour.
            uniformRow = std::all_of(rowTexels_.begin(), rowTexels_.begin() + texelSpan,
                                     [&](uint32_t p) { return p == rowTexels_[0]; });
        }
        auto samplePx = [&](const Column& c) -> uint32_t {
            // rowTexels_ starts at texel minI, so the column's indices are shifted by it.
            if (shareTexels) return lerpPx(rowTexels_[size_t(c.i0 - minI)], rowTexels_[size_t(c.i1 - minI)], c.frac);
            return tinted(lerpPx(lerpPx(r0[c.i0], r0[c.i1], c.frac), lerpPx(r1[c.i0], r1[c.i1], c.frac), fy));
        };
        // Pixels on the picture's edges are partly covered (and the radial
        // fill's edge is everywhere); those take the careful path.
        auto careful = [&](int x) {
            const Column& c = columns_[size_t(x)];
            float cov = c.coverage * covY;
            if (wedge.active) cov *= wedge.coverage(x + 0.5f, y + 0.5f);
            if (cov <= 0) return;
            uint32_t p = samplePx(c);
            if (p == 0) return;
            if (cov < 1) p = scalePx(p, toScale(cov));
            over(out[x], p);
        };
        if (wedge.active) {
            for (int x = b.x0; x < b.x1; ++x) careful(x);
            continue;
        }
        for (int x = b.x0; x < innerX0; ++x) careful(x);
        for (int x = innerX1; x < b.x1; ++x) careful(x);
        // Inner columns are fully covered across, so only the row's own coverage is left to apply.
        uint32_t rowScale = covY >= 1 ? 256 : toScale(covY);
        if (uniformRow) {
            // A row of one colour (a gradient running top to bottom): no sampling at all.
            uint32_t p = rowScale < 256 ? scalePx(rowTexels_[0], rowScale) : rowTexels_[0];
            if (p == 0) continue;
            // Alpha 255 means the row is fully covered and opaque, so it can overwrite what is
            // there.
            if ((p >> 24) == 255) {
                std::fill(out + innerX0, out + innerX1, p);
            } else {
                for (int x = innerX0; x < innerX1; ++x) over(out[x], p);
            }
            continue;
        }
        for (int x = innerX0; x < innerX1; ++x) {
            uint32_t p = samplePx(columns_[size_t(x)]);
            if (p == 0) continue;
            if (rowScale < 256) p = scalePx(p, rowScale);
            over(out[x], p);
        }
    }
}

void RenderCanvas::drawMask(const AlphaMask& m, PixelRect dst, Color c) {
    // Width, height and data are separate fields; a mask with too few bytes for its size is not
    // drawn.
    if (m.width <= 0 || m.height <= 0 || m.alpha.size() < size_t(m.width) * m.height) return;
    uint32_t colour = premultiplied(c);
    if (colour == 0) return;
    ClipRect b;
    if (!bounds(dst, b)) return;
    // Drawn at its own size on whole pixels (most text): no filtering needed.
    auto whole = [](float v) { return std::abs(v - std::round(v)) < 0.001f; };
    if (whole(dst.x0) && whole(dst.y0) && std::abs(dst.width() - float(m.width)) < 0.001f &&
        std::abs(dst.height() - float(m.height)) < 0.001f) {
        int ox = int(std::round(dst.x0)), oy = int(std::round(dst.y0));
        for (int y = b.y0; y < b.y1; ++y) {
            const uint8_t* src = &m.alpha[size_t(y - oy) * m.width];
            uint32_t* out = row(y);
            // a + (a >> 7) stretches 0..255 to 0..256, so that full coverage keeps the colour
            // exact: 255 becomes 256, 128 becomes 129, 127 stays.
            for (int x = b.x0; x < b.x1; ++x)
                if (uint32_t a = src[x - ox]) over(out[x], scalePx(colour, a + (a >> 7)));
        }
        return;
    }
    float du = float(m.width) / dst.width(), dv = float(m.height) / dst.height();
    for (int x = b.x0; x < b.x1; ++x) {
        Column& col = columns_[size_t(x)];
        // The whole mask is the source here, so sampling is clamped to its first and last texel.
        sampleAxis((x + 0.5f - dst.x0) * du - 0.5f, 0, m.width - 1, col.i0, col.i1, col.frac);
        col.coverage = overlap(x, dst.x0, dst.x1);
    }
    for (int y = b.y0; y < b.y1; ++y) {
        float covY = overlap(y, dst.y0, dst.y1);
        if (covY <= 0) continue;
        int j0, j1;
        uint32_t fy;
        sampleAxis((y + 0.5f - dst.y0) * dv - 0.5f, 0, m.height - 1, j0, j1, fy);
        const uint8_t* r0 = &m.alpha[size_t(j0) * m.width];
        const uint8_t* r1 = &m.alpha[size_t(j1) * m.width];
        uint32_t* out = row(y);
        for (int x = b.x0; x < b.x1; ++x) {
            const Column& col = columns_[size_t(x)];
            // Both weights are in 256ths and are shifted out together below; the largest sum, 255
            // * 65536, fits in 32 bits.
            uint32_t top = r0[col.i0] * (256 - col.frac) + r0[col.i1] * col.frac;
            uint32_t bottom = r1[col.i0] * (256 - col.frac) + r1[col.i1] * col.frac;
            uint32_t a = (top * (256 - fy) + bottom * fy) >> 16;  // 0..255
            if (a == 0) continue;
            float cov = col.coverage * covY;
            // Mask value and edge coverage combine into one scale: 255 at full coverage gives 256,
            // and 128 at half coverage gives 64.
            uint32_t s = (a * toScale(cov) + 127) / 255;  // 0..256
            over(out[x], scalePx(colour, s));
        }
    }
}

Color RenderCanvas::pixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
    uint32_t p = row(y)[x];
    float a = float(p >> 24) / 255.0f;
    // Divides the alpha back out; the min catches results a little over 1 from rounding, and alpha
    // 0 gives black instead of a division by zero.
    auto ch = [&](int shift) { return a > 0 ? std::min(1.0f, float((p >> shift) & 255) / 255.0f / a) : 0.0f; };
    return {ch(0), ch(8), ch(16), a};
}

}  // namespace engine
