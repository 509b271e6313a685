// The renderer draws the object tree as the player would see it: probes of
// single pixels check colours, tints, fills, clipping, order and text.

#include "engine/Renderer.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>

#include "engine/GameObject.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

constexpr Color RED{1, 0, 0, 1};
constexpr Color GREEN{0, 1, 0, 1};
constexpr Color BLUE{0, 0, 1, 1};
constexpr Color BLACK{0, 0, 0, 1};
constexpr Color WHITE{1, 1, 1, 1};

// A w x h sprite of one colour with a frame of another, `border` pixels wide.
SpriteRef framedSprite(int w, int h, int border, Color frame, Color middle) {
    auto s = std::make_shared<Sprite>();
    s->name = "framed";
    s->width = w;
    s->height = h;
    // Widening w before multiplying keeps the arithmetic in size_t. Each pixel takes four bytes,
    // in the order red, green, blue, alpha.
    s->pixels.resize(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // With w and h 8 and border 2, columns and rows 0, 1, 6 and 7 are frame and 2 to 5 are
            // middle. A border of 0 leaves no frame.
            bool edge = x < border || y < border || x >= w - border || y >= h - border;
            Color c = edge ? frame : middle;
            uint8_t* p = &s->pixels[(size_t(y) * w + x) * 4];
            // The cast cuts off the fraction, so 0.5 becomes 127. Channels must stay within 0 to
            // 1, because a float that does not fit in a byte has no defined conversion.
            p[0] = uint8_t(c.r * 255);
            p[1] = uint8_t(c.g * 255);
            p[2] = uint8_t(c.b * 255);
            p[3] = uint8_t(c.a * 255);
        }
    // The border is counted in sprite pixels and is what a sliced image keeps at its own width
    // when the middle stretches.
    s->borderLeft = s->borderRight = s->borderTop = s->borderBottom = float(border);
    return s;
}

class RendererTest : public ::testing::Test {
protected:
    // The black background makes an untouched pixel read as BLACK, which the tests use to prove
    // that nothing was drawn there. The stretched canvas lets box positions be read directly as
    // probe coordinates.
    RendererTest() {
        renderer.background = BLACK;
        canvas = world.createObject("Canvas");
        canvas->stretch();
    }

    // An image of w x h whose bottom left is (x, y) from its parent's bottom
    // left (the canvas's by default).
    Image* box(const char* name, GameObject* parent, float x, float y, float w, float h, Color c) {
        GameObject* o = world.createObject(name, parent ? parent : canvas);
        o->anchors({0, 0}, {0, 0}).pivot({0, 0}).position(x, y).size(w, h);
        auto* img = o->addComponent<Image>();
        img->color = c;
        return img;
    }
    // This reads the frame drawn last, so draw() has to run after a change to the scene and before
    // the probe.
    Color at(float x, float y) const { return renderer.colorAt({x, y}); }
    void draw() { renderer.render(world); }
    // Bright pixels in a canvas rectangle.
    int litPixels(float x0, float y0, float x1, float y1) const {
        int n = 0;
        for (float y = y0; y < y1; y += 1)
            for (float x = x0; x < x1; x += 1) {
                Color c = at(x + 0.5f, y + 0.5f);
                if (c.r + c.g + c.b > 1.5f) ++n;
            }
        return n;
    }

    World world;
    Renderer renderer;
    GameObject* canvas = nullptr;
};

// Alpha is not compared. The default tolerance of 0.02 is about five steps of an 8-bit channel,
// enough to absorb rounding in blends and tints.
void expectColor(Color actual, Color expected, float tolerance = 0.02f) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
}

