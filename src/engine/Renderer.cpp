/*
 * Draws the world's tree into an offscreen canvas, skips frames that would look the same, and
 * saves the canvas as a PNG. render() sorts the roots, gathers button tints from the active tree
 * into tints_, then walks the tree again through drawObject, which hands alpha and clip down and
 * passes images and texts to drawImage and drawText. Tints must be complete before the first image
 * is drawn, because a button may come later in the walk than its target. signature() hashes the
 * same tree, and renderIfChanged() compares that with the value render() stored last.
 */
#include "engine/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/Ui.h"
#include "engine/World.h"

namespace engine {

namespace {

// How dark a text's shadow is (where it lies: textShadowOffset).
constexpr float SHADOW_ALPHA = 0.45f;

Color withAlpha(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

}  // namespace

// --- letterbox ----------------------------------------------------------------

Letterbox fitCanvas(int windowWidth, int windowHeight) {
    Letterbox b;
    // A window with no area gets an empty box at scale 1.
    if (windowWidth <= 0 || windowHeight <= 0) return b;
    // The tighter side decides. A 1920 x 1080 window gives min(2.67, 0.84375), so the box is 608 x
    // 1080 (607.5 rounds up) at x = 656, y = 0.
    b.scale = std::min(windowWidth / CANVAS_WIDTH, windowHeight / CANVAS_HEIGHT);
    b.w = std::max(1, int(std::lround(CANVAS_WIDTH * b.scale)));
    b.h = std::max(1, int(std::lround(CANVAS_HEIGHT * b.scale)));
    b.x = (windowWidth - b.w) / 2;
    b.y = (windowHeight - b.h) / 2;
    return b;
}

// Undoes the offset and scale, then flips y. Points over the bars are not clamped, so they come
// out beyond the canvas range.
Vec2 windowToCanvas(const Letterbox& box, float x, float y) {
    float s = box.scale > 0 ? box.scale : 1;
    return {(x - box.x) / s, CANVAS_HEIGHT - (y - box.y) / s};
}

// --- renderer -------------------------------------------------------------------

Renderer::Renderer() : canvas_(int(CANVAS_WIDTH), int(CANVAS_HEIGHT)) {
    if (!canvas_.ok()) error_ = std::string("cannot make the drawing surface: ") + SDL_GetError();
    pixelsPerUnit_ = canvas_.ok() ? canvas_.width() / CANVAS_WIDTH : 1;
    // clear() keeps the capacity, so refilling these lists each frame allocates only when a world
    // outgrows them.
    roots_.reserve(16);
    tints_.reserve(64);
}

Renderer::~Renderer() = default;

// r.y is the bottom edge, so the top pixel edge comes from r.y + r.h. At one pixel per unit, a
// rect at y = 100 and 50 high covers pixel rows 1130 to 1180.
PixelRect Renderer::toPixels(const Rect& r) const {
    float s = pixelsPerUnit_;
    return {r.x * s, (CANVAS_HEIGHT - (r.y + r.h)) * s, (r.x + r.w) * s, (CANVAS_HEIGHT - r.y) * s};
}

Color Renderer::colorAt(Vec2 p) const {
    // floor, not a plain cast: -0.3 must give column -1, where a cast would give 0, a column
    // inside the canvas.
    int x = int(std::floor(p.x * pixelsPerUnit_));
    int y = int(std::floor((CANVAS_HEIGHT - p.y) * pixelsPerUnit_));
    return canvas_.pixel(x, y);
}

// Converts a sprite on first use and keeps the result by the sprite's address, so pixels edited in
// place later are not picked up. nullptr makes drawImage fall back to a plain rectangle.
const Texture* Renderer::texture(const SpriteRef& sprite) {
    if (!sprite || sprite->width <= 0 || sprite->height <= 0 ||
        sprite->pixels.size() < size_t(sprite->width) * sprite->height * 4)
        return nullptr;
    auto it = textures_.find(sprite.get());
    // A live owner means the same sprite (a dead one may share its address).
    if (it != textures_.end() && !it->second.owner.expired()) return &it->second.texture;
    // The entry holds the sprite weakly, so the cache does not keep it alive.
    TextureEntry e{sprite, Texture::fromStraightRgba(sprite->pixels.data(), sprite->width, sprite->height)};
    // Must overwrite: a dead sprite's entry may still sit under this address, and a plain insert
    // would keep its old picture.
    auto [pos, inserted] = textures_.insert_or_assign(sprite.get(), std::move(e));
    return &pos->second.texture;
}

// Both render() and signature() refill roots_ here, so its pointers serve only the walk that
// follows.
void Renderer::sortRoots(World& world) {
    roots_.clear();
    world.forEachRoot([this](GameObject* r) { roots_.push_back(r); });
    // Stable by sort order, without the buffer std::stable_sort may allocate.
    for (size_t i = 1; i < roots_.size(); ++i)
        for (size_t j = i; j > 0 && roots_[j - 1]->sortOrder() > roots_[j]->sortOrder(); --j)
            std::swap(roots_[j - 1], roots_[j]);
}

void Renderer::render(World& world) {
    if (!canvas_.ok()) return;
    ++frames_;
    canvas_.resetClip();
    canvas_.clear(background);

    sortRoots(world);
    tints_.clear();
    for (GameObject* r : roots_) collectTints(*r);
    ClipRect all{0, 0, canvas_.width(), canvas_.height()};
    for (GameObject* r : roots_) drawObject(*r, 1.0f, all);
    canvas_.resetClip();
    text_.endFrame();
    // signature() rebuilds roots_, so it has to stay outside the loops over that list.
    drawnSignature_ = signature(world);
    drawnOnce_ = true;

    // Forget pictures of sprites nobody holds any more.
    if (frames_ % 600 == 0)
        for (auto it = textures_.begin(); it != textures_.end();)
            it = it->second.owner.expired() ? textures_.erase(it) : std::next(it);
}

bool Renderer::renderIfChanged(World& world) {
    uint64_t now = signature(world);
    // drawnOnce_ covers the first call, when drawnSignature_ does not yet stand for a drawn frame.
    if (drawnOnce_ && now == drawnSignature_) return false;
    render(world);
    return true;
}

namespace {

// FNV-1a over the bytes of each value.
template <class T>
void mix(uint64_t& h, const T& v) {
    // Reads raw bytes, so T must have no padding (its bytes may differ between equal values) and
    // no indirection: a std::string would be hashed by its internals, which is why digest() passes
    // in a ready hash of the text.
    const unsigned char* p = reinterpret_cast<const unsigned char*>(&v);
    for (size_t i = 0; i < sizeof(T); ++i) h = (h ^ p[i]) * 0x100000001B3ull;
}
void mixColor(uint64_t& h, const Color& c) {
    mix(h, c.r);
    mix(h, c.g);
    mix(h, c.b);
    mix(h, c.a);
}

}  // namespace

uint64_t Renderer::signature(World& world) {
    uint64_t h = 0xCBF29CE484222325ull;
    mixColor(h, background);
    sortRoots(world);
    for (GameObject* r : roots_) digest(*r, h);
    return h;
}

// Everything drawObject, drawImage and drawText read, in the same walk.
void Renderer::digest(const GameObject& o, uint64_t& h) const {
    mix(h, o.liveId());
    mix(h, o.activeSelf());
    // Changes inside a hidden subtree do not count, but the flag mixed in above makes hiding or
    // showing it count.
    if (!o.activeSelf()) return;
    mix(h, o.alpha());
    mix(h, o.sortOrder());
    mix(h, o.clipsChildren());
    Rect r = o.canvasRect();
    Rect local = o.localRect();
    mix(h, r);
    // The local size is hashed beside the canvas rectangle because drawText lays text out in the
    // former and stretches it to the latter.
    mix(h, local.w);
    mix(h, local.h);
    for (auto& c : o.components()) {
        mix(h, c->enabled());
        if (auto* img = dynamic_cast<const Image*>(c.get())) {
            mixColor(h, img->color);
            mix(h, static_cast<const void*>(img->sprite.get()));
            mix(h, img->type);
            mix(h, img->fillMethod);
            mix(h, img->fillAmount);
            mix(h, img->preserveAspect);
            mix(h, img->cornerRadius);
        } else if (auto* txt = dynamic_cast<const Text*>(c.get())) {
            mixColor(h, txt->color);
            mix(h, std::hash<std::string_view>{}(txt->text()));
            mix(h, txt->fontSize);
            mix(h, txt->minFontSize);
            mix(h, txt->bold);
            mix(h, txt->bestFit);
            mix(h, txt->wrap);
            mix(h, txt->shadow);
            mix(h, txt->alignment);
        } else if (auto* b = dynamic_cast<const Button*>(c.get())) {
            // A button's state shows on its target image, so both the colour and the target
            // matter.
            mixColor(h, b->stateColor());
            mix(h, static_cast<const void*>(b->target()));
        }
    }
    // The count records the tree's shape, so a child that becomes a sibling alters the digest.
    mix(h, o.childCount());
    for (auto& ch : o.children()) digest(*ch, h);
}

// Buttons that are disabled or have no target add nothing. Two buttons on one image add two
// entries, and drawImage multiplies both in.
void Renderer::collectTints(GameObject& o) {
    if (!o.activeSelf()) return;
    for (auto& c : o.components()) {
        auto* b = dynamic_cast<Button*>(c.get());
        if (!b || !b->enabled()) continue;
        if (const Image* target = b->target()) tints_.emplace_back(target, b->stateColor());
    }
    for (auto& ch : o.children()) collectTints(*ch);
}

void Renderer::drawObject(GameObject& o, float parentAlpha, ClipRect clip) {
    if (!o.activeSelf()) return;
    float alpha = parentAlpha * o.alpha();
    // Ends the whole subtree, since the children would multiply this same alpha further.
    if (alpha <= 0.001f) return;
    // Needed for every object: a sibling drawn before may have left the narrower clip of its own
    // children.
    canvas_.setClip(clip);
    for (auto& c : o.components()) {
        if (!c->enabled()) continue;
        if (auto* img = dynamic_cast<const Image*>(c.get()))
            drawImage(*img, o, alpha);
        else if (auto* txt = dynamic_cast<const Text*>(c.get()))
            drawText(*txt, o, alpha);
    }
    if (o.childCount() == 0) return;
    // The object's own components were drawn with the clip it was given; only its children get the
    // narrower one. Intersecting means nested clips can only shrink.
    ClipRect inner = clip;
    if (o.clipsChildren()) {
        PixelRect r = toPixels(o.canvasRect());
        // Far outside the canvas is as good as its edge (and keeps ints sane).
        auto px = [](float v) { return int(std::lround(std::clamp(v, -1.0e6f, 1.0e6f))); };
        inner = clip.intersect(ClipRect{px(r.x0), px(r.y0), px(r.x1), px(r.y1)});
        if (inner.empty()) return;
    }
    for (auto& ch : o.children()) drawObject(*ch, alpha, inner);
}

void Renderer::drawImage(const Image& img, const GameObject& o, float alpha) {
    Color color = img.color;
    for (auto& [target, tint] : tints_)
        if (target == &img) color = color * tint;
    color = withAlpha(color, alpha);
    if (color.a <= 0.001f) return;

    Rect cr = o.canvasRect();
    PixelRect dst = toPixels(cr);
    if (dst.empty()) return;
    Vec3 scale = o.lossyScale();
    RenderCanvas::Flip flip = RenderCanvas::Flip::None;
    if (scale.x < 0 && scale.y < 0)
        flip = RenderCanvas::Flip::Both;
    else if (scale.x < 0)
        flip = RenderCanvas::Flip::X;
    else if (scale.y < 0)
        flip = RenderCanvas::Flip::Y;
    // Scales sprite borders and corner radius. The smaller axis is used for both directions, so
    // corners are not distorted: a scale of 2 x 1 gives 1 at one pixel per unit.
    float unit = pixelsPerUnit_ * std::min(std::abs(scale.x), std::abs(scale.y));

    bool filled = img.type == ImageType::Filled;
    float fill = std::clamp(img.fillAmount, 0.0f, 1.0f);
    if (filled && fill <= 0) return;
    RadialFill radial{fill};
    // Only a radial fill needs a wedge; horizontal and vertical fills shorten the rectangle
    // instead. The pointer refers to a local, so it is good only during this call.
    const RadialFill* wedge = filled && img.fillMethod == FillMethod::Radial360 ? &radial : nullptr;

    const Texture* tex = texture(img.sprite);
    if (!tex) {
        // A plain rectangle of the colour.
        if (filled && img.fillMethod == FillMethod::Horizontal) dst.x1 = dst.x0 + dst.width() * fill;
        // y0 is the top edge, so moving it down leaves the bottom part: a 100-pixel bar at 0.25
        // keeps its lowest 25.
        if (filled && img.fillMethod == FillMethod::Vertical) dst.y0 = dst.y1 - dst.height() * fill;
        canvas_.fillRect(dst, color, img.cornerRadius * unit, wedge);
        return;
    }

    const Sprite& sp = *img.sprite;
    float sw = float(sp.width), sh = float(sp.height);
    PixelRect src{0, 0, sw, sh};
    // Without a border the nine pieces would come down to the middle one, so such a sprite takes
    // the plain path below.
    bool sliced = img.type == ImageType::Sliced &&
                  (sp.borderLeft > 0 || sp.borderRight > 0 || sp.borderTop > 0 || sp.borderBottom > 0);
    if (sliced) {
        // Nine pieces: corners keep their size, edges stretch one way, the middle both.
        float l = sp.borderLeft * unit, r = sp.borderRight * unit, t = sp.borderTop * unit, b = sp.borderBottom * unit;
        // Borders too wide for the box shrink in proportion: 30 and 10 in a 20-pixel box give k =
        // 0.5, so 15 and 5 with no middle left.
        if (l + r > dst.width()) {
            float k = dst.width() / (l + r);
            l *= k;
            r *= k;
        }
        if (t + b > dst.height()) {
            float k = dst.height() / (t + b);
            t *= k;
            b *= k;
        }
        // Inner seams on whole pixels, so neighbouring pieces meet without a faint line.
        float xs[4] = {dst.x0, std::round(dst.x0 + l), std::round(dst.x1 - r), dst.x1};
        float ys[4] = {dst.y0, std::round(dst.y0 + t), std::round(dst.y1 - b), dst.y1};
        // Rounding can push a seam past an outer edge: x0 = 0.4 with no left border rounds to 0.
        // Clamping in this order keeps the four edges ascending.
        xs[1] = std::clamp(xs[1], xs[0], xs[3]);
        xs[2] = std::clamp(xs[2], xs[1], xs[3]);
        ys[1] = std::clamp(ys[1], ys[0], ys[3]);
        ys[2] = std::clamp(ys[2], ys[1], ys[3]);
        // Source cuts use the unscaled borders, so a shrunken corner still shows its whole
        // picture.
        float us[4] = {0, sp.borderLeft, sw - sp.borderRight, sw};
        float vs[4] = {0, sp.borderTop, sh - sp.borderBottom, sh};
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) {
                PixelRect d{xs[col], ys[row], xs[col + 1], ys[row + 1]};
                PixelRect s{us[col], vs[row], us[col + 1], vs[row + 1]};
                // A side without a border gives a piece of no width or height.
                if (d.empty() || s.empty()) continue;
                canvas_.drawTexture(*tex, s, d, color);
            }
        return;
    }

