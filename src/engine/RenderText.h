#pragma once
// Text for the renderer: UTF-8 laid out in a box (word wrap, "\n" breaks,
// alignment, shrink-to-fit) and drawn with DejaVu Sans into a coverage mask.
//
// Masks carry no colour, so a text that only changes colour or fades (a
// blinking answer, a flying label) reuses its mask; a frame whose texts did
// not change allocates nothing.

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/RenderCanvas.h"
#include "engine/Ui.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

// How far down and right a text's shadow lies, in layout units, for the
// size the text was laid out at. The renderer draws it there and the
// text-fit check counts it, so both read it from here.
inline float textShadowOffset(int fontSize) { return std::max(2.0f, 0.035f * float(fontSize)); }

struct TextStyle {
    int fontSize = 36;
    int minFontSize = 14;
    bool bestFit = true;
    bool bold = false;
    bool wrap = true;
    TextAnchor alignment = TextAnchor::MiddleCenter;
};

// The style a text control is drawn with.
TextStyle textStyleOf(const Text& text);

// How a text was laid out in its box (layout units, y down from the box's top left).
struct TextLayout {
    int fontSize = 0;
    int lineHeight = 0;
    std::vector<std::string> lines;
    std::vector<int> lineWidths;
    int width = 0, height = 0;  // the block of lines
    bool fits = true;
};

// A laid-out text ready to draw: its mask and where the mask sits in the box.
struct TextImage {
    AlphaMask mask;
    float offsetX = 0, offsetY = 0;  // mask's top left from the box's top left
    int fontSize = 0;
    int lineCount = 0;
};

class TextRenderer {
public:
    TextRenderer();
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // False when the font could not be opened (texts are then not drawn).
    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }

    // Lays out `text` in a box of `boxW` x `boxH` layout units.
    bool layout(std::string_view text, const TextStyle& style, int boxW, int boxH, TextLayout& out);
    // The drawable text, cached by content, style and box; nullptr for an
    // empty text or when the font is missing.
    const TextImage* render(std::string_view text, const TextStyle& style, int boxW, int boxH);
    // Once a frame: forgets texts no longer shown.
    void endFrame();
    size_t cachedCount() const { return cache_.size(); }
    // How many masks were made so far (tests check that idle frames make none).
    uint64_t renderedCount() const { return rendered_; }

private:
    struct Key {
        std::string text;
        int fontSize, minFontSize, boxW, boxH;
        uint8_t flags, align;
    };
    struct KeyView {
        std::string_view text;
        int fontSize, minFontSize, boxW, boxH;
        uint8_t flags, align;
    };
    struct KeyLess {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            if (a.boxW != b.boxW) return a.boxW < b.boxW;
            if (a.boxH != b.boxH) return a.boxH < b.boxH;
            if (a.fontSize != b.fontSize) return a.fontSize < b.fontSize;
            if (a.minFontSize != b.minFontSize) return a.minFontSize < b.minFontSize;
            if (a.flags != b.flags) return a.flags < b.flags;
            if (a.align != b.align) return a.align < b.align;
            return std::string_view(a.text) < std::string_view(b.text);
        }
    };
    struct Entry {
        TextImage image;
        uint64_t lastUsed = 0;
    };

    TTF_Font* font(int size, bool bold);
    int measure(TTF_Font* f, const std::string& s);
    bool layoutAt(std::string_view text, const TextStyle& style, int size, int boxW, int boxH, TextLayout& out);
    bool draw(const TextLayout& layout, const TextStyle& style, int boxW, int boxH, TextImage& out);

    bool ok_ = false;
    bool ttfStarted_ = false;
    std::string error_;
    std::map<int, TTF_Font*> fonts_;  // key: size * 2 + bold
    std::map<Key, Entry, KeyLess> cache_;
    uint64_t frame_ = 0;
    uint64_t rendered_ = 0;
};

}  // namespace engine
