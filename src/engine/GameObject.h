#pragma once
// Scene objects: a tree of named objects with a rectangle transform, owning
// their children and their components.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

class World;

// Where a rectangle sits inside its parent's rectangle, as UI layouts do it:
// anchors are fractions of the parent, the pivot a fraction of this rectangle,
// anchoredPosition the offset of the pivot from the anchor point, sizeDelta
// what is added to the size the anchors span.
struct RectTransform {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
    Vec3 localScale{1, 1, 1};
};

class GameObject {
public:
    GameObject(World& world, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    World& world() const { return *world_; }
    uint64_t liveId() const { return liveId_; }

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }

    // --- activity -----------------------------------------------------------
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void setActive(bool on);

    // Opacity multiplier for this object and everything below it (fades).
    float alpha() const { return alpha_; }
    void setAlpha(float a) { alpha_ = a; }
    float worldAlpha() const;

    // Draw order of a root object (a canvas): higher sits on top.
    int sortOrder() const { return sortOrder_; }
    void setSortOrder(int s) { sortOrder_ = s; }

    // Children outside this object's rectangle are clipped (a scroll viewport).
    bool clipsChildren() const { return clips_; }
    void setClipsChildren(bool on) { clips_ = on; }

    // --- tree -----------------------------------------------------------------
    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    size_t childCount() const { return children_.size(); }
    GameObject* child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    // "ImageBackground/ButtonOK": a path of child names below this object;
    // inactive children are found too.
    GameObject* find(std::string_view path) const;
    // The first object named so in this subtree (this object included).
    GameObject* findDescendant(std::string_view name, bool includeInactive = true);
    // Moves this object under another parent (nullptr: a root of its scene),
    // keeping its layout values.
    void setParent(GameObject* newParent);
    // Path from the scene root, "CanvasGame/ButtonAnswer1".
    std::string path() const;
    void destroy();  // deferred to the end of the frame

    // --- components -----------------------------------------------------------
    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        attach(std::move(c));
        return raw;
    }
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    // This object first, then its descendants depth first.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (auto& ch : children_) {
            if (!includeInactive && !ch->activeSelf()) continue;
            if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeSelf()) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& ch : children_) ch->getComponentsInChildren<T>(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // --- layout -----------------------------------------------------------------
    RectTransform& rect() { return rect_; }
    const RectTransform& rect() const { return rect_; }
    // Convenience setters for scene code.
    GameObject& anchors(Vec2 min, Vec2 max) { rect_.anchorMin = min; rect_.anchorMax = max; return *this; }
    GameObject& pivot(Vec2 p) { rect_.pivot = p; return *this; }
    GameObject& position(float x, float y) { rect_.anchoredPosition = {x, y}; return *this; }
    GameObject& size(float w, float h) { rect_.sizeDelta = {w, h}; return *this; }
    GameObject& stretch(float inset = 0) {  // fill the parent
        rect_.anchorMin = {0, 0}; rect_.anchorMax = {1, 1};
        rect_.sizeDelta = {-2 * inset, -2 * inset}; rect_.anchoredPosition = {0, 0};
        return *this;
    }

    // The rectangle in canvas units before scaling (in the parent's space).
    Rect localRect() const;
    // The rectangle on the 720 x 1280 canvas, scales of all ancestors applied.
    Rect canvasRect() const;
    // The pivot point in world units (canvas / 100, origin at the canvas centre).
    Vec3 worldPosition() const;
    void setWorldPosition(Vec3 p);
    Vec3 lossyScale() const;

private:
    friend class World;
    void attach(std::unique_ptr<Component> c);
    // Canvas-space transform of this object's local space: p -> offset + scale * p.
    void worldTransform(Vec2& offset, Vec2& scale) const;
    Rect parentRect() const;

    World* world_;
    uint64_t liveId_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool active_ = true;
    float alpha_ = 1;
    int sortOrder_ = 0;
    bool clips_ = false;
    bool destroyQueued_ = false;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    RectTransform rect_;
};

}  // namespace engine
