/*
 * Turns strings into coverage masks with SDL_ttf and keeps them between frames. render() looks the
 * text up in the cache; on a miss layout() picks a font size and breaks the lines, and draw()
 * paints them into one mask. endFrame() advances the frame counter that dates each entry and drops
 * the old ones, so it has to be called once per frame. Fonts are opened on demand by font() and
 * shared by these steps.
 */
#include "engine/RenderText.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>

#include "engine/Log.h"

namespace engine {

namespace {

// Beyond these a text is surely a mistake; drawing it must not eat the machine.
constexpr int MAX_FONT_SIZE = 400;
// Limits both sides of a mask, and also ends the line breaking in layoutAt once the text is taller
// than this.
constexpr int MAX_MASK_SIDE = 4096;
constexpr size_t MAX_CACHED_TEXTS = 512;
constexpr uint64_t FORGET_AFTER_FRAMES = 300;
// When this many are open, font() closes them all before it opens another.
constexpr size_t MAX_OPEN_FONTS = 48;

// Packed into the cache key, so the same text in another style gets its own image.
enum Flags : uint8_t { BEST_FIT = 1, BOLD = 2, WRAP = 4 };

// 0 left, 1 centre, 2 right; 0 top, 1 middle, 2 bottom.
int horizontalOf(TextAnchor a) { return int(a) % 3; }
// The anchor counts row by row, three to a row: 5 is row 1, column 2, so middle right.
int verticalOf(TextAnchor a) { return int(a) / 3; }

// Length of the UTF-8 sequence starting at s[i] (bad bytes count as one).
size_t utf8Step(std::string_view s, size_t i) {
    // Continuation bytes have the top bits 10; counting them, up to four bytes in all, keeps a
    // line break from splitting a letter.
    size_t n = 1;
    while (i + n < s.size() && (static_cast<unsigned char>(s[i + n]) & 0xC0) == 0x80 && n < 4) ++n;
    return n;
}

}  // namespace

TextStyle textStyleOf(const Text& text) {
    TextStyle style;
    style.fontSize = text.fontSize;
    style.minFontSize = text.minFontSize;
    style.bestFit = text.bestFit;
    style.bold = text.bold;
    style.wrap = text.wrap;
    style.alignment = text.alignment;
    return style;
}

TextRenderer::TextRenderer() {
    if (TTF_Init() != 0) {
        error_ = std::string("font engine failed: ") + TTF_GetError();
        PlatformLog::error(error_);
        return;
    }
    // Set before the font is tried, so the destructor shuts SDL_ttf down even when no font could
    // be opened.
    ttfStarted_ = true;
    // Open the regular face once now, so a missing font shows at start-up.
    if (!font(36, false)) {
        PlatformLog::error(error_);
        return;
    }
    ok_ = true;
}

TextRenderer::~TextRenderer() {
    // Fonts must be closed while SDL_ttf is still running, so this comes before TTF_Quit.
    for (auto& [key, f] : fonts_) TTF_CloseFont(f);
    fonts_.clear();
    if (ttfStarted_) TTF_Quit();
}

// Returns a cached font, or opens it. The pointer is good only until a later call that finds the
// cache full, so fetch it again instead of keeping it.
TTF_Font* TextRenderer::font(int size, bool bold) {
    size = std::clamp(size, 1, MAX_FONT_SIZE);
    // Size and weight share one number: 36 regular is 72, 36 bold is 73.
    int key = size * 2 + (bold ? 1 : 0);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    if (fonts_.size() >= MAX_OPEN_FONTS) {
        for (auto& [k, f] : fonts_) TTF_CloseFont(f);
        fonts_.clear();
    }
    const char* path = bold ? TRIVIA_FONT_BOLD : TRIVIA_FONT;
    TTF_Font* f = TTF_OpenFont(path, size);
    if (!f && bold) f = TTF_OpenFont(TRIVIA_FONT, size);  // regular beats nothing
    if (!f) {
        error_ = std::string("cannot open the font ") + path + ": " + TTF_GetError();
        return nullptr;
    }
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    // A regular face standing in for bold is stored under the bold key, so the bold file is not
    // tried again while it stays cached. A failed open is not stored.
    fonts_[key] = f;
    return f;
}

// Width in pixels; a string SDL_ttf cannot measure counts as 0 and so fits anywhere.
int TextRenderer::measure(TTF_Font* f, const std::string& s) {
    if (s.empty()) return 0;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Breaks the text into lines at one given size and notes whether the result fits the box. False
// means only that no font could be had; text that is too big still returns true, with fits false.
bool TextRenderer::layoutAt(std::string_view text, const TextStyle& style, int size, int boxW, int boxH,
                            TextLayout& out) {
    TTF_Font* f = font(size, style.bold);
    if (!f) return false;
    out = TextLayout{};
    out.fontSize = size;
    out.lineHeight = TTF_FontLineSkip(f);
    int fontHeight = TTF_FontHeight(f);
    bool wordTooWide = false;
    auto push = [&](std::string line) {
        int w = measure(f, line);
        out.width = std::max(out.width, w);
        out.lineWidths.push_back(w);
        out.lines.push_back(std::move(line));
    };
    size_t start = 0;
    // With <= a newline at the very end still yields an empty last line: "a\n" gives two lines.
    // Setting start to size + 1 ends the loop.
    while (start <= text.size()) {
        size_t nl = text.find('\n', start);
        std::string_view para = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        start = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
        if (!style.wrap || boxW <= 0) {
            push(std::string(para));
        } else {
            // Greedy word wrap; a word wider than the box is broken between letters.
            std::string current;
            size_t i = 0;
            while (i < para.size()) {
                while (i < para.size() && para[i] == ' ') ++i;
                if (i >= para.size()) break;
                size_t j = para.find(' ', i);
                std::string word(para.substr(i, j == std::string_view::npos ? std::string_view::npos : j - i));
                i = j == std::string_view::npos ? para.size() : j;
                // Words are joined again by a single space, so runs of spaces shrink to one when
                // wrapping.
                std::string candidate = current.empty() ? word : current + " " + word;
                if (measure(f, candidate) <= boxW) {
                    current = std::move(candidate);
                    continue;
                }
                if (!current.empty()) push(std::move(current));
                // A moved-from string has no defined content, so it is cleared before reuse.
                current.clear();
                if (measure(f, word) <= boxW) {
                    current = std::move(word);
                    continue;
                }
                // Keeps fits false even though the pieces fit the width, so best fit goes on to a
                // smaller size rather than split a word.
                wordTooWide = true;
                std::string piece;
                for (size_t k = 0; k < word.size();) {
                    size_t n = utf8Step(word, k);
                    std::string next = piece + word.substr(k, n);
                    // A piece holds at least one letter, even in a box narrower than that letter;
                    // otherwise empty lines would be pushed.
                    if (!piece.empty() && measure(f, next) > boxW) {
                        push(std::move(piece));
                        piece = word.substr(k, n);
                    } else {
                        piece = std::move(next);
                    }
                    k += n;
                }
                // The rest of a split word stays open, so the next word can follow it on the same
                // line.
                current = std::move(piece);
            }
            // Also runs with nothing in current, which is how a blank paragraph keeps its line.
            push(std::move(current));
        }
        if (out.lines.size() * size_t(out.lineHeight) > size_t(MAX_MASK_SIDE)) break;
    }
    int n = int(out.lines.size());
    // The last line counts with its full height instead of the line skip: three lines with skip 40
    // and height 44 make 124.
    out.height = n > 0 ? (n - 1) * out.lineHeight + fontHeight : 0;
    // A width of 0 or less means no limit across; the height has no such exception.
    out.fits = !wordTooWide && out.height <= boxH && (out.width <= boxW || boxW <= 0);
    return true;
}

// Lays the text out at its set size or, with best fit, at the largest size that fits. The set size
// is tried first, so text that fits costs a single layout.
bool TextRenderer::layout(std::string_view text, const TextStyle& style, int boxW, int boxH, TextLayout& out) {
    int maxSize = std::clamp(style.fontSize, 1, MAX_FONT_SIZE);
    if (!style.bestFit) return layoutAt(text, style, maxSize, boxW, boxH, out);
    int minSize = std::clamp(style.minFontSize, 1, maxSize);
    if (!layoutAt(text, style, maxSize, boxW, boxH, out)) return false;
    if (out.fits || minSize == maxSize) return true;
    // The largest size that fits, between the smallest allowed and the set size.
    int lo = minSize, hi = maxSize - 1;
    TextLayout best;
    bool found = false;
    // Halves the range at each step, on the assumption that a size larger than one that fails
    // fails too. From 10 to 39 it tries 24, then 32 if that fits or 16 if not.
    while (lo <= hi) {
        int mid = (lo + hi) / 2;
        TextLayout probe;
        if (!layoutAt(text, style, mid, boxW, boxH, probe)) return false;
        if (probe.fits) {
            best = std::move(probe);
            found = true;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    if (found) {
        out = std::move(best);
        return true;
    }
    // Nothing fits, so the smallest size is used and the text runs over the box.
    return layoutAt(text, style, minSize, boxW, boxH, out);
}

bool TextRenderer::draw(const TextLayout& layout, const TextStyle& style, int boxW, int boxH, TextImage& out) {
    TTF_Font* f = font(layout.fontSize, style.bold);
    // Blank text has width 0 and leaves the image untouched.
    if (!f || layout.width <= 0 || layout.height <= 0) return false;
    // The mask is as wide as the longest line, not the box; the offsets set at the end place it in
    // the box.
    int w = std::min(layout.width, MAX_MASK_SIDE), h = std::min(layout.height, MAX_MASK_SIDE);
    out.mask.width = w;
    out.mask.height = h;
    out.mask.alpha.assign(size_t(w) * h, 0);
    out.fontSize = layout.fontSize;
    out.lineCount = int(layout.lines.size());
    int hAlign = horizontalOf(style.alignment), vAlign = verticalOf(style.alignment);
    SDL_Color white{255, 255, 255, 255};
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        // An empty line draws nothing but keeps its place, since lineY comes from the index.
        if (layout.lines[i].empty()) continue;
        SDL_Surface* s = TTF_RenderUTF8_Blended(f, layout.lines[i].c_str(), white);
        if (!s) continue;
        SDL_Surface* argb = s->format->format == SDL_PIXELFORMAT_ARGB8888 ? s
                                                                          : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        if (argb) {
            // Lines are aligned within the mask: a 60 pixel line in a 100 pixel mask starts at 20
            // when centred.
            int lineX = hAlign == 0 ? 0 : hAlign == 1 ? (w - layout.lineWidths[i]) / 2 : w - layout.lineWidths[i];
            int lineY = int(i) * layout.lineHeight;
            SDL_LockSurface(argb);
            for (int y = 0; y < argb->h; ++y) {
                int my = lineY + y;
                if (my < 0 || my >= h) continue;
                const uint32_t* src =
                    reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + size_t(y) * argb->pitch);
                uint8_t* dst = &out.mask.alpha[size_t(my) * w];
                for (int x = 0; x < argb->w; ++x) {
                    int mx = lineX + x;
                    if (mx < 0 || mx >= w) continue;
                    uint8_t a = uint8_t(src[x] >> 24);
                    // Neighbouring lines can overlap when the font is taller than its line skip;
                    // the larger value keeps the later line from erasing the earlier one.
                    dst[mx] = std::max(dst[mx], a);
                }
            }
            SDL_UnlockSurface(argb);
            // Without a conversion argb is s itself, which is freed below, so only a converted
            // copy is freed here.
            if (argb != s) SDL_FreeSurface(argb);
        }
        SDL_FreeSurface(s);
    }
    // Negative when the text is larger than the box: a 140 pixel mask centred in 100 starts at
    // -20, spilling equally on both sides.
    out.offsetX = hAlign == 0 ? 0.0f : hAlign == 1 ? (boxW - w) / 2.0f : float(boxW - w);
    out.offsetY = vAlign == 0 ? 0.0f : vAlign == 1 ? (boxH - h) / 2.0f : float(boxH - h);
    ++rendered_;
    return true;
}

// Gives the finished image for a text, or null when there is nothing to draw. The image belongs to
// the cache and goes when endFrame() drops its entry, so ask again each frame instead of keeping
// the pointer.
const TextImage* TextRenderer::render(std::string_view text, const TextStyle& style, int boxW, int boxH) {
    if (!ok_ || text.empty()) return nullptr;
    uint8_t flags = uint8_t((style.bestFit ? BEST_FIT : 0) | (style.bold ? BOLD : 0) | (style.wrap ? WRAP : 0));
    KeyView view{text, style.fontSize, style.minFontSize, boxW, boxH, flags, uint8_t(style.alignment)};
    // The lookup uses a view of the text; a Key with its own copy of the string is built only on a
    // miss.
    if (auto it = cache_.find(view); it != cache_.end()) {
        it->second.lastUsed = frame_;
        // Width 0 marks a text that was tried before and gave no image.
        return it->second.image.mask.width > 0 ? &it->second.image : nullptr;
    }
    Entry e;
    e.lastUsed = frame_;
    TextLayout lay;
    if (layout(text, style, boxW, boxH, lay)) draw(lay, style, boxW, boxH, e.image);
    Key key{std::string(text), style.fontSize, style.minFontSize, boxW, boxH, flags, uint8_t(style.alignment)};
    // An unlaid text (all spaces) is remembered too, so it is not tried again every frame.
    auto [it, inserted] = cache_.emplace(std::move(key), std::move(e));
    return it->second.image.mask.width > 0 ? &it->second.image : nullptr;
}

void TextRenderer::endFrame() {
    ++frame_;
    // Texts not drawn for a while (a closed dialog, an old question) go.
    bool crowded = cache_.size() > MAX_CACHED_TEXTS;
    // With the cache at a normal size, a sweep every 60 frames is enough.
    if (!crowded && frame_ % 60 != 0) return;
    // frame_ has already moved on, so frame_ - 1 is the frame just drawn and a crowded cache keeps
    // only its texts. Otherwise at frame 600 entries last used before 300 go; the comparison keeps
    // the unsigned subtraction from wrapping in the first 300 frames.
    uint64_t keepSince = crowded ? frame_ - 1 : (frame_ > FORGET_AFTER_FRAMES ? frame_ - FORGET_AFTER_FRAMES : 0);
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (it->second.lastUsed < keepSince)
            it = cache_.erase(it);
        else
            ++it;
    }
}

}  // namespace engine
