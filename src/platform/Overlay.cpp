/*
 * Builds the pop-up screens of the platform services from plain engine objects. A caller makes a
 * root with createRoot, fills it with cards, labels and buttons, sets the back key through
 * closeOnBack, and then calls present; close destroys the whole tree. The presentation mode and
 * the text provider are shared by all overlays and last until reset.
 */
#include "platform/Overlay.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Modal.h"
#include "engine/Ref.h"
#include "engine/Ui.h"
#include "engine/World.h"

namespace platform {

namespace {
Presentation currentPresentation = Presentation::Headless;
Overlay::TextProvider textProvider;

// The tag of an overlay caption that follows the language.
class OverlayCaption : public engine::Component {
public:
    std::string tag, fallback;
};
}  // namespace

void Overlay::setPresentation(Presentation p) { currentPresentation = p; }
Presentation Overlay::presentation() { return currentPresentation; }

void Overlay::reset() {
    currentPresentation = Presentation::Headless;
    textProvider = nullptr;
}

void Overlay::setTextProvider(TextProvider provider) { textProvider = std::move(provider); }

// An empty answer from the provider counts as missing too, so a caption falls back to readable
// text instead of staying blank.
std::string Overlay::text(const std::string& tag, const std::string& fallback) {
    if (textProvider) {
        std::string t = textProvider(tag);
        // A table without the tag answers with the tag itself.
        if (!t.empty() && t != tag) return t;
    }
    return fallback;
}

// Stores the tag beside the label so that retranslate can look it up again. A second call on the
// same label changes the stored tag rather than adding another caption, which would leave two
// competing for one text.
void Overlay::followLanguage(engine::Text& label, const std::string& tag, const std::string& fallback) {
    auto* caption = label.gameObject().getComponent<OverlayCaption>();
    if (!caption) caption = label.gameObject().addComponent<OverlayCaption>();
    caption->tag = tag;
    caption->fallback = fallback;
    label.setText(text(tag, fallback));
}

// Reaches only labels passed to followLanguage; a text merely fetched through text() stays in the
// language it was built in.
void Overlay::retranslate(engine::World& world) {
    for (OverlayCaption* caption : world.findComponents<OverlayCaption>(true))
        if (auto* label = caption->gameObject().getComponent<engine::Text>())
            label->setText(text(caption->tag, caption->fallback));
}

engine::GameObject* Overlay::createRoot(const std::string& name, int sortOrder, engine::Color dim) {
    engine::World& world = engine::World::current();
    engine::GameObject* root = world.createObject(name);
    root->stretch();
    root->setSortOrder(sortOrder);
    auto* shade = root->addComponent<engine::Image>();
    shade->color = dim;
    shade->raycastTarget = true;  // the game beneath takes no taps
    return root;
}

// A root holds one back handler: calling this again replaces the earlier one.
void Overlay::closeOnBack(engine::GameObject* root, std::function<void()> onBack) {
    if (!root) return;
    auto* modal = root->getComponent<engine::Modal>();
    if (!modal) modal = root->addComponent<engine::Modal>();
    modal->onBack = std::move(onBack);
}

// Call it once the root is filled. From here on the overlay outlives scene changes, so it stays up
// until someone closes it.
void Overlay::present(engine::GameObject* root) {
    if (!root) return;
    engine::World& world = root->world();
    world.dontDestroyOnLoad(root);
    // Shown from a scene builder, the overlay must not wait for the build's end.
    world.wakeNow(*root);
}

// Accepts null, so callers can pass on a reference that holds nothing without checking it first.
void Overlay::close(engine::GameObject* root) {
    if (root) root->world().destroy(root);
}

// A radius of half the size makes a disc, as with the 96 by 96 badge of radius 48 in the sign-in
// prompt.
engine::GameObject* Overlay::card(engine::GameObject& parent, const std::string& name, engine::Vec2 size,
                                  engine::Color color, float cornerRadius, engine::Vec2 offset) {
    engine::GameObject* card = parent.world().createObject(name, &parent);
    card->size(size.x, size.y).position(offset.x, offset.y);
    auto* image = card->addComponent<engine::Image>();
    image->color = color;
    image->cornerRadius = cornerRadius;
    return card;
}

engine::Text* Overlay::label(engine::GameObject& parent, const std::string& name, const std::string& text,
                             int fontSize, engine::Color color, float y, float height, float width) {
    engine::GameObject* obj = parent.world().createObject(name, &parent);
    // A width of zero or less means "follow the parent": in the 620-wide sign-in card such a label
    // is 572 wide.
    if (width > 0) {
        obj->size(width, height).position(0, y);
    } else {
        // The parent's width less a margin.
        obj->anchors({0, 0.5f}, {1, 0.5f}).size(-48, height).position(0, y);
    }
    auto* t = obj->addComponent<engine::Text>();
    t->setText(text);
    t->fontSize = fontSize;
    // The minimum must not exceed the size itself: a label of 30 may shrink to 18, while one of 12
    // stays at 12.
    t->minFontSize = std::min(fontSize, 18);
    t->color = color;
    return t;
}

engine::Button* Overlay::button(engine::GameObject& parent, const std::string& name, const std::string& caption,
                                engine::Color color, engine::Vec2 size, engine::Vec2 position,
                                std::function<void()> onClick) {
    engine::GameObject* obj = parent.world().createObject(name, &parent);
    obj->size(size.x, size.y).position(position.x, position.y);
    auto* image = obj->addComponent<engine::Image>();
    image->color = color;
    // Half the height gives fully round ends: 44 for a button 88 high.
    image->cornerRadius = size.y / 2;
    auto* b = obj->addComponent<engine::Button>();
    b->targetGraphic = image;
    b->addListener(std::move(onClick));
    engine::GameObject* textObj = parent.world().createObject("Text", obj);
    textObj->stretch(8);
    auto* t = textObj->addComponent<engine::Text>();
    t->setText(caption);
    // The caption scales with the button up to a cap: a height of 60 gives 27, while 88 would give
    // 39.6 and is held at 34.
    t->fontSize = static_cast<int>(std::min(34.0f, size.y * 0.45f));
    t->minFontSize = 16;
    t->bold = true;
    t->color = engine::Color::white();
    return b;
}

}  // namespace platform
