/*
 * Draws the topic and feature icons as white shapes on a square that runs from -1 to 1 with y up.
 * A shape is a signed distance, negative inside: std::min joins two shapes, std::max keeps their
 * overlap, and std::max with a negated shape cuts that shape out. fillUnit asks for the colour at
 * each point, and coverUnit turns the distance there into opacity. registerFeatureArt draws the
 * whole set once and stores it in the resources.
 */
#include "scenes/FeatureArt.h"

#include <algorithm>
#include <cmath>

#include "quiz/Topics.h"
#include "scenes/Paint.h"

namespace art {

using engine::Color;
using engine::SpriteRef;
using namespace art::paint;

namespace {

// width is half the band: radius 0.78 with width 0.08 covers 0.70 to 0.86.
float ring(P p, P c, float r, float width) { return std::abs(len({p.x - c.x, p.y - c.y}) - r) - width; }

// Each topic's shape as a signed distance on the unit square (y up).
float topicShape(const std::string& topic, P p) {
    if (topic == "geography") {  // a globe: a ring, the equator and one meridian
        // Dividing x by 0.42 turns the ellipse into a circle, and multiplying by 0.42 afterwards
        // restores the scale across the line at the equator. Near the poles the line comes out
        // thicker, so it is trimmed below to a disc of 0.8, whose edge lies within the ring.
        float meridian = std::abs(len({p.x / 0.42f, p.y}) - 0.78f) * 0.42f - 0.05f;
        return std::min({ring(p, {0, 0}, 0.78f, 0.08f), segment(p, {-0.78f, 0}, {0.78f, 0}) - 0.07f,
                         std::max(meridian, len(p) - 0.8f)});
    }
    if (topic == "history") {  // an hourglass
        // The triangles' tips lie at 0.02 and -0.02; growing the glass by 0.02 below makes them
        // meet at the centre.
        float glass = std::min(polygon(p, {{-0.48f, 0.62f}, {0.48f, 0.62f}, {0, 0.02f}}),
                               polygon(p, {{-0.48f, -0.62f}, {0.48f, -0.62f}, {0, -0.02f}}));
        // Boxes are given by half sizes: the upper cap spans y from 0.64 to 0.80 and so rests on
        // the grown glass, which ends at 0.64.
        float caps = std::min(roundedBox({p.x, p.y - 0.72f}, 0.62f, 0.08f, 0.04f),
                              roundedBox({p.x, p.y + 0.72f}, 0.62f, 0.08f, 0.04f));
        return std::min(glass - 0.02f, caps);
    }
    if (topic == "science") {  // a flask
        float neck = roundedBox({p.x, p.y - 0.5f}, 0.14f, 0.3f, 0.04f);
        float body = polygon(p, {{-0.14f, 0.3f}, {0.14f, 0.3f}, {0.62f, -0.66f}, {-0.62f, -0.66f}}) - 0.06f;
        float rim = roundedBox({p.x, p.y - 0.8f}, 0.26f, 0.06f, 0.03f);
        return std::min({neck, body, rim});
    }
    if (topic == "nature") {  // a leaf with its vein cut out
        // Axes turned by 45 degrees, so that q.x runs along the leaf from lower left to upper
        // right. The leaf is the overlap of two circles, and the stalk starts near its lower tip.
        P q{(p.x + p.y) * 0.7071f, (p.y - p.x) * 0.7071f};
        float leaf = std::max(len({q.x, q.y + 0.55f}) - 0.9f, len({q.x, q.y - 0.55f}) - 0.9f);
        float vein = segment(q, {-0.55f, 0}, {0.55f, 0}) - 0.045f;
        float stalk = segment(p, {-0.5f, -0.5f}, {-0.75f, -0.75f}) - 0.06f;
        return std::min(std::max(leaf, -vein), stalk);
    }
    if (topic == "sport") {  // a ball with two seams
        float ball = len(p) - 0.8f;
        // The two rings cross the middle of the ball near x = -0.33 and 0.33; the next line also
        // cuts a straight band 0.08 wide down its centre.
        float seams = std::min(ring(p, {-1.05f, 0}, 0.72f, 0.05f), ring(p, {1.05f, 0}, 0.72f, 0.05f));
        return std::max(ball, -std::min(seams, std::abs(p.x) - 0.04f));
    }
    if (topic == "arts_literature") {  // an open book
        float left = polygon(p, {{-0.8f, 0.5f}, {-0.06f, 0.36f}, {-0.06f, -0.62f}, {-0.8f, -0.48f}});
        float right = polygon(p, {{0.8f, 0.5f}, {0.06f, 0.36f}, {0.06f, -0.62f}, {0.8f, -0.48f}});
        return std::min(left, right) - 0.02f;
    }
    if (topic == "music_film") {  // two beamed notes
        // Dividing x by 1.25 widens the heads to ovals, 0.225 half-wide and 0.18 half-high.
        float heads = std::min(len({(p.x + 0.42f) / 1.25f, p.y + 0.5f}) - 0.18f,
                               len({(p.x - 0.42f) / 1.25f, p.y + 0.38f}) - 0.18f);
        float stems = std::min(segment(p, {-0.24f, -0.5f}, {-0.24f, 0.56f}), segment(p, {0.6f, -0.38f}, {0.6f, 0.68f})) -
                      0.055f;
        float beam = polygon(p, {{-0.29f, 0.7f}, {0.655f, 0.82f}, {0.655f, 0.56f}, {-0.29f, 0.44f}});
        return std::min({heads, stems, beam});
    }
    if (topic == "food") {  // an apple with a leaf
        float apple = std::min(len({p.x + 0.26f, p.y + 0.1f}) - 0.52f, len({p.x - 0.26f, p.y + 0.1f}) - 0.52f);
        apple = std::max(apple, -(len({p.x, p.y - 0.56f}) - 0.16f));
        float stalk = segment(p, {0, 0.36f}, {0.08f, 0.72f}) - 0.05f;
        float leaf = std::max(len({p.x - 0.3f, p.y - 0.55f}) - 0.2f, len({p.x - 0.22f, p.y - 0.75f}) - 0.2f);
        return std::min({apple, stalk, leaf});
    }
    if (topic == "technology") {  // a chip with its pins
        float body = std::max(roundedBox(p, 0.5f, 0.5f, 0.1f), -roundedBox(p, 0.22f, 0.22f, 0.04f));
        // Larger than any distance on the square, so the first std::min replaces it.
        float pins = 1e9f;
        for (float t : {-0.28f, 0.0f, 0.28f}) {
            // std::abs mirrors each box to the opposite side, so three values of t give twelve
            // pins. They span 0.50 to 0.78 and so touch the body's edge at 0.5.
            pins = std::min({pins, roundedBox({p.x - t, std::abs(p.y) - 0.64f}, 0.06f, 0.14f, 0.02f),
                             roundedBox({std::abs(p.x) - 0.64f, p.y - t}, 0.14f, 0.06f, 0.02f)});
        }
        return std::min(body, pins);
    }
    if (topic == "language") {  // a speech bubble with three dots cut out
        float bubble = std::min(roundedBox({p.x, p.y - 0.12f}, 0.8f, 0.52f, 0.26f),
                                polygon(p, {{-0.5f, -0.3f}, {-0.18f, -0.3f}, {-0.56f, -0.72f}}));
        float dots = std::min({len({p.x + 0.36f, p.y - 0.12f}), len({p.x, p.y - 0.12f}), len({p.x - 0.36f, p.y - 0.12f})}) -
                     0.1f;
        return std::max(bubble, -dots);
    }
    if (topic == "mythology_religion") {  // a lightning bolt
        return polygon(p, {{0.14f, 0.86f}, {-0.46f, -0.06f}, {-0.02f, -0.06f}, {-0.18f, -0.86f}, {0.46f, 0.12f},
                           {0.04f, 0.12f}}) -
               0.03f;
    }
    if (topic == "society") {  // two people
        float heads = std::min(len({p.x + 0.3f, p.y - 0.36f}) - 0.22f, len({p.x - 0.34f, p.y - 0.3f}) - 0.19f);
        // Each body is a circle cut off below y = -0.36, which leaves a dome for the shoulders.
        // The left one peaks at -0.04, clear of its head, which ends at 0.14.
        float bodies = std::min(std::max(len({p.x + 0.3f, p.y + 0.5f}) - 0.46f, -(p.y + 0.36f)),
                                std::max(len({p.x - 0.34f, p.y + 0.5f}) - 0.4f, -(p.y + 0.36f)));
        return std::min(heads, bodies);
    }
    // Any other topic: a question mark in a ring.
    float hook = arc(p, {0, 0.2f}, 0.24f, -110, 170) - 0.08f;
    // Starts just under the hook, whose circle has its lowest point at 0.2 - 0.24 = -0.04.
    float stem = segment(p, {0, -0.06f}, {0, -0.2f}) - 0.08f;
    float dot = len({p.x, p.y + 0.46f}) - 0.09f;
    return std::min({ring(p, {0, 0}, 0.82f, 0.07f), hook, stem, dot});
}

// shape is a plain function pointer; a shape that needs more than the point, as topicShape does,
// gets its own lambda in makeTopicIcon.
SpriteRef glyph(const std::string& name, int size, float (*shape)(P)) {
    return fillUnit(name, size, size, [=](P p, float px) { return Color{1, 1, 1, coverUnit(shape(p), px)}; });
}

float reportShape(P p) {
    float bubble = std::min(roundedBox({p.x, p.y - 0.12f}, 0.8f, 0.6f, 0.3f),
                            polygon(p, {{-0.44f, -0.4f}, {-0.08f, -0.4f}, {-0.5f, -0.84f}}));
    float mark = std::min(roundedBox({p.x, p.y - 0.3f}, 0.09f, 0.26f, 0.08f), len({p.x, p.y + 0.2f}) - 0.1f);
    return std::max(bubble, -mark);
}

float statsShape(P p) {
    // A pie with its top right quarter pulled out.
    P c{p.x + 0.06f, p.y + 0.06f};
    // The second term removes the quarter where c.x and c.y both exceed 0.04. The pie's cut thus
    // lies at -0.02 and the slice begins at 0.06, a gap of 0.08.
    float pie = std::max(len(c) - 0.72f, std::min(c.x, c.y) - 0.04f);
    P s{p.x - 0.06f, p.y - 0.06f};
    float slice = std::max(len(s) - 0.72f, -std::min(s.x, s.y));
    return std::min(pie, slice);
}

float clockShape(P p) {
    float face = ring(p, {0, -0.08f}, 0.64f, 0.09f);
    float hands = std::min(segment(p, {0, -0.08f}, {0, 0.34f}), segment(p, {0, -0.08f}, {0.28f, -0.08f})) - 0.075f;
    // The narrow box spans y from 0.56 to 0.72 and joins the ring, which ends at 0.65, to the
    // button above it.
    float crown = std::min(roundedBox({p.x, p.y - 0.74f}, 0.18f, 0.07f, 0.03f), roundedBox({p.x, p.y - 0.64f}, 0.06f, 0.08f, 0.02f));
    return std::min({face, hands, crown});
}

}  // namespace

SpriteRef makeTopicIcon(const std::string& name, const std::string& topic, int size) {
    return fillUnit(name, size, size, [=](P p, float px) { return Color{1, 1, 1, coverUnit(topicShape(topic, p), px)}; });
}

void registerFeatureArt(engine::Resources& resources) {
    // The statistics icon stands for the whole set, so a second call draws nothing.
    if (resources.sprite(SPRITE_ICON_STATS)) return;
    // A code without a branch of its own in topicShape still gets an icon, the question mark.
    for (const char* code : topics::CODES) resources.addSprite(makeTopicIcon(topics::iconSprite(code), code));
    resources.addSprite(makeTopicIcon(topics::UNKNOWN_ICON, ""));
    resources.addSprite(glyph(SPRITE_ICON_REPORT, 96, reportShape));
    resources.addSprite(glyph(SPRITE_ICON_STATS, 96, statsShape));
    resources.addSprite(glyph(SPRITE_ICON_CLOCK, 96, clockShape));
}

}  // namespace art
