#pragma once
// UI controls: text, image, button, grid layout, scroll view, animation states.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Resources.h"

namespace engine {

enum class TextAnchor { TopLeft, TopCenter, TopRight, MiddleLeft, MiddleCenter, MiddleRight,
                        BottomLeft, BottomCenter, BottomRight };

// Something drawn that can catch the pointer.
class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;
};

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }
    const std::string& text() const { return text_; }
    void setText(std::string t) { text_ = std::move(t); }
    int fontSize = 36;
    bool bold = false;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    // Shrinks the font (down to minFontSize) until the text fits its rectangle.
    bool bestFit = true;
    int minFontSize = 14;
    bool wrap = true;
    // A soft shadow under the letters, for text over pictures.
    bool shadow = false;

private:
    std::string text_;
};

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
public:
    SpriteRef sprite;  // none: a plain rectangle of the colour
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;  // 0..1 for Filled images
    bool preserveAspect = false;
    // Plain rectangles may have rounded corners (canvas units).
    float cornerRadius = 0;
    const std::string spriteName() const { return sprite ? sprite->name : std::string(); }
};

struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;
};

enum class ButtonState { Normal, Highlighted, Pressed, Disabled };

class Button : public Component {
public:
    using Listener = std::function<void()>;
    // Listeners run in the order they were added.
    void addListener(Listener l) { listeners_.push_back(std::move(l)); }
    void removeAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }
    // Runs the listeners, as a tap does (no check of interactable).
    void click();

    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }
    ColorBlock colors;
    // The image tinted by the state colour; the image on this object when unset.
    Ref<Image> targetGraphic;
    Image* target() const;
    // The clip a player's press plays (the game's tap sound); empty: none.
    std::string pressClip = defaultPressClip;
    static inline std::string defaultPressClip;
    ButtonState state() const;
    // The colour the target's own colour is multiplied by in the current state.
    Color stateColor() const;

    void awake() override;

private:
    std::vector<Listener> listeners_;
    bool interactable_ = true;
};

// Places the active children of its object in cells, row by row from the top
// left, with a fixed number of columns.
class GridLayoutGroup : public Component {
public:
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    int constraintCount = 3;  // columns
    float paddingLeft = 0, paddingTop = 0;
    void apply();
};

// A scroll view: drags and the wheel move `content` vertically inside this
// object's rectangle (the viewport), which clips it.
class ScrollRect : public Component {
public:
    Ref<GameObject> content;
    bool vertical = true;
    bool horizontal = false;
    void awake() override;
    // Moves the content by a drag or wheel amount (canvas units, up positive),
    // kept within its scroll range.
    void scrollBy(float dy);
    float scrollRange() const;
};

// Simple animation states: each state is a function of the time since it
// started, applied every frame while it plays.
class Animator : public Component {
public:
    struct State {
        float duration = 0.3f;
        bool loop = false;
        std::function<void(GameObject&, float normalizedTime)> apply;
    };
    void addState(const std::string& name, State s) { states_[name] = std::move(s); }
    void play(const std::string& name, int layer = 0, float normalizedTime = 0);
    const std::string& currentState() const { return current_; }
    bool isPlaying() const { return playing_; }
    void update() override;
    double idleUntil() const override { return playing_ ? BUSY : IDLE_FOREVER; }

private:
    std::map<std::string, State> states_;
    std::string current_;
    float elapsed_ = 0;
    bool playing_ = false;
};

}  // namespace engine
