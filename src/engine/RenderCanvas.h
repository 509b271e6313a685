#pragma once
// The pixels a frame is drawn into: an RGBA surface with the few drawing
// operations the UI needs (rectangles with antialiased rounded corners,
// stretched pictures with bilinear filtering, text coverage masks, radial
// fills), all clipped to a rectangle.
//
// We rasterise ourselves instead of going through SDL's software renderer:
// it gives antialiased shapes, filtered scaling with colour multiplication in
// one pass, and a frame that allocates nothing once its pictures are made.
// The surface is still an SDL_Surface, so PNG export and the window's
// streaming texture take it as it is.
//
// Coordinates here are surface pixels with y growing downwards; the renderer
// turns canvas rectangles (y up) into these.

#include <cstdint>
#include <vector>

#include "engine/Math.h"

struct SDL_Surface;

namespace engine {

// A picture ready to draw: premultiplied RGBA (packed as SDL's ABGR8888, red in
// the low byte), rows from the top, with halved copies for drawing it small.
struct Texture {
    struct Level {
        int width = 0, height = 0;
        std::vector<uint32_t> pixels;
    };
    std::vector<Level> levels;

    // From straight-alpha RGBA bytes (a sprite's pixels).
    static Texture fromStraightRgba(const uint8_t* rgba, int width, int height);
    int width() const { return levels.empty() ? 0 : levels[0].width; }
    int height() const { return levels.empty() ? 0 : levels[0].height; }
};

// 8-bit coverage, rows from the top (rendered text).
struct AlphaMask {
    int width = 0, height = 0;
    std::vector<uint8_t> alpha;
};

// A rectangle in surface pixels with fractional edges, y down.
struct PixelRect {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float width() const { return x1 - x0; }
    float height() const { return y1 - y0; }
    bool empty() const { return !(x1 > x0 && y1 > y0); }
};

// Whole pixels, half-open: [x0, x1) x [y0, y1).
struct ClipRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    ClipRect intersect(const ClipRect& o) const;
};

// The part of a shape shown by a radial fill: `amount` of a full turn,
// clockwise from the top, around the centre of the shape.
struct RadialFill {
    float amount = 1;
};

class RenderCanvas {
public:
    RenderCanvas(int width, int height);
    ~RenderCanvas();
    RenderCanvas(const RenderCanvas&) = delete;
    RenderCanvas& operator=(const RenderCanvas&) = delete;

    bool ok() const { return surface_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }
    SDL_Surface* surface() const { return surface_; }

    void clear(Color c);
    void setClip(ClipRect c);
    void resetClip();
    const ClipRect& clip() const { return clip_; }

    // A plain rectangle; `radius` rounds its corners (pixels).
    void fillRect(PixelRect r, Color c, float radius = 0, const RadialFill* radial = nullptr);
    // The `src` part of a texture (level-0 texels, y down) stretched over `dst`,
    // multiplied by `tint` (straight alpha). Sampling stays inside `src`, so
    // the nine pieces of a sliced picture never bleed into each other.
    enum class Flip { None = 0, X = 1, Y = 2, Both = 3 };
    void drawTexture(const Texture& t, PixelRect src, PixelRect dst, Color tint, Flip flip = Flip::None,
                     const RadialFill* radial = nullptr);
    // A coverage mask stretched over `dst`, in colour `c`.
    void drawMask(const AlphaMask& m, PixelRect dst, Color c);

    // The colour of one pixel (straight alpha), for tests and probes.
    Color pixel(int x, int y) const;

private:
    uint32_t* row(int y) const;
    bool bounds(const PixelRect& r, ClipRect& out) const;

    int width_ = 0, height_ = 0;
    SDL_Surface* surface_ = nullptr;
    ClipRect clip_;
    // Per-column sampling positions, reused every draw.
    struct Column {
        int i0, i1;
        uint32_t frac;  // 0..256
        float coverage;
    };
    std::vector<Column> columns_;
    std::vector<uint32_t> rowTexels_;  // one row of a magnified picture, blended and tinted
};

}  // namespace engine
