/*
 * Runs the controls and turns pointer events into presses and scrolling. A point goes through
 * raycast(), which finds the topmost object that blocks it, and then up the parents to the nearest
 * enabled control. tap() and tapObject() press in one call, while pointerDown, pointerMove and
 * pointerUp share pressed_, dragging_ and dragMoved_, so that one gesture ends as a click or as a
 * scroll. An open modal limits both steps.
 */
#include "engine/Ui.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Modal.h"
#include "engine/World.h"

namespace engine {

// --- Button -------------------------------------------------------------------

void Button::awake() {
    if (!targetGraphic) targetGraphic = gameObject().getComponent<Image>();
}

Image* Button::target() const {
    if (Image* t = targetGraphic.get()) return t;
    return owner() ? owner()->getComponent<Image>() : nullptr;
}

void Button::click() {
    // Copy: a listener may add or remove listeners, or destroy this button.
    auto listeners = listeners_;
    // Taken before the loop: once a listener has destroyed this button, the id is all that can
    // still be checked without touching a member.
    uint64_t id = liveId();
    for (auto& l : listeners) {
        if (!live::alive(id)) break;
        try {
            if (l) l();
        } catch (const std::exception& e) {
            if (live::alive(id)) reportFailure("a click listener", e.what());
            return;
        } catch (...) {
            if (live::alive(id)) reportFailure("a click listener", "an exception that is not a std::exception");
            return;
        }
    }
}

ButtonState Button::state() const {
    // The order of the tests ranks the states: disabled beats pressed, and pressed beats
    // highlighted.
    if (!interactable_) return ButtonState::Disabled;
    if (World::exists()) {
        World& w = World::current();
        if (w.pressedButton() == this) return ButtonState::Pressed;
        if (w.hoveredButton() == this) return ButtonState::Highlighted;
    }
    return ButtonState::Normal;
}

Color Button::stateColor() const {
    Color c;
    switch (state()) {
        case ButtonState::Normal: c = colors.normalColor; break;
        case ButtonState::Highlighted: c = colors.highlightedColor; break;
        case ButtonState::Pressed: c = colors.pressedColor; break;
        case ButtonState::Disabled: c = colors.disabledColor; break;
    }
    float m = colors.colorMultiplier;
    return {c.r * m, c.g * m, c.b * m, c.a * m};
}

// --- GridLayoutGroup ------------------------------------------------------------

void GridLayoutGroup::apply() {
    int cols = std::max(1, constraintCount);
    int index = 0;
    for (auto& ch : gameObject().children()) {
        // An inactive child takes no cell, so the ones after it close up.
        if (!ch->activeSelf()) continue;
        int row = index / cols, col = index % cols;
        RectTransform& r = ch->rect();
        r.anchorMin = r.anchorMax = {0, 1};
        r.sizeDelta = cellSize;
        // The pivot terms put the cell's corner, not its pivot, on the grid. With 100 x 100 cells,
        // spacing 10, no padding, three columns and a centred pivot, index 4 is row 1, column 1
        // and lands at (160, -160).
        r.anchoredPosition = {paddingLeft + col * (cellSize.x + spacing.x) + cellSize.x * r.pivot.x,
                              -(paddingTop + row * (cellSize.y + spacing.y) + cellSize.y * (1 - r.pivot.y))};
        ++index;
    }
}

// --- ScrollRect -----------------------------------------------------------------

void ScrollRect::awake() { gameObject().setClipsChildren(true); }

float ScrollRect::scrollRange() const {
    GameObject* c = content.get();
    if (!c) return 0;
    return std::max(0.0f, c->localRect().h - gameObject().localRect().h);
}

void ScrollRect::scrollBy(float dy) {
    GameObject* c = content.get();
    if (!c || !vertical) return;
    float y = c->rect().anchoredPosition.y + dy;
    // Content 900 high in a view 600 high moves between 0 and 300; content that fits has range 0
    // and stays at 0.
    c->rect().anchoredPosition.y = std::clamp(y, 0.0f, scrollRange());
}

// --- Animator -----------------------------------------------------------------------

void Animator::play(const std::string& name, int, float normalizedTime) {
    auto it = states_.find(name);
    if (it == states_.end()) {
        PlatformLog::warning("Animator: no state \"" + name + "\" on " + gameObject().name());
        return;
    }
    current_ = name;
    elapsed_ = normalizedTime * it->second.duration;
    playing_ = true;
    // Applied at once, so the starting pose does not wait for the next update().
    if (it->second.apply) it->second.apply(gameObject(), normalizedTime);
}

void Animator::update() {
    if (!playing_) return;
    auto it = states_.find(current_);
    if (it == states_.end()) {
        playing_ = false;
        return;
    }
    State& s = it->second;
    elapsed_ += float(World::current().time().deltaTime);
    float t = s.duration > 0 ? elapsed_ / s.duration : 1;
    if (s.loop) {
        t = t - std::floor(t);
    } else if (t >= 1) {
        t = 1;
        // Cleared before apply runs, so a callback that calls play() keeps its new state playing.
        playing_ = false;
    }
    if (s.apply) s.apply(gameObject(), t);
}

// --- pointer input (the world's event system) ------------------------------------------

namespace {

bool blocksPointer(GameObject& o) {
    for (auto& c : o.components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (g && g->raycastTarget && g->enabled()) return true;
    }
    return false;
}

bool clippedAway(const GameObject& o, Vec2 p) {
    // Starts at the parent: an object's own clipping applies only to what is below it.
    for (const GameObject* a = o.parent(); a; a = a->parent())
        if (a->clipsChildren() && !a->canvasRect().contains(p)) return true;
    return false;
}

// Render order: roots by sort order, then parents before children.
void collect(GameObject& o, Vec2 p, GameObject*& top) {
    // Returning here drops the whole subtree, so the children of an inactive or fully faded object
    // cannot be hit either.
    if (!o.activeSelf() || o.alpha() <= 0.001f) return;
    // Later hits overwrite earlier ones, so the object drawn last wins. Children are tried even
    // when the point misses their parent.
    if (blocksPointer(o) && o.canvasRect().contains(p) && !clippedAway(o, p)) top = &o;
    for (auto& ch : o.children()) collect(*ch, p, top);
}

// The first enabled T on the hit object or above it, never above the open
// modal: what lies outside it is covered.
template <class T>
T* controlOf(GameObject* hit) {
    // The walk stops at the modal's parent, so the modal's own object can still supply the
    // control.
    const GameObject* stop = nullptr;
    if (hit) {
        if (Modal* m = hit->world().topModal()) stop = m->gameObject().parent();
    }
    for (GameObject* o = hit; o && o != stop; o = o->parent()) {
        auto* c = o->getComponent<T>();
        if (c && c->enabled()) return c;
    }
    return nullptr;
}

Button* buttonOf(GameObject* hit) { return controlOf<Button>(hit); }

ScrollRect* scrollOf(GameObject* hit) { return controlOf<ScrollRect>(hit); }

// The end of a tap that reached button `b`: a press, unless it takes none.
TapResult press(TapResult res, Button& b) {
    if (!b.interactable()) {
        res.error = "\"" + b.gameObject().path() + "\" is not interactable";
        return res;
    }
    res.pressed = true;
    // The sound comes first because click() may destroy the button that holds the clip name.
    Audio::playEffect(b.pressClip);
    b.click();
    return res;
}

bool isAncestorOrSelf(const GameObject* a, const GameObject* b) {
    for (const GameObject* o = b; o; o = o->parent())
        if (o == a) return true;
    return false;
}

}  // namespace

GameObject* World::raycast(Vec2 p) const {
    auto rs = roots();
    // Stable, so roots with equal sort orders keep the order roots() gave them.
    std::stable_sort(rs.begin(), rs.end(), [](GameObject* a, GameObject* b) { return a->sortOrder() < b->sortOrder(); });
    GameObject* top = nullptr;
    for (GameObject* r : rs) collect(*r, p, top);
    // An open dialog or overlay covers everything outside itself, even where
    // its own backdrop leaves a gap.
    if (Modal* m = topModal()) {
        // Returning the modal's object instead of null lets tap() and tapObject() name what covers
        // the point.
        if (!top || !isAncestorOrSelf(&m->gameObject(), top)) return &m->gameObject();
    }
    return top;
}

TapResult World::tap(Vec2 p) {
    TapResult res;
    res.hit = raycast(p);
    Button* b = buttonOf(res.hit);
    if (!b) {
        res.error = res.hit ? "nothing pressable at that point (\"" + res.hit->path() + "\" is there)"
                            : "nothing pressable at that point";
        return res;
    }
    return press(std::move(res), *b);
}

TapResult World::tapObject(GameObject& target) {
    TapResult res;
    if (!target.activeInHierarchy()) {
        res.error = "\"" + target.path() + "\" is not active";
        return res;
    }
    // The centre below is read from the laid out rectangles, so they are brought up to date first.
    layout();
    Vec2 centre = target.canvasRect().center();
    res.hit = raycast(centre);
    Button* b = buttonOf(res.hit);
    if (!res.hit) {
        res.error = "\"" + target.path() + "\" holds nothing pressable";
        return res;
    }
    // Either direction counts: the target may be a panel around the button or a label inside it.
    bool related = b && (isAncestorOrSelf(&target, &b->gameObject()) || isAncestorOrSelf(&b->gameObject(), &target));
    if (!related) {
        if (!isAncestorOrSelf(&target, res.hit))
            res.error = "\"" + target.path() + "\" is covered by \"" + res.hit->path() + "\"";
        else
            res.error = "\"" + target.path() + "\" holds nothing pressable";
        return res;
    }
    return press(std::move(res), *b);
}

void World::pointerDown(Vec2 p) {
    pointer_ = p;
    pointerHeld_ = true;
    dragStart_ = p;
    dragMoved_ = false;
    GameObject* hit = raycast(p);
    Button* b = buttonOf(hit);
    pressed_ = (b && b->interactable()) ? b : nullptr;
    dragging_ = scrollOf(hit);
}

void World::pointerMove(Vec2 p) {
    Vec2 last = pointer_;
    pointer_ = p;
    if (!pointerHeld_) {
        Button* b = buttonOf(raycast(p));
        hovered_ = (b && b->interactable()) ? b : nullptr;
        return;
    }
    if (ScrollRect* s = dragging_.get()) {
        // A move of 12 units or less can still end as a tap; beyond that the gesture stays a
        // scroll, even if the pointer comes back.
        if (!dragMoved_ && std::abs(p.y - dragStart_.y) > 12) {
            dragMoved_ = true;
            pressed_ = nullptr;  // a drag is not a tap
        }
        if (dragMoved_) s->scrollBy(p.y - last.y);
    }
}

void World::pointerUp(Vec2 p) {
    pointer_ = p;
    pointerHeld_ = false;
    // The press state is emptied before click() runs, so listeners find no gesture in progress.
    Button* down = pressed_.get();
    pressed_ = nullptr;
    dragging_ = nullptr;
    if (!down || dragMoved_) return;
    Button* up = buttonOf(raycast(p));
    if (up == down && up->interactable()) {
        Audio::playEffect(up->pressClip);
        up->click();
    }
}

void World::wheel(Vec2 p, float amount) {
    GameObject* hit = raycast(p);
    ScrollRect* s = scrollOf(hit);
    // With no view at or above the hit object, a view whose rectangle holds the point will do, the
    // last one found winning. An open modal rules this out, as that view might lie beneath it.
    if (!s && !hasModal()) {
        for (ScrollRect* any : findComponents<ScrollRect>())
            if (any->gameObject().canvasRect().contains(p)) s = any;
    }
    // A positive amount lowers the content's offset, back towards its top: 1 gives -60.
    if (s) s->scrollBy(-amount * 60);
}

Button* World::pressedButton() const { return pressed_.get(); }

Button* World::hoveredButton() const { return pointerHeld_ ? nullptr : hovered_.get(); }

void World::pointerLeave() { hovered_ = nullptr; }

}  // namespace engine