TEST_F(RendererTest, AScreenshotIsAPngOfTheWholeCanvas) {
    ASSERT_TRUE(renderer.ok()) << renderer.error();
    box("Red", nullptr, 0, 0, 720, 640, RED);
    box("Blue", nullptr, 0, 640, 720, 640, BLUE);
    draw();
    testing_support::TempDir dir;
    std::string error;
    ASSERT_TRUE(renderer.screenshot(dir.file("frame.png"), &error)) << error;
    std::string bytes = testing_support::readFile(dir.file("frame.png"));
    // This has to be an assertion that stops the test, since substr throws when its start lies
    // beyond the end of the string. A PNG opens with one non-text byte, so the letters start at
    // index 1.
    ASSERT_GT(bytes.size(), 8u);
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
    SpriteRef png = decodeImage("frame", std::vector<uint8_t>(bytes.begin(), bytes.end()));
    ASSERT_TRUE(png);
    EXPECT_EQ(png->width, 720);
    EXPECT_EQ(png->height, 1280);
    // Rows run from the top of the screen: the upper half is blue.
    const uint8_t* top = &png->pixels[0];
    // This is the last pixel of the last row, column 719 of row 1279, so it also shows that the
    // picture is complete and not shifted.
    const uint8_t* bottom = &png->pixels[(size_t(1279) * 720 + 719) * 4];
    EXPECT_EQ((std::vector<int>{top[0], top[1], top[2], top[3]}), (std::vector<int>{0, 0, 255, 255}));
    EXPECT_EQ((std::vector<int>{bottom[0], bottom[1], bottom[2], bottom[3]}), (std::vector<int>{255, 0, 0, 255}));

    // The missing folders are not created on the way. The call returns false and puts the reason
    // into the error string.
    EXPECT_FALSE(renderer.screenshot(dir.file("no/such/dir/frame.png"), &error));
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
}

TEST_F(RendererTest, ImagesShowTheirColourTimesButtonTintsAndAlpha) {
    box("Plain", nullptr, 0, 0, 100, 100, BLUE);

    Image* tinted = box("Tinted", nullptr, 200, 0, 100, 100, Color{1, 0.5f, 1, 1});
    auto* b = tinted->gameObject().addComponent<Button>();
    // Tint and image colour multiply channel by channel: (0.5, 1, 1) times (1, 0.5, 1) gives the
    // (0.5, 0.5, 1) expected below.
    b->colors.normalColor = Color{0.5f, 1, 1, 1};

    // A button on a parent tinting the image of its child.
    Image* parentPic = box("ParentButton", nullptr, 400, 0, 100, 100, WHITE);
    Image* childPic = box("Child", &parentPic->gameObject(), 0, 0, 50, 50, GREEN);
    auto* pb = parentPic->gameObject().addComponent<Button>();
    // Pointing the button at the child moves the tint there, so the parent's own image keeps its
    // plain white.
    pb->targetGraphic = childPic;
    pb->colors.normalColor = Color{1, 0.5f, 1, 1};

    Image* off = box("Off", nullptr, 600, 0, 100, 100, WHITE);
    // No colours are set on this button, so the expected grey comes from the default disabled tint
    // laid over black.
    off->gameObject().addComponent<Button>()->setInteractable(false);

    GameObject* faded = world.createObject("Faded", canvas);
    faded->stretch();
    // The alpha is set on the parent and not on the image, so the probe shows that it passes down:
    // white at half alpha over black gives 0.5.
    faded->setAlpha(0.5f);
    box("Half", faded, 0, 200, 100, 100, WHITE);

    // There are two ways to hide an image, and both are covered: deactivating the whole object
    // here, and disabling only the Image component below.
    box("Hidden", nullptr, 200, 200, 100, 100, RED)->gameObject().setActive(false);
    Image* disabled = box("Disabled", nullptr, 400, 200, 100, 100, RED);
    disabled->setEnabled(false);

    draw();
    expectColor(at(50, 50), BLUE);
    expectColor(at(250, 50), Color{0.5f, 0.5f, 1});
    // The point (475, 75) lies in the parent's square but outside the child, which covers only 400
    // to 450 across and 0 to 50 up.
    expectColor(at(475, 75), Color{1, 1, 1});        // the parent's own picture is untinted
    expectColor(at(425, 25), Color{0, 0.5f, 0});     // its child takes the tint
    expectColor(at(650, 50), Color{0.39f, 0.39f, 0.39f});  // disabled: 0.78 at half alpha
    expectColor(at(50, 250), Color{0.5f, 0.5f, 0.5f});
    expectColor(at(250, 250), BLACK);
    expectColor(at(450, 250), BLACK);
}