    if (img.preserveAspect && !filled) {
        // Largest size that fits, centred: a 200 x 100 sprite in a 100 x 100 box gets k = 0.5 and
        // is drawn 100 x 50.
        float k = std::min(dst.width() / sw, dst.height() / sh);
        float w = sw * k, h = sh * k;
        float cx = (dst.x0 + dst.x1) / 2, cy = (dst.y0 + dst.y1) / 2;
        dst = {cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2};
    }
    if (filled && img.fillMethod == FillMethod::Horizontal) {
        // Box and source are cut by the same fraction, so the picture is uncovered rather than
        // squeezed.
        dst.x1 = dst.x0 + dst.width() * fill;
        src.x1 = sw * fill;
    } else if (filled && img.fillMethod == FillMethod::Vertical) {
        dst.y0 = dst.y1 - dst.height() * fill;
        // Source rows run downwards, so the lower part is kept to match: 80 rows at 0.25 start at
        // row 60.
        src.y0 = sh * (1 - fill);
    }
    canvas_.drawTexture(*tex, src, dst, color, flip, wedge);
}

void Renderer::drawText(const Text& txt, const GameObject& o, float alpha) {
    if (txt.text().empty()) return;
    Color color = withAlpha(txt.color, alpha);
    if (color.a <= 0.001f) return;
    Rect local = o.localRect();
    // The box is the unscaled local size, so an object that only changes scale keeps its line
    // breaks and its cached mask; the mask is stretched below.
    int boxW = int(std::lround(local.w)), boxH = int(std::lround(local.h));
    if (boxW <= 0 || boxH <= 0) return;
    PixelRect dst = toPixels(o.canvasRect());
    if (dst.empty()) return;
    const TextImage* image = text_.render(txt.text(), textStyleOf(txt), boxW, boxH);
    if (!image) return;
    float sx = dst.width() / float(boxW), sy = dst.height() / float(boxH);
    // Only the corner is set here. The far edges follow after rounding, so that rounding moves the
    // mask without resizing it.
    PixelRect at{dst.x0 + image->offsetX * sx, dst.y0 + image->offsetY * sy, 0, 0};
    // Unscaled text lands on whole pixels, as crisp as the font made it.
    if (std::abs(sx - 1) < 0.001f && std::abs(sy - 1) < 0.001f) {
        at.x0 = std::round(at.x0);
        at.y0 = std::round(at.y0);
    }
    at.x1 = at.x0 + image->mask.width * sx;
    at.y1 = at.y0 + image->mask.height * sy;
    if (txt.shadow) {
        // Uses the size the text was laid out at, which best fit may have made smaller than
        // txt.fontSize. Size 100 gives 3.5 units, size 36 the minimum of 2.
        float d = textShadowOffset(image->fontSize) * std::min(sx, sy);
        PixelRect s{at.x0 + d, at.y0 + d, at.x1 + d, at.y1 + d};
        // Drawn before the text so it lies beneath, and scaled by the text's alpha so both fade
        // together.
        canvas_.drawMask(image->mask, s, Color{0, 0, 0, SHADOW_ALPHA * color.a});
    }
    canvas_.drawMask(image->mask, at, color);
}

bool Renderer::screenshot(const std::string& path, std::string* error) const {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    if (!canvas_.ok()) return fail("nothing to save: " + error_);
    if (path.empty()) return fail("no file name given");
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "wb");
    if (!file) return fail("cannot write \"" + path + "\": " + SDL_GetError());
    // The 0 leaves the file open, so the close below can be checked separately.
    int saved = IMG_SavePNG_RW(canvas_.surface(), file, 0);
    // Copied before the close, which may replace the message; the first failure is the one
    // reported.
    std::string why = saved != 0 ? std::string(IMG_GetError()) : std::string();
    // The last bytes reach the file only when it closes: a full disk says
    // so there, not in the writes before.
    if (SDL_RWclose(file) != 0 && why.empty()) why = SDL_GetError();
    if (!why.empty()) return fail("cannot write \"" + path + "\": " + why);
    return true;
}

}  // namespace engine
