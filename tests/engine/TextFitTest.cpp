// The text check on small screens that show each fault a player would see:
// a caption too long for its button, letters spilling out of their control,
// a caption touching the icon beside it, two texts running into each other;
// and what is fine: a text written on a picture, a short caption.

#include "engine/TextFit.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Ui.h"
#include "engine/World.h"

using namespace engine;

namespace {

// A 400 x 100 button at the middle of the canvas.
GameObject* button(World& w) {
    // Created without a parent, so the button is a root object and the path of whatever hangs
    // under it begins with "Button/", which the checks below rely on.
    GameObject* b = w.createObject("Button");
    b->anchors({0.5f, 0.5f}, {0.5f, 0.5f}).size(400, 100);
    b->addComponent<Image>();
    return b;
}

// With wrapping off and a size that may shrink from 36 to 20, a long text must fit on one line at
// size 20 or count as a fault. The Text is returned so that a case can still change a setting,
// such as wrap, before the check runs.
Text* caption(World& w, GameObject* parent, const std::string& text, Vec2 size, Vec2 at = {0, 0}) {
    GameObject* o = w.createObject("Caption", parent);
    o->size(size.x, size.y).position(at.x, at.y);
    auto* t = o->addComponent<Text>();
    t->setText(text);
    t->fontSize = 36;
    t->minFontSize = 20;
    t->wrap = false;
    return t;
}

GameObject* picture(World& w, GameObject* parent, const char* name, Vec2 size, Vec2 at) {
    GameObject* o = w.createObject(name, parent);
    o->size(size.x, size.y).position(at.x, at.y);
    o->addComponent<Image>()->color = Color{0, 0, 0, 1};
    return o;
}

}  // namespace

TEST(TextFit, EachFaultAPlayerWouldSeeIsNamed) {
    struct Case {
        const char* name;
        std::function<void(World&)> build;
        const char* fault;  // nullptr: nothing wrong
    };
    const Case cases[] = {
        {"a short caption", [](World& w) { caption(w, button(w), "Play", {360, 80}); }, nullptr},
        {"a long caption on one line",
         [](World& w) { caption(w, button(w), "Play this wonderful game again and again", {360, 80}); },
         "does not fit its 360 x 80 rectangle, even at size 20"},
        {"a long caption that may wrap",
         [](World& w) { caption(w, button(w), "Play this game again", {360, 80})->wrap = true; }, nullptr},
        {"letters out of the button", [](World& w) { caption(w, button(w), "Play again", {600, 80}, {150, 0}); },
         "spills out of \"Button\""},
        {"an icon right beside the caption",
         [](World& w) {
             // Measured from the button's centre, the caption's box spans x -90 to 10 and the icon
             // -6 to 34, so they overlap by 16.
             GameObject* b = button(w);
             caption(w, b, "Play", {100, 80}, {-40, 0});
             picture(w, b, "Icon", {40, 40}, {14, 0});
         },
         "touches \"Button/Icon\""},
        {"an icon at a distance",
         [](World& w) {
             // The caption's box now ends at x -50 and the icon starts at 130, which leaves a gap
             // of 180.
             GameObject* b = button(w);
             caption(w, b, "Play", {100, 80}, {-100, 0});
             picture(w, b, "Icon", {40, 40}, {150, 0});
         },
         nullptr},
        {"a text written on a picture",
         [](World& w) {
             // The picture is made before the caption and shares its centre, so the letters lie on
             // it instead of beside it.
             GameObject* b = button(w);
             picture(w, b, "Face", {300, 90}, {0, 0});
             caption(w, b, "Play", {360, 80});
         },
         nullptr},
        {"two texts on top of each other",
         [](World& w) {
             // The centres are 16 units apart while the letters have size 36, so the lines
             // overlap. The second text is renamed because both start out as "Caption" and the
             // message has to tell which one was hit.
             GameObject* b = button(w);
             caption(w, b, "Play", {360, 80}, {0, 8});
             caption(w, b, "Again", {360, 80}, {0, -8})->gameObject().setName("Second");
         },
         "runs into the text of \"Button/Second\""},
    };
    TextRenderer renderer;
    ASSERT_TRUE(renderer.ok()) << renderer.error();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case keeps the objects of one case from causing faults in the next.
        World w;
        c.build(w);
        std::vector<TextFault> faults = findTextFaults(w, renderer);
        if (!c.fault) {
            // Where nothing is wrong, each fault found is listed with its path, so a failure tells
            // which text was blamed and why.
            for (const TextFault& f : faults) ADD_FAILURE() << f.path << " " << f.what;
            continue;
        }
        // front() on an empty vector is undefined, so the test stops here if no fault was found.
        ASSERT_FALSE(faults.empty());
        // Only the first fault is compared; a case may report more after it.
        EXPECT_NE(faults.front().what.find(c.fault), std::string::npos) << faults.front().what;
        // rfind with start position 0 can match only at the beginning, so this is a prefix test.
        EXPECT_EQ(faults.front().path.rfind("Button/", 0), 0u) << faults.front().path;
    }
}

TEST(TextFit, HiddenTextsAreNotLookedAt) {
    TextRenderer renderer;
    World w;
    GameObject* b = button(w);
    Text* t = caption(w, b, "Play this wonderful game again and again", {360, 80});
    t->gameObject().setActive(false);
    EXPECT_TRUE(findTextFaults(w, renderer).empty()) << "an inactive text";
    t->gameObject().setActive(true);
    // The alpha is set on the button, not on the text, so the check has to take the parent's
    // fading into account.
    b->setAlpha(0);
    EXPECT_TRUE(findTextFaults(w, renderer).empty()) << "a faded-out control";
    b->setAlpha(1);
    // Shows that the two empty results came from hiding, since the same caption is a fault once it
    // is visible.
    EXPECT_FALSE(findTextFaults(w, renderer).empty()) << "shown again";
}

TEST(TextFit, TheInkIsWhereTheLettersAreDrawn) {
    TextRenderer renderer;
    World w;
    GameObject* b = button(w);
    Text* t = caption(w, b, "Play", {360, 80});
    t->alignment = TextAnchor::MiddleLeft;
    w.layout();
    TextPlacement p;
    ASSERT_TRUE(placeText(renderer, *t, p));
    // The box is 360 wide and centred on the button, so a left edge at 180 puts the button's
    // centre at x 360.
    EXPECT_FLOAT_EQ(p.box.x, 180);
    EXPECT_FLOAT_EQ(p.box.w, 360);
    EXPECT_NEAR(p.ink.x, 180, 4) << "left aligned";
    // The ink covers the letters only: "Play" takes far less than the 360 units of its box.
    EXPECT_GT(p.ink.w, 40);
    EXPECT_LT(p.ink.w, 120);
    EXPECT_GT(p.ink.y, p.box.y);
    EXPECT_LT(p.ink.y + p.ink.h, p.box.y + p.box.h);
    EXPECT_NEAR(p.ink.y + p.ink.h / 2, p.box.y + p.box.h / 2, 8) << "middle";
}