TEST_F(RendererTest, RootsBySortOrderThenParentsBeforeChildrenThenLaterSiblings) {
    GameObject* high = world.createObject("High");
    high->stretch();
    // High is created first, so without its sort order the later Low would cover it. Red at (50,
    // 50) proves that sort order outranks creation order among roots.
    high->setSortOrder(5);
    box("HighRed", high, 0, 0, 100, 100, RED);
    GameObject* low = world.createObject("Low");  // created later, drawn earlier
    low->stretch();
    box("LowGreen", low, 0, 0, 100, 100, GREEN);

    box("First", nullptr, 200, 0, 100, 100, RED);
    box("Second", nullptr, 200, 0, 100, 100, BLUE);
    Image* parent = box("Parent", nullptr, 400, 0, 100, 100, WHITE);
    box("Kid", &parent->gameObject(), 0, 0, 100, 100, GREEN);
    draw();
    expectColor(at(50, 50), RED);
    expectColor(at(250, 50), BLUE);
    expectColor(at(450, 50), GREEN);
}

TEST_F(RendererTest, ClippingObjectsCutTheirChildrenToTheirRectangle) {
    // The viewport covers x 100 to 300 and y 300 to 400. Its own colour is fully transparent, so
    // what shows inside it comes from its descendants.
    Image* viewport = box("Viewport", nullptr, 100, 300, 200, 100, Color{0, 0, 0, 0});
    viewport->gameObject().setClipsChildren(true);
    // The child spans x 0..500 in canvas units, far wider than the viewport.
    Image* wide = box("Wide", &viewport->gameObject(), -100, 0, 500, 100, GREEN);
    // Its direct parent does not clip, so this checks that the viewport's cut reaches deeper than
    // one level. It covers y 350 to 370, which is why the probes at 360 expect red.
    box("Grandchild", &wide->gameObject(), 0, 50, 500, 20, RED);
    draw();
    expectColor(at(150, 330), GREEN);
    expectColor(at(150, 360), RED);
    // 99 and 301 sit one unit outside the edges at 100 and 300, so a cut that is slightly too wide
    // is caught as well as a missing one.
    for (float x : {50.0f, 99.0f, 301.0f, 450.0f}) {
        SCOPED_TRACE(x);
        expectColor(at(x, 330), BLACK);
        expectColor(at(x, 360), BLACK);
    }
}

TEST_F(RendererTest, FilledImagesShowTheirFillAmount) {
    struct Case {
        FillMethod method;
        float amount;
        Vec2 inside, outside;
    } cases[] = {
        // Inside a 200 x 200 image whose bottom left is (0, 600): centre (100, 700).
        {FillMethod::Horizontal, 0.5f, {50, 700}, {150, 700}},
        {FillMethod::Horizontal, 0.5f, {95, 620}, {105, 780}},
        {FillMethod::Vertical, 0.25f, {100, 620}, {100, 700}},
        {FillMethod::Radial360, 0.25f, {150, 750}, {50, 750}},   // clockwise from the top
        {FillMethod::Radial360, 0.25f, {150, 750}, {150, 650}},
        {FillMethod::Radial360, 0.75f, {50, 650}, {50, 750}},
        {FillMethod::Radial360, 0.0f, {0, 0}, {100, 700}},
    };
    // A plain white sprite leaves the red tint unchanged, so the same expected colours hold with
    // and without a sprite.
    SpriteRef white = framedSprite(8, 8, 0, WHITE, WHITE);
    for (bool withSprite : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(int(c.method)) + " " + std::to_string(c.amount) +
                         (withSprite ? " sprite" : " colour"));
            World w;
            Renderer r;
            r.background = BLACK;
            GameObject* o = w.createObject("Fill");
            o->anchors({0, 0}, {0, 0}).pivot({0, 0}).position(0, 600).size(200, 200);
            auto* img = o->addComponent<Image>();
            img->color = RED;
            img->type = ImageType::Filled;
            img->fillMethod = c.method;
            img->fillAmount = c.amount;
            if (withSprite) img->sprite = white;
            r.render(w);
            // At amount 0 no point is filled and the case's inside point is only a placeholder, so
            // just the outside probe counts.
            if (c.amount > 0) expectColor(r.colorAt(c.inside), RED);
            expectColor(r.colorAt(c.outside), BLACK);
        }
}

