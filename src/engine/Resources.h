#pragma once
// Resources by name: text files (the translation table "string"), pictures
// (sprites, made in code by the game's art module or loaded from PNG) and
// templates (prefabs) that build a tree of objects.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

class GameObject;

// An RGBA picture, 8 bits a channel, rows from the top.
struct Sprite {
    std::string name;
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4, straight alpha
    // Nine-slice borders in pixels (left, bottom, right, top); zero: stretched.
    float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
    // The renderer may cache a texture here.
    mutable std::shared_ptr<void> cache;
};
using SpriteRef = std::shared_ptr<const Sprite>;

// A template: builds the content of a new object (its components, fields and
// children). The world creates the object, runs the builder with callbacks
// held back, then wakes the whole tree.
struct Prefab {
    std::string name;
    std::function<void(GameObject& root)> build;
    explicit operator bool() const { return bool(build); }
};

class Resources {
public:
    // Folders searched, in order, for text resources ("string" -> string.txt).
    void addSearchPath(std::string dir) { searchPaths_.push_back(std::move(dir)); }
    const std::vector<std::string>& searchPaths() const { return searchPaths_; }
    // The text of a resource, or nothing when no such file exists.
    std::optional<std::string> loadText(const std::string& name) const;
    // Tests can supply text resources without files.
    void setText(const std::string& name, std::string text) { texts_[name] = std::move(text); }
    void removeText(const std::string& name) { texts_.erase(name); }

    void addSprite(SpriteRef sprite) { sprites_[sprite->name] = std::move(sprite); }
    SpriteRef sprite(const std::string& name) const;
    // Loads name.png from the search paths (SDL_image) when not registered.
    SpriteRef loadSprite(const std::string& name);

    void addPrefab(Prefab p) { prefabs_[p.name] = std::move(p); }
    const Prefab* prefab(const std::string& name) const;

private:
    std::vector<std::string> searchPaths_;
    std::map<std::string, std::string> texts_;
    std::map<std::string, SpriteRef> sprites_;
    std::map<std::string, Prefab> prefabs_;
};

// Decodes a PNG (or any format SDL_image reads) into a sprite; empty on failure.
SpriteRef decodeImage(const std::string& name, const std::vector<uint8_t>& bytes);
// Encodes a sprite as PNG bytes; empty on failure.
std::vector<uint8_t> encodePng(const Sprite& sprite);

}  // namespace engine
