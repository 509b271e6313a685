#pragma once
// The screens the outside services draw over the game (sign-in prompt,
// leaderboards, achievements, adverts, videos): root objects with a high
// sort order, built with the engine's UI controls so they can be read and
// tapped like any screen, blocking the game beneath them and surviving scene
// changes while shown.

#include <functional>
#include <string>

#include "engine/Math.h"

namespace engine {
class Button;
class GameObject;
class Text;
class World;
}  // namespace engine

namespace platform {

// Whether a person watches (a window) or nobody does (headless runs and
// tests). Stand-ins that would wait for a person answer by themselves when
// nobody watches.
enum class Presentation { Headless, Window };

class Overlay {
public:
    // Above every scene canvas and toast.
    static constexpr int SORT_SIGN_IN = 30000;
    static constexpr int SORT_SERVICE_SCREEN = 30100;
    static constexpr int SORT_VIDEO = 30200;
    static constexpr int SORT_ADVERT = 30300;
    static constexpr int SORT_BANNER = 20000;

    static void setPresentation(Presentation p);
    static Presentation presentation();
    // Headless and no text look-up, as a fresh process has them.
    static void reset();

    // The texts come from the game's translation table once the game hands
    // in a look-up; until then (or for tags it does not know) the English
    // fallback is shown.
    using TextProvider = std::function<std::string(const std::string& tag)>;
    static void setTextProvider(TextProvider provider);
    static std::string text(const std::string& tag, const std::string& fallback);
    // Shows the text of `tag` in `label`, now and after every language change:
    // an overlay that stays on screen (the banner) must not keep the language
    // it was built in.
    static void followLanguage(engine::Text& label, const std::string& tag, const std::string& fallback);
    // Every caption given followLanguage in `world` shows its tag's text again.
    static void retranslate(engine::World& world);

    // A full-screen root in the world: `dim` covers the game and takes its taps.
    static engine::GameObject* createRoot(const std::string& name, int sortOrder, engine::Color dim);
    // Makes `root` a modal layer: taps reach nothing else while it is shown,
    // and the back key does `onBack` (what its own close control does).
    static void closeOnBack(engine::GameObject* root, std::function<void()> onBack);
    // Wakes a tree built with the helpers below and lets it survive scene changes.
    static void present(engine::GameObject* root);
    static void close(engine::GameObject* root);

    // A rounded card centred on its parent, `size` canvas units, moved by `offset`.
    static engine::GameObject* card(engine::GameObject& parent, const std::string& name, engine::Vec2 size,
                                    engine::Color color, float cornerRadius, engine::Vec2 offset = {0, 0});
    // A text filling a strip of its parent at `y` (from the parent's centre).
    static engine::Text* label(engine::GameObject& parent, const std::string& name, const std::string& text,
                               int fontSize, engine::Color color, float y, float height, float width = 0);
    static engine::Button* button(engine::GameObject& parent, const std::string& name, const std::string& caption,
                                  engine::Color color, engine::Vec2 size, engine::Vec2 position,
                                  std::function<void()> onClick);
};

}  // namespace platform
