/*
 * Draws the language badges and menu glyphs in code and stores them in the resources under fixed
 * names. fillUnit runs a lambda per pixel with a point p, whose origin is the picture's centre and
 * whose y points up, and px, which sets how soft an edge is. Shapes are signed distances, negative
 * inside, and coverUnit turns such a distance into coverage for paintOver or for a glyph's alpha.
 * registerShellArt is the entry point: it runs makeFlag over languageCodes() and makeShellGlyph
 * once per glyph.
 */
#include "scenes/ShellArt.h"

#include <algorithm>
#include <cmath>

#include "scenes/GameArt.h"
#include "scenes/Paint.h"

namespace art {

using engine::Color;
using engine::SpriteRef;
using namespace art::paint;

namespace {

constexpr float FACE = 0.84f;  // radius of the flag inside its ring

Color hex(unsigned rgb) { return Color::rgb(rgb); }

// Horizontal bands of equal height, from the top.
Color bands(P p, std::initializer_list<Color> colors) {
    // The list must not be empty, since the clamp's upper limit is n - 1.
    int n = int(colors.size());
    // Maps y from FACE down to -FACE onto 0 to n. With three bands, y = 0.5 gives 0.34 / 1.68 * 3
    // = 0.6, so band 0, and y = 0 gives 1.5, so band 1. The clamp covers the bottom edge and the
    // pixels outside the flag's circle, which makeFlag colours too before it masks them.
    int i = std::clamp(int((FACE - p.y) / (2 * FACE) * n), 0, n - 1);
    return colors.begin()[i];
}

// Vertical bands of equal width, from the left.
Color columns(P p, std::initializer_list<Color> colors) {
    int n = int(colors.size());
    int i = std::clamp(int((p.x + FACE) / (2 * FACE) * n), 0, n - 1);
    return colors.begin()[i];
}

// The Union Jack: white and red saltires under the white-edged red cross.
Color unionJack(P p, float px) {
    Color out = hex(0x012169);
    // Distance to the nearer of the two diagonals; the division by the root of two makes it
    // perpendicular, so the stripe widths below are in the same units as the cross.
    float diagonal = std::min(std::abs(p.x - p.y), std::abs(p.x + p.y)) / std::sqrt(2.0f);
    paintOver(out, Color::white(), coverUnit(diagonal - 0.2f, px));
    paintOver(out, hex(0xC8102E), coverUnit(diagonal - 0.07f, px));
    // Painted after the diagonals so that the cross hides them where they meet. At (0.1, 0.5) the
    // diagonal distance is 0.28, outside the white 0.2, while the cross distance 0.1 lies within
    // 0.18, so the point is red.
    float cross = std::min(std::abs(p.x), std::abs(p.y));
    paintOver(out, Color::white(), coverUnit(cross - 0.3f, px));
    paintOver(out, hex(0xC8102E), coverUnit(cross - 0.18f, px));
    return out;
}

// Portugal: green and red, the golden armillary sphere with the shield on the seam.
Color portugal(P p, float px) {
    Color out = p.x < -0.2f ? hex(0x006600) : hex(0xFF0000);
    // Moves the origin onto the seam at x = -0.2, so the sphere and the shield stay centred on it.
    P c{p.x + 0.2f, p.y};
    // Taking the absolute value of a distance turns a disc into a ring, here from radius 0.27 to
    // 0.41.
    paintOver(out, hex(0xFFE000), coverUnit(std::abs(len(c) - 0.34f) - 0.07f, px));
    float shield = roundedBox({c.x, c.y + 0.02f}, 0.2f, 0.24f, 0.1f);
    paintOver(out, Color::white(), coverUnit(shield, px));
    // The same trick draws a red line just inside the shield's edge, at depths 0.005 to 0.075,
    // leaving a thin white rim.
    paintOver(out, hex(0xFF0000), coverUnit(std::abs(shield + 0.04f) - 0.035f, px));
    paintOver(out, hex(0x003399), coverUnit(roundedBox({c.x, c.y + 0.02f}, 0.075f, 0.1f, 0.03f), px));
    return out;
}

// Spain: red, a double-height yellow band, red; the arms left of centre.
Color spain(P p, float px) {
    Color out = std::abs(p.y) < FACE / 2 ? hex(0xF1BF00) : hex(0xAA151B);
    P c{p.x + 0.34f, p.y + 0.02f};
    paintOver(out, hex(0xAA151B), coverUnit(roundedBox(c, 0.12f, 0.15f, 0.08f), px));
    paintOver(out, hex(0xC8A200), coverUnit(roundedBox({c.x, c.y - 0.21f}, 0.14f, 0.035f, 0.03f), px));
    return out;
}

// Picks the flag's colour at one point without any round mask. A code added to languageCodes()
// needs a branch here too, or its badge is plain lavender.
Color flagFace(const std::string& code, P p, float px) {
    if (code == "es") return spain(p, px);
    if (code == "en") return unionJack(p, px);
    if (code == "fr") return columns(p, {hex(0x0055A4), Color::white(), hex(0xEF4135)});
    if (code == "pt") return portugal(p, px);
    if (code == "it") return columns(p, {hex(0x009246), Color::white(), hex(0xCE2B37)});
    if (code == "de") return bands(p, {hex(0x000000), hex(0xDD0000), hex(0xFFCE00)});
    if (code == "ca") {
        // Nine bands: four red stripes on yellow.
        Color y = hex(0xFCDD09), r = hex(0xDA121A);
        return bands(p, {y, r, y, r, y, r, y, r, y});
    }
    if (code == "hu") return bands(p, {hex(0xCE2939), Color::white(), hex(0x477050)});
    if (code == "ru") return bands(p, {Color::white(), hex(0x0039A6), hex(0xD52B1E)});
    if (code == "nl") return bands(p, {hex(0xAE1C28), Color::white(), hex(0x21468B)});
    return palette::LAVENDER;
}

}  // namespace

// Built on the first call and returned by reference. The order differs from the one buildFlag uses
// in ShellParts.cpp, so an index into one list doesn't fit the other.
const std::vector<std::string>& languageCodes() {
    static const std::vector<std::string> codes{"es", "en", "fr", "pt", "it", "de", "ca", "hu", "ru", "nl"};
    return codes;
}

// The one place that forms the key, used both to register a flag and to look it up.
std::string flagSprite(const std::string& languageCode) { return "flag_" + languageCode; }

// Layers are painted from back to front, and the lambda keeps its own copy of the language code.
SpriteRef makeFlag(const std::string& name, const std::string& languageCode, int size) {
    return fillUnit(name, size, size, [=](P p, float px) {
        Color out = Color::clear();
        // A soft shadow under the badge, its white ring, then the flag.
        paintOver(out, Color{0.05f, 0, 0.15f, 0.35f}, coverUnit(len({p.x, p.y + 0.04f}) - 0.96f, px * 4));
        // The ring is what remains visible between radius 0.84 and 0.95 once the flag covers the
        // middle.
        paintOver(out, Color::white(), coverUnit(len(p) - 0.95f, px));
        paintOver(out, flagFace(languageCode, p, px), coverUnit(len(p) - FACE, px));
        // A faint light from the upper left gives it the look of a badge.
        float shine = 1 - smoothstep(0, 1.3f, len({p.x + 0.5f, p.y - 0.55f}));
        // The light is strongest at (-0.5, 0.55) with alpha 0.18 and fades to nothing 1.3 away;
        // the mask keeps it off the ring.
        paintOver(out, Color{1, 1, 1, 0.18f * shine}, coverUnit(len(p) - FACE, px));
        return out;
    });
}

SpriteRef makeShellGlyph(const std::string& name, ShellGlyph glyph, int size) {
    return fillUnit(name, size, size, [=](P p, float px) {
        // Starts far outside any shape, so a glyph value with no case gives a fully transparent
        // picture.
        float d = 1e9f;
        switch (glyph) {
            case ShellGlyph::Menu:
                d = std::min({segment(p, {-0.6f, 0.48f}, {0.6f, 0.48f}), segment(p, {-0.6f, 0}, {0.6f, 0}),
                              segment(p, {-0.6f, -0.48f}, {0.6f, -0.48f})}) -
                    0.1f;
                break;
            case ShellGlyph::Mail: {
                float box = std::abs(roundedBox(p, 0.8f, 0.56f, 0.1f)) - 0.07f;
                float flap = std::min(segment(p, {-0.72f, 0.48f}, {0, -0.06f}), segment(p, {0, -0.06f}, {0.72f, 0.48f})) -
                             0.07f;
                d = std::min(box, flap);
                break;
            }
            case ShellGlyph::Apps:
                d = std::min({roundedBox({p.x + 0.4f, p.y - 0.4f}, 0.3f, 0.3f, 0.1f),
                              roundedBox({p.x - 0.4f, p.y - 0.4f}, 0.3f, 0.3f, 0.1f),
                              roundedBox({p.x + 0.4f, p.y + 0.4f}, 0.3f, 0.3f, 0.1f),
                              roundedBox({p.x - 0.4f, p.y + 0.4f}, 0.3f, 0.3f, 0.1f)});
                break;
            case ShellGlyph::Info: {
                float ring = std::abs(len(p) - 0.78f) - 0.08f;
                // The stem's rounded top ends at 0.15 and the dot begins at 0.23, which keeps them
                // apart.
                float stem = segment(p, {0, -0.42f}, {0, 0.05f}) - 0.1f;
                float dot = len({p.x, p.y - 0.34f}) - 0.11f;
                d = std::min({ring, stem, dot});
                break;
            }
            case ShellGlyph::Language: {
                // A globe: its outline, the equator, two parallels and a meridian ellipse.
                float ring = std::abs(len(p) - 0.8f) - 0.07f;
                // Negative inside the globe; taking the max with it cuts the straight lines off at
                // the outline.
                float inside = len(p) - 0.8f;
                float equator = std::max(std::abs(p.y) - 0.055f, inside);
                float parallels = std::max(std::abs(std::abs(p.y) - 0.45f) - 0.05f, inside);
                // Dividing x by 0.42 squeezes the circle into an ellipse about 0.34 wide to each
                // side. Multiplying the result by 0.42 brings the stroke at its sides back to the
                // intended width.
                float meridian = std::abs(len({p.x / 0.42f, p.y}) - 0.8f) * 0.42f - 0.055f;
                float axis = std::max(std::abs(p.x) - 0.055f, inside);
                d = std::min({ring, equator, parallels, meridian, axis});
                break;
            }
            case ShellGlyph::Close:
                d = std::min(segment(p, {-0.5f, -0.5f}, {0.5f, 0.5f}), segment(p, {-0.5f, 0.5f}, {0.5f, -0.5f})) - 0.11f;
                break;
        }
        // White with the shape in the alpha, so the image that shows the glyph can give it a
        // colour.
        return Color{1, 1, 1, coverUnit(d, px)};
    });
}

void registerShellArt(engine::Resources& resources) {
    registerGameArt(resources);
    // The menu icon stands for the whole set: once it is there, no flag or glyph is drawn again.
    if (resources.sprite(SPRITE_ICON_MENU)) return;
    for (const std::string& code : languageCodes()) resources.addSprite(makeFlag(flagSprite(code), code));
    resources.addSprite(makeShellGlyph(SPRITE_ICON_MENU, ShellGlyph::Menu));
    resources.addSprite(makeShellGlyph(SPRITE_ICON_MAIL, ShellGlyph::Mail));
    resources.addSprite(makeShellGlyph(SPRITE_ICON_APPS, ShellGlyph::Apps));
    resources.addSprite(makeShellGlyph(SPRITE_ICON_INFO, ShellGlyph::Info));
    resources.addSprite(makeShellGlyph(SPRITE_ICON_LANGUAGE, ShellGlyph::Language));
    resources.addSprite(makeShellGlyph(SPRITE_ICON_CLOSE, ShellGlyph::Close));
}

}  // namespace art
