#include "engine/TextFit.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/GameObject.h"
#include "engine/Ui.h"
#include "engine/World.h"

namespace engine {

namespace {

// Letters and pictures count where they are more than faintly drawn: the
// edge of a soft glow or of a letter's antialiasing is air to the eye.
constexpr uint8_t SEEN_ALPHA = 64;
// A picture under more than this share of a text's rectangle is what the
// text is written on, not a neighbour.
constexpr float BACKDROP_SHARE = 0.25f;

Rect inflated(Rect r, float by) { return {r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by}; }
bool overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
bool containsRect(const Rect& outer, const Rect& inner, float slack) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.x + inner.w <= outer.x + outer.w + slack &&
           inner.y + inner.h <= outer.y + outer.h + slack;
}
float area(const Rect& r) { return r.w * r.h; }

bool shown(const GameObject& o) {
    if (!o.activeInHierarchy()) return false;
    for (const GameObject* p = &o; p; p = p->parent())
        if (p->alpha() <= 0.001f) return false;
    return true;
}

// A picture a player sees: a visible colour, and something left of a fill.
const Image* visibleImage(const GameObject& o) {
    const auto* img = o.getComponent<Image>();
    if (!img || !img->enabled() || img->color.a <= 0.02f) return nullptr;
    if (img->type == ImageType::Filled && img->fillAmount <= 0) return nullptr;
    return img;
}

// The picture the text is drawn on: its nearest ancestor with one.
const GameObject* controlOf(const GameObject& o) {
    for (const GameObject* p = o.parent(); p; p = p->parent())
        if (visibleImage(*p)) return p;
    return nullptr;
}

// Fractions (left, top, right, bottom) of a sprite that are seen.
struct Extent {
    float x0 = 0, y0 = 0, x1 = 1, y1 = 1;
};
Extent seenExtent(const Sprite& s) {
    int minX = s.width, minY = s.height, maxX = -1, maxY = -1;
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x)
            if (s.pixels[(size_t(y) * s.width + x) * 4 + 3] > SEEN_ALPHA) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    if (maxX < 0) return {0, 0, 0, 0};
    return {float(minX) / s.width, float(minY) / s.height, float(maxX + 1) / s.width, float(maxY + 1) / s.height};
}

class Checker {
public:
    Checker(TextRenderer& renderer) : renderer_(renderer) {}

    void check(const Text& text, std::vector<TextFault>& out) {
        const GameObject& o = text.gameObject();
        if (text.text().empty() || !text.enabled() || text.color.a <= 0.001f || !shown(o)) return;
        TextPlacement placed;
        if (!placeText(renderer_, text, placed)) return;
        std::vector<std::string> faults;
        if (!placed.layout.fits)
            faults.push_back("does not fit its " + std::to_string(int(placed.box.w)) + " x " +
                             std::to_string(int(placed.box.h)) + " rectangle, even at size " +
                             std::to_string(placed.layout.fontSize));
        if (const GameObject* control = controlOf(o); control && !containsRect(control->canvasRect(), placed.ink, 1))
            faults.push_back("spills out of \"" + control->path() + "\"");
        if (const GameObject* parent = o.parent())
            for (auto& sibling : parent->children())
                if (sibling.get() != &o) neighbours(o, placed, *sibling, faults);
        for (std::string& f : faults) out.push_back({o.path(), text.text(), "\"" + text.text() + "\" " + f});
    }

private:
    // Where a picture is seen on the canvas.
    Rect seenRect(const GameObject& o, const Image& img) {
        Rect r = o.canvasRect();
        if (!img.sprite || img.type != ImageType::Simple || img.sprite->width <= 0 || img.sprite->height <= 0) return r;
        const Sprite& s = *img.sprite;
        if (img.preserveAspect) {
            float scale = std::min(r.w / s.width, r.h / s.height);
            float w = s.width * scale, h = s.height * scale;
            r = {r.x + (r.w - w) / 2, r.y + (r.h - h) / 2, w, h};
        }
        auto it = extents_.find(&s);
        if (it == extents_.end()) it = extents_.emplace(&s, seenExtent(s)).first;
        const Extent& e = it->second;
        // Sprite rows run from the top; the canvas counts y up.
        return {r.x + e.x0 * r.w, r.y + (1 - e.y1) * r.h, (e.x1 - e.x0) * r.w, (e.y1 - e.y0) * r.h};
    }

    void neighbours(const GameObject& self, const TextPlacement& placed, const GameObject& n,
                    std::vector<std::string>& faults) {
        if (!shown(n)) return;
        if (const Image* img = visibleImage(n)) {
            Rect r = seenRect(n, *img);
            bool backdrop = area(r.intersect(placed.box)) > BACKDROP_SHARE * area(placed.box);
            if (!backdrop && overlaps(inflated(placed.ink, TEXT_CLEARANCE), r))
                faults.push_back("touches \"" + n.path() + "\"");
        }
        if (const auto* other = n.getComponent<Text>(); other && other->enabled() && !other->text().empty()) {
            TextPlacement p;
            if (placeText(renderer_, *other, p) && overlaps(placed.ink, p.ink))
                faults.push_back("runs into the text of \"" + n.path() + "\"");
        }
        for (auto& ch : n.children())
            if (ch.get() != &self) neighbours(self, placed, *ch, faults);
    }

    TextRenderer& renderer_;
    std::map<const Sprite*, Extent> extents_;
};

}  // namespace

bool placeText(TextRenderer& renderer, const Text& text, TextPlacement& out) {
    const GameObject& o = text.gameObject();
    Rect local = o.localRect();
    int boxW = int(std::lround(local.w)), boxH = int(std::lround(local.h));
    if (boxW <= 0 || boxH <= 0) return false;
    TextStyle style = textStyleOf(text);
    if (!renderer.layout(text.text(), style, boxW, boxH, out.layout)) return false;
    out.box = o.canvasRect();
    const TextImage* image = renderer.render(text.text(), style, boxW, boxH);
    if (!image) {
        out.ink = {out.box.x + out.box.w / 2, out.box.y + out.box.h / 2, 0, 0};
        return true;
    }
    // The letters' own bounds in the drawn mask.
    const AlphaMask& m = image->mask;
    int minX = m.width, minY = m.height, maxX = -1, maxY = -1;
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x)
            if (m.alpha[size_t(y) * m.width + x] > SEEN_ALPHA) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    if (maxX < 0) {
        out.ink = {out.box.x + out.box.w / 2, out.box.y + out.box.h / 2, 0, 0};
        return true;
    }
    float sx = out.box.w / float(boxW), sy = out.box.h / float(boxH);
    float left = image->offsetX + minX, right = image->offsetX + maxX + 1;
    float top = image->offsetY + minY, bottom = image->offsetY + maxY + 1;
    // The shadow lies down and to the right of the letters.
    if (text.shadow) {
        float d = textShadowOffset(image->fontSize);
        right += d;
        bottom += d;
    }
    // The layout counts y down from the top; the canvas counts it up.
    float boxTop = out.box.y + out.box.h;
    out.ink = {out.box.x + left * sx, boxTop - bottom * sy, (right - left) * sx, (bottom - top) * sy};
    return true;
}

std::vector<TextFault> findTextFaults(World& world, TextRenderer& renderer) {
    world.layout();
    std::vector<TextFault> out;
    Checker checker(renderer);
    for (Text* t : world.findComponents<Text>()) checker.check(*t, out);
    return out;
}

}  // namespace engine