TEST_F(RendererTest, SlicedPicturesKeepTheirBordersWhileSimpleOnesStretch) {
    // The frame takes 2 of the 8 pixels on each side. Sliced, it stays 2 units wide; stretched
    // over 300 units it becomes 300 / 8 * 2 = 75.
    SpriteRef framed = framedSprite(8, 8, 2, BLUE, RED);
    Image* sliced = box("Sliced", nullptr, 0, 0, 300, 300, WHITE);
    sliced->sprite = framed;
    sliced->type = ImageType::Sliced;
    Image* simple = box("Simple", nullptr, 400, 0, 300, 300, WHITE);
    simple->sprite = framed;
    draw();
    expectColor(at(1, 150), BLUE);  // the 2-unit frame
    expectColor(at(150, 298.5f), BLUE);
    // Ten units in is already past the sliced frame but would still be blue if the picture were
    // stretched, so this probe tells the two modes apart.
    expectColor(at(10, 150), RED);  // the middle stretches right up to it
    expectColor(at(150, 150), RED);
    expectColor(at(410, 150), BLUE);  // stretched, the frame is 75 units wide
    expectColor(at(550, 150), RED);
}

TEST_F(RendererTest, RoundedCornersCutTheCornersOnly) {
    Image* round = box("Round", nullptr, 0, 1000, 200, 200, GREEN);
    // The lower left arc is centred on (50, 1050). The point (5, 1005) is about 64 units away and
    // is cut, while (20, 1020) is about 42 away and stays.
    round->cornerRadius = 50;
    draw();
    expectColor(at(100, 1100), GREEN);
    expectColor(at(0.5f, 1100), GREEN);   // the straight edges stay
    expectColor(at(100, 1199.5f), GREEN);
    expectColor(at(5, 1005), BLACK);      // the corners are round
    expectColor(at(195, 1195), BLACK);
    expectColor(at(20, 1020), GREEN);     // inside the arc
}

TEST_F(RendererTest, LocalScaleShrinksAroundThePivot) {
    GameObject* o = world.createObject("Scaled", canvas);
    o->position(0, 0).size(200, 200);  // centred on the canvas
    // Half of 200 leaves a square of 100 around (360, 640), so it ends 50 units from the centre.
    // The probes at 45 fall inside it and those at 60 outside.
    o->rect().localScale = {0.5f, 0.5f, 1};
    o->addComponent<Image>()->color = BLUE;
    draw();
    expectColor(at(360, 640), BLUE);
    expectColor(at(360 + 45, 640 + 45), BLUE);
    expectColor(at(360 + 60, 640), BLACK);
    expectColor(at(360, 640 - 60), BLACK);
}

TEST_F(RendererTest, TextDrawsLatinAccentsAndCyrillic) {
    for (const char* text : {"Привет", "Ça va — Привет", "Élève naïve"}) {
        SCOPED_TRACE(text);
        World w;
        Renderer r;
        r.background = BLACK;
        GameObject* o = w.createObject("Label");
        o->anchors({0, 0}, {0, 0}).pivot({0, 0}).position(0, 0).size(720, 200);
        auto* t = o->addComponent<Text>();
        t->setText(text);
        t->fontSize = 60;
        t->color = WHITE;
        // Stopping here reports the text renderer's own error, where going on would only show a
        // label with too few lit pixels.
        ASSERT_TRUE(r.textOk()) << r.text().error();
        r.render(w);
        int lit = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 720; ++x) {
                // The half-unit offset samples pixel centres, so a probe never falls on the
                // boundary between two pixels.
                Color c = r.colorAt({x + 0.5f, y + 0.5f});
                if (c.r > 0.5f) ++lit;
            }
        EXPECT_GT(lit, 1000);
        // Nothing strays outside the label's rectangle.
        for (float y : {205.0f, 400.0f}) expectColor(r.colorAt({360, y}), BLACK);
    }
}

