/*
 * Implements the scene tree: activity, lookup by name, reparenting, and the layout that turns
 * anchors into canvas rectangles and world positions. Parents own their children, while roots are
 * held in lists kept by the world, which is also told of activity changes and new components.
 * Layout is not cached: each query walks up to the root again, first for unscaled rectangles and
 * then for the accumulated scales.
 */
#include "engine/GameObject.h"

#include "engine/Log.h"
#include "engine/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name)
    : world_(&world), liveId_(live::newId()), name_(std::move(name)) {}

// The order is spelled out because members are otherwise destroyed in reverse order of
// declaration, components_ before children_.
GameObject::~GameObject() {
    // Children first, then our components, as a tree is torn down.
    children_.clear();
    components_.clear();
    live::retire(liveId_);
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void GameObject::setActive(bool on) {
    if (active_ == on) return;
    // Taken before the flag flips, so the world can tell whether the effective state really
    // changed; under an inactive parent it doesn't.
    bool wasActive = activeInHierarchy();
    active_ = on;
    world_->activityChanged({}, *this, wasActive);
}

float GameObject::worldAlpha() const {
    float a = 1;
    for (const GameObject* o = this; o; o = o->parent_) a *= o->alpha_;
    return a;
}

GameObject* GameObject::find(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        // Empty parts are skipped, so "A//B" equals "A/B" and an empty path returns this object.
        // The first child with a matching name is taken for good: a later sibling of the same name
        // is not tried if the rest of the path fails.
        if (part.empty()) continue;
        const GameObject* next = nullptr;
        for (auto& ch : cur->children_)
            if (ch->name_ == part) {
                next = ch.get();
                break;
            }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<GameObject*>(cur);
}

GameObject* GameObject::findDescendant(std::string_view name, bool includeInactive) {
    // Looks at this object's own switch only, so a search can start below an inactive ancestor.
    if (!includeInactive && !active_) return nullptr;
    if (name_ == name) return this;
    for (auto& ch : children_)
        if (auto* f = ch->findDescendant(name, includeInactive)) return f;
    return nullptr;
}

std::string GameObject::path() const {
    std::string p = name_;
    for (const GameObject* o = parent_; o; o = o->parent_) p = o->name_ + "/" + p;
    return p;
}

void GameObject::destroy() { world_->destroy(this); }

void GameObject::setParent(GameObject* newParent) {
    if (newParent == parent_) return;
    // The walk starts at newParent itself, so making an object its own parent is refused as well.
    // Such a cycle would make every walk up the parents endless.
    for (GameObject* o = newParent; o; o = o->parent_)
        if (o == this) {
            PlatformLog::error("setParent: an object cannot become a child of its own descendant");
            return;
        }
    bool wasActive = activeInHierarchy();
    // Owns the object between leaving the old list and entering the new one; without it the erase
    // would destroy this object in the middle of its own method.
    std::unique_ptr<GameObject> self;
    auto* list = parent_ ? &parent_->children_ : world_->rootListOf({}, this);
    if (!list) return;
    for (auto it = list->begin(); it != list->end(); ++it)
        if (it->get() == this) {
            self = std::move(*it);
            list->erase(it);
            break;
        }
    if (!self) return;
    parent_ = newParent;
    if (newParent) {
        newParent->children_.push_back(std::move(self));
    } else {
        world_->adoptRoot({}, std::move(self));
    }
    world_->activityChanged({}, *this, wasActive);
}

void GameObject::attach(std::unique_ptr<Component> c) {
    // The owner is set before the world hears of the component, which can then reach its object.
    c->setOwner({}, this);
    Component& added = *c;
    components_.push_back(std::move(c));
    world_->componentAdded({}, added);
}

Rect GameObject::parentRect() const {
    if (parent_) return parent_->localRect();
    return {0, 0, CANVAS_WIDTH, CANVAS_HEIGHT};
}

// The result is in unscaled canvas units, since each parent's own position is already included.
// With the default anchors, pivot and size, a root has its anchor point at (360, 640) and its
// rectangle at (310, 590), 100 by 100.
Rect GameObject::localRect() const {
    Rect pr = parentRect();
    Vec2 amin{pr.x + rect_.anchorMin.x * pr.w, pr.y + rect_.anchorMin.y * pr.h};
    Vec2 amax{pr.x + rect_.anchorMax.x * pr.w, pr.y + rect_.anchorMax.y * pr.h};
    Vec2 size = (amax - amin) + rect_.sizeDelta;
    Vec2 pivotPos = amin + (amax - amin) * rect_.pivot + rect_.anchoredPosition;
    Vec2 mn = pivotPos - size * rect_.pivot;
    return {mn.x, mn.y, size.x, size.y};
}

// Each object's local space is its parent's rectangle space, scaled about its
// own pivot by its local scale.
void GameObject::worldTransform(Vec2& offset, Vec2& scale) const {
    if (parent_) {
        parent_->worldTransform(offset, scale);
    } else {
        offset = {0, 0};
        scale = {1, 1};
    }
    Rect r = localRect();
    Vec2 pivot{r.x + r.w * rect_.pivot.x, r.y + r.h * rect_.pivot.y};
    // p -> pivot + s * (p - pivot), then the parent's transform.
    Vec2 s{rect_.localScale.x, rect_.localScale.y};
    // Keeps the pivot in place: with pivot 360 and scale 2 the offset is -360, and -360 + 2 * 360
    // is 360 again. The next line needs the parent's scale, so `scale` is multiplied only after
    // it.
    Vec2 innerOffset = pivot - pivot * s;
    offset = offset + innerOffset * scale;
    scale = scale * s;
}

Rect GameObject::canvasRect() const {
    Vec2 offset, scale;
    worldTransform(offset, scale);
    Rect r = localRect();
    Vec2 a = offset + Vec2{r.x, r.y} * scale;
    Vec2 b = offset + Vec2{r.x + r.w, r.y + r.h} * scale;
    // A negative scale swaps the corners; the minimum and the absolute values keep width and
    // height from going negative.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

Vec3 GameObject::worldPosition() const {
    Vec2 offset, scale;
    worldTransform(offset, scale);
    Rect r = localRect();
    Vec2 pivot{r.x + r.w * rect_.pivot.x, r.y + r.h * rect_.pivot.y};
    Vec2 c = offset + pivot * scale;
    return {(c.x - CANVAS_WIDTH / 2) / CANVAS_UNITS_PER_WORLD_UNIT,
            (c.y - CANVAS_HEIGHT / 2) / CANVAS_UNITS_PER_WORLD_UNIT, 0};
}

void GameObject::setWorldPosition(Vec3 p) {
    Vec2 target{p.x * CANVAS_UNITS_PER_WORLD_UNIT + CANVAS_WIDTH / 2,
                p.y * CANVAS_UNITS_PER_WORLD_UNIT + CANVAS_HEIGHT / 2};
    // The pivot in the parent's space must map to `target`.
    Vec2 offset{0, 0}, scale{1, 1};
    if (parent_) parent_->worldTransform(offset, scale);
    // An axis scaled to 0 can't be inverted, so its local coordinate is taken as 0.
    Vec2 local{scale.x != 0 ? (target.x - offset.x) / scale.x : 0, scale.y != 0 ? (target.y - offset.y) / scale.y : 0};
    Rect r = localRect();
    Vec2 pivotNow{r.x + r.w * rect_.pivot.x, r.y + r.h * rect_.pivot.y};
    // anchoredPosition shifts the pivot one to one in the parent's space, so adding the difference
    // is enough whatever the anchors are. The z of `p` is ignored.
    rect_.anchoredPosition = rect_.anchoredPosition + (local - pivotNow);
}

Vec3 GameObject::lossyScale() const {
    Vec3 s = rect_.localScale;
    for (const GameObject* o = parent_; o; o = o->parent_) {
        s.x *= o->rect_.localScale.x;
        s.y *= o->rect_.localScale.y;
        s.z *= o->rect_.localScale.z;
    }
    return s;
}

}  // namespace engine
