#pragma once
// The renderer: draws the world's object tree into an offscreen canvas of
// 720 x 1280 pixels (one pixel per canvas unit), so a frame can be saved as a
// PNG with no display at all; a window shows the same canvas letterboxed.
//
// Draw order: root objects by sort order (scene roots before surviving roots
// when equal), each parent before its children, later siblings on top.
// Images take their colour, times the tint of a button that targets them,
// times the alpha of their object and its ancestors; objects that clip their
// children cut them to their own rectangle.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Math.h"
#include "engine/RenderCanvas.h"
#include "engine/RenderText.h"
#include "engine/Resources.h"

struct SDL_Surface;

namespace engine {

class World;
class GameObject;
class Image;
class Text;

// Where the canvas sits in a window of a given size: as large as fits,
// centred, with bars around it.
struct Letterbox {
    int x = 0, y = 0, w = 0, h = 0;
    float scale = 1;  // window pixels per canvas unit
};
Letterbox fitCanvas(int windowWidth, int windowHeight);
// A window point (pixels, y down) in canvas units (y up).
Vec2 windowToCanvas(const Letterbox& box, float x, float y);

class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // False when the canvas could not be made; `error()` says why.
    bool ok() const { return canvas_.ok(); }
    const std::string& error() const { return error_; }
    // False when the font is missing: everything but text is still drawn.
    bool textOk() const { return text_.ok(); }

    // Draws the current state of the world's tree.
    void render(World& world);
    // Draws only when something visible changed since the last drawing (an
    // idle menu costs next to nothing a frame); true when it drew.
    bool renderIfChanged(World& world);
    // A digest of everything drawing reads: equal digests, equal frames.
    uint64_t signature(World& world);
    // Writes the last drawn frame as a PNG.
    bool screenshot(const std::string& path, std::string* error = nullptr) const;

    const RenderCanvas& canvas() const { return canvas_; }
    SDL_Surface* surface() const { return canvas_.surface(); }
    // The drawn colour at a canvas point (canvas units, y up).
    Color colorAt(Vec2 canvasPoint) const;
    TextRenderer& text() { return text_; }
    size_t cachedTextureCount() const { return textures_.size(); }

    // What shows where nothing is drawn.
    Color background{0.04f, 0.04f, 0.07f, 1};

private:
    struct TextureEntry {
        std::weak_ptr<const Sprite> owner;
        Texture texture;
    };

    void sortRoots(World& world);
    void collectTints(GameObject& o);
    void digest(const GameObject& o, uint64_t& h) const;
    void drawObject(GameObject& o, float parentAlpha, ClipRect clip);
    void drawImage(const Image& img, const GameObject& o, float alpha);
    void drawText(const Text& txt, const GameObject& o, float alpha);
    PixelRect toPixels(const Rect& canvasRect) const;
    const Texture* texture(const SpriteRef& sprite);

    RenderCanvas canvas_;
    TextRenderer text_;
    std::string error_;
    float pixelsPerUnit_ = 1;
    std::vector<GameObject*> roots_;
    std::vector<std::pair<const Image*, Color>> tints_;
    std::unordered_map<const Sprite*, TextureEntry> textures_;
    uint64_t frames_ = 0;
    uint64_t drawnSignature_ = 0;
    bool drawnOnce_ = false;
};

}  // namespace engine