TEST_F(RendererTest, TextShadowFallsBelowAndTextFollowsItsColour) {
    Image* light = box("Light", nullptr, 0, 400, 720, 200, WHITE);
    GameObject* o = world.createObject("Label", &light->gameObject());
    o->stretch();
    auto* t = o->addComponent<Text>();
    t->setText("ШШШШ");
    t->fontSize = 120;
    t->color = RED;
    draw();
    int red = 0;
    for (float y = 400; y < 600; y += 1)
        for (float x = 0; x < 720; x += 1) {
            Color c = at(x + 0.5f, y + 0.5f);
            // White has full red too, so the low green is what separates letters from the picture.
            // Blended pixels along the letter edges miss the limit and are not counted.
            if (c.r > 0.9f && c.g < 0.1f) ++red;
        }
    EXPECT_GT(red, 1000);

    // White letters on a white picture vanish, so the dark pixels counted below can come only from
    // the shadow.
    t->color = WHITE;
    t->shadow = true;
    draw();
    int dark = 0;
    for (float y = 400; y < 600; y += 1)
        for (float x = 0; x < 720; x += 1)
            if (at(x + 0.5f, y + 0.5f).r < 0.8f) ++dark;
    EXPECT_GT(dark, 200);  // the shadow shows on the white picture
}

TEST_F(RendererTest, AnIdleFrameMakesNoNewTextAndAColourChangeReusesIt) {
    GameObject* o = world.createObject("Label", canvas);
    o->size(600, 100);
    auto* t = o->addComponent<Text>();
    t->setText("Question 1");
    draw();
    uint64_t made = renderer.text().renderedCount();
    EXPECT_EQ(made, 1u);
    draw();
    // Colour and alpha must not be part of what identifies a rendered text. Otherwise a fading
    // label would be rendered anew at each step.
    t->color = RED;
    o->setAlpha(0.5f);
    draw();
    EXPECT_EQ(renderer.text().renderedCount(), made);
    t->setText("Question 2");
    draw();
    EXPECT_EQ(renderer.text().renderedCount(), made + 1);
    // Texts no longer shown are forgotten after a while.
    t->setText("");
    // renderedCount is a running total, while cachedCount tells what is still held. Frames that do
    // not use a text age it, and 360 of them are enough to have it dropped.
    for (int i = 0; i < 360; ++i) draw();
    EXPECT_EQ(renderer.text().cachedCount(), 0u);
}

TEST_F(RendererTest, AnUnchangedWorldIsNotDrawnAgainAndAnyVisibleChangeIs) {
    Image* pic = box("Pic", nullptr, 0, 0, 100, 100, RED);
    GameObject* o = world.createObject("Label", canvas);
    o->size(600, 100);
    auto* t = o->addComponent<Text>();
    t->setText("Score");
    auto* b = pic->gameObject().addComponent<Button>();
    // The first call has no earlier frame to compare with and therefore draws. The second sees the
    // same world and must leave the picture alone.
    EXPECT_TRUE(renderer.renderIfChanged(world));
    EXPECT_FALSE(renderer.renderIfChanged(world));
    expectColor(at(50, 50), RED);  // the last frame stays

    // The changes run in this order on one scene and build on each other: "shown again" is a
    // change only because "active" has hidden the label just before.
    std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"colour", [&] { pic->color = BLUE; }},
        {"position", [&] { pic->gameObject().position(10, 0); }},
        {"scale", [&] { pic->gameObject().rect().localScale = {0.5f, 0.5f, 1}; }},
        {"fill", [&] { pic->fillAmount = 0.5f; }},
        {"sprite", [&] { pic->sprite = framedSprite(4, 4, 1, WHITE, RED); }},
        {"alpha", [&] { canvas->setAlpha(0.5f); }},
        {"active", [&] { o->setActive(false); }},
        {"shown again", [&] { o->setActive(true); }},
        {"text", [&] { t->setText("Score 2"); }},
        {"text colour", [&] { t->color = GREEN; }},
        {"button state", [&] { b->setInteractable(false); }},
        {"new object", [&] { box("New", nullptr, 300, 300, 10, 10, WHITE); }},
        {"sort order", [&] { canvas->setSortOrder(3); }},
    };
    for (auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        change();
        EXPECT_TRUE(renderer.renderIfChanged(world));
        // The second call proves that the new state was remembered, so one change costs one redraw
        // and not one in each later frame.
        EXPECT_FALSE(renderer.renderIfChanged(world));
    }
}

