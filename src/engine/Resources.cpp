/*
 * Finds texts, sprites and prefabs by name and converts between PNG bytes and RGBA sprites.
 * Lookups try what is held in memory first; texts and sprites then fall back to the search paths
 * in order. loadSprite() passes the file's bytes to decodeImage() and registers the result, while
 * loadText() reads its file anew on each call.
 */
#include "engine/Resources.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/Log.h"

namespace engine {

std::optional<std::string> Resources::loadText(const std::string& name) const {
    if (auto it = texts_.find(name); it != texts_.end()) return it->second;
    for (const auto& dir : searchPaths_) {
        // Within one directory the ".txt" name wins over the bare one, but an earlier directory
        // wins over both.
        for (const std::string& file : {dir + "/" + name + ".txt", dir + "/" + name}) {
            std::ifstream in(file, std::ios::binary);
            if (!in) continue;
            std::ostringstream ss;
            ss << in.rdbuf();
            // An empty file gives an empty string; nullopt means no file could be opened.
            return ss.str();
        }
    }
    return std::nullopt;
}

SpriteRef Resources::sprite(const std::string& name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : it->second;
}

SpriteRef Resources::loadSprite(const std::string& name) {
    if (auto s = sprite(name)) return s;
    for (const auto& dir : searchPaths_) {
        std::ifstream in(dir + "/" + name + ".png", std::ios::binary);
        if (!in) continue;
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A file that does not decode does not end the search; the next directory is still tried.
        if (auto s = decodeImage(name, bytes)) {
            addSprite(s);
            return s;
        }
    }
    return nullptr;
}

// Points into prefabs_, so the result must not outlive its entry.
const Prefab* Resources::prefab(const std::string& name) const {
    auto it = prefabs_.find(name);
    return it == prefabs_.end() ? nullptr : &it->second;
}

SpriteRef decodeImage(const std::string& name, const std::vector<uint8_t>& bytes) {
    if (bytes.empty()) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!rw) return nullptr;
    // The 1 makes SDL_image close rw, on failure too.
    SDL_Surface* loaded = IMG_Load_RW(rw, 1);
    if (!loaded) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return nullptr;
    auto s = std::make_shared<Sprite>();
    s->name = name;
    s->width = rgba->w;
    s->height = rgba->h;
    s->pixels.resize(size_t(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    // Copied row by row because a surface's pitch may be larger than width * 4, while Sprite
    // pixels are packed.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&s->pixels[size_t(y) * rgba->w * 4], static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    size_t(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return s;
}

std::vector<uint8_t> encodePng(const Sprite& sprite) {
    std::vector<uint8_t> out;
    if (sprite.width <= 0 || sprite.height <= 0) return out;
    // The surface borrows the sprite's pixels without copying, so the sprite must outlive it.
    SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(sprite.pixels.data()), sprite.width,
                                                           sprite.height, 32, sprite.width * 4,
                                                           SDL_PIXELFORMAT_ABGR8888);
    if (!surf) return out;
    SDL_RWops* rw = SDL_RWFromFP(tmpfile(), SDL_TRUE);
    if (rw && IMG_SavePNG_RW(surf, rw, 0) == 0) {
        // The stream was left open, so its position after writing is the PNG's size; it is then
        // rewound and read back.
        Sint64 size = SDL_RWtell(rw);
        SDL_RWseek(rw, 0, RW_SEEK_SET);
        out.resize(size_t(size));
        SDL_RWread(rw, out.data(), 1, out.size());
    }
    if (rw) SDL_RWclose(rw);
    SDL_FreeSurface(surf);
    return out;
}

}  // namespace engine