TEST_F(RendererTest, OddRectanglesDrawNothingAndNeverCrash) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        Vec2 position, size;
        float scale;
    } cases[] = {
        {{1e30f, 0}, {100, 100}, 1},    {{-1e30f, -1e30f}, {100, 100}, 1}, {{0, 0}, {1e30f, 1e30f}, 1},
        {{0, 0}, {nan, 100}, 1},        {{inf, 0}, {100, 100}, 1},         {{0, 0}, {-100, -100}, 1},
        {{0, 0}, {100, 100}, 0},        {{0, 0}, {100, 100}, 1e20f},       {{0, 0}, {100, 100}, nan},
    };
    SpriteRef pic = framedSprite(8, 8, 2, BLUE, RED);
    for (const Case& c : cases) {
        World w;
        GameObject* clip = w.createObject("Clip");
        clip->stretch();
        clip->setClipsChildren(true);
        // Each odd rectangle is tried with the three image types, since each type works out its
        // geometry in its own way. Simple goes without a sprite, so drawing by colour alone is
        // covered too.
        for (ImageType type : {ImageType::Simple, ImageType::Sliced, ImageType::Filled}) {
            GameObject* o = w.createObject("Odd", clip);
            o->position(c.position.x, c.position.y).size(c.size.x, c.size.y);
            o->rect().localScale = {c.scale, c.scale, 1};
            // Clipping here as well sends the odd rectangle through the clip calculation, nested
            // inside Clip, when the label below is drawn.
            o->setClipsChildren(true);
            auto* img = o->addComponent<Image>();
            img->sprite = type == ImageType::Simple ? nullptr : pic;
            img->type = type;
            img->fillMethod = FillMethod::Radial360;
            img->fillAmount = 0.3f;
            img->cornerRadius = 20;
            GameObject* label = w.createObject("Text", o);
            label->stretch();
            label->addComponent<Text>()->setText("Привет");
        }
        // A sound picture drawn after the odd ones still shows where it should.
        GameObject* sound = w.createObject("Sound");
        sound->anchors({0, 0}, {0, 0}).pivot({0, 0}).position(700, 1260).size(20, 20);
        sound->addComponent<Image>()->color = GREEN;
        Renderer r;
        r.render(w);
        expectColor(r.colorAt({710, 1270}), GREEN);
    }
}

// The scale is the smaller of w / 720 and h / 1280, and the space left over is split evenly. For
// 1000 x 800 that is 0.625, giving a canvas 450 wide and (1000 - 450) / 2 = 275 on each side.
TEST(Letterbox, TheCanvasFitsTheWindowKeepingItsShape) {
    struct Case {
        int w, h;
        Letterbox expected;
    } cases[] = {
        {450, 800, {0, 0, 450, 800, 0.625f}},
        {1000, 800, {275, 0, 450, 800, 0.625f}},  // bars left and right
        {720, 2000, {0, 360, 720, 1280, 1.0f}},   // bars above and below
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Letterbox b = fitCanvas(c.w, c.h);
        EXPECT_EQ(b.x, c.expected.x);
        EXPECT_EQ(b.y, c.expected.y);
        EXPECT_EQ(b.w, c.expected.w);
        EXPECT_EQ(b.h, c.expected.h);
        EXPECT_FLOAT_EQ(b.scale, c.expected.scale);
    }
    // Window points map to canvas units with y growing upwards.
    Letterbox b = fitCanvas(1000, 800);
    // Window y counts down from the top, so row 0 maps to the canvas's top at 1280. The right edge
    // is 275 + 450 = 725.
    Vec2 topLeft = windowToCanvas(b, 275, 0);
    Vec2 bottomRight = windowToCanvas(b, 725, 800);
    EXPECT_FLOAT_EQ(topLeft.x, 0);
    EXPECT_FLOAT_EQ(topLeft.y, 1280);
    EXPECT_FLOAT_EQ(bottomRight.x, 720);
    EXPECT_FLOAT_EQ(bottomRight.y, 0);
    // The result is not clamped: (100 - 275) / 0.625 is -280, so a caller can tell a point on a
    // bar from one at the canvas edge.
    EXPECT_LT(windowToCanvas(b, 100, 400).x, 0);  // a bar is off the canvas
}

}  // namespace
