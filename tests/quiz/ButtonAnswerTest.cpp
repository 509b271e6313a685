// The answer button: the answer text, the five looks as colours or as
// pictures, the result marks, the pressable flag and the percentage gauge.

#include "quiz/ButtonAnswer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/World.h"

using engine::Color;
using engine::GameObject;

namespace {

// Each call makes a separate object with only its name set. The picture test compares names, while
// the colour test compares the reference itself, so even a different sprite of the same name would
// be noticed.
engine::SpriteRef sprite(const std::string& name) {
    auto s = std::make_shared<engine::Sprite>();
    s->name = name;
    return s;
}

// The looks have distinct colours, so a mix-up between two of them shows. REMOVED differs from
// NORMAL by its alpha alone, 0.15 against 1.
const Color NORMAL{1, 1, 1, 1}, VALIDATE{1, 0.8f, 0.2f, 1}, CORRECT{0.25f, 0.7f, 0.2f, 1}, INCORRECT{1, 0.27f, 0.27f, 1},
    REMOVED{1, 1, 1, 0.15f}, LABEL{0.16f, 0.09f, 0.31f, 1}, LABEL_REMOVED{1, 1, 1, 0.5f};
// Equal to none of the look colours, so any look that writes the background colour in picture mode
// is caught.
const Color BACKGROUND_TINT{0.5f, 0.6f, 0.7f, 1};

// Builds one answer button with its label, gauge and two marks. GoogleTest constructs the fixture
// anew for each test, so no look, text or flag carries over from one test to the next.
class ButtonAnswerTest : public ::testing::Test {
protected:
    ButtonAnswerTest() {
        GameObject* o = world.createObject("ButtonAnswer1");
        background = o->addComponent<engine::Image>();
        button = o->addComponent<engine::Button>();
        label = world.createObject("TextAnswer", o)->addComponent<engine::Text>();
        GameObject* gaugeObject = world.createObject("ImagePublic", o);
        gauge = gaugeObject->addComponent<engine::Image>();
        gauge->type = engine::ImageType::Filled;
        // This text is not handed to the answer below: it sits under the gauge object, and
        // setPublic has to find it from there.
        gaugeText = world.createObject("TextPublic", gaugeObject)->addComponent<engine::Text>();
        right = world.createObject("MarkCorrect", o);
        wrong = world.createObject("MarkIncorrect", o);
        // The background image and the button are not assigned to fields either. The answer has to
        // find them on its own object, so all three components must be added to the same one.
        answer = o->addComponent<ButtonAnswer>();
        answer->text = label;
        answer->imagePublic = gauge;
        answer->colorNormal = NORMAL;
        answer->colorValidate = VALIDATE;
        answer->colorCorrect = CORRECT;
        answer->colorIncorrect = INCORRECT;
        // Despite their names, the three "Interactable" values belong to the look of a removed
        // answer, which setColorInteractable applies. They do not describe a button that can be
        // pressed.
        answer->colorInteractable = REMOVED;
        answer->spriteNormal = sprite("normal");
        answer->spriteValidate = sprite("validate");
        answer->spriteCorrect = sprite("correct");
        answer->spriteIncorrect = sprite("incorrect");
        answer->spriteInteractable = sprite("removed");
        answer->textColor = LABEL;
        answer->textColorInteractable = LABEL_REMOVED;
        answer->markCorrect = right;
        answer->markIncorrect = wrong;
    }

    // The raw pointers below refer to objects and components created through this world, so they
    // must not be used beyond its lifetime.
    engine::World world;
    engine::Image* background = nullptr;
    engine::Button* button = nullptr;
    engine::Text* label = nullptr;
    engine::Image* gauge = nullptr;
    engine::Text* gaugeText = nullptr;
    GameObject* right = nullptr;
    GameObject* wrong = nullptr;
    ButtonAnswer* answer = nullptr;
};

TEST_F(ButtonAnswerTest, ShowsTheAnswerWithAFirstCapital) {
    const std::pair<std::string, std::string> cases[] = {
        {"paris", "Paris"}, {"", ""}, {"Already", "Already"}, {"42 km", "42 km"}, {"x", "X"}};
    for (const auto& [given, shown] : cases) {
        answer->setText(given);
        EXPECT_EQ(label->text(), shown) << "given \"" << given << "\"";
        // getText returns the shown form, not the given one: after setText("paris") it is "Paris".
        // Code that compares it with the raw answer must allow for that.
        EXPECT_EQ(answer->getText(), shown);
    }
}

// One row for each look, shared by the colour, picture and mark tests. When changesLabel is false
// the look must leave the label's colour as it was, and the label value of the row is not used.
struct Look {
    const char* name;
    std::function<void(ButtonAnswer&)> apply;
    Color background;
    const char* sprite;
    bool changesLabel;
    Color label;
    bool markCorrect, markIncorrect;
};

const Look LOOKS[] = {
    {"normal", [](ButtonAnswer& b) { b.setNormal(); }, NORMAL, "normal", true, LABEL, false, false},
    {"validate", [](ButtonAnswer& b) { b.setValidate(); }, VALIDATE, "validate", false, {}, false, false},
    {"correct", [](ButtonAnswer& b) { b.setCorrect(); }, CORRECT, "correct", false, {}, true, false},
    {"incorrect", [](ButtonAnswer& b) { b.setINCorrect(); }, INCORRECT, "incorrect", false, {}, false, true},
    {"removed", [](ButtonAnswer& b) { b.setColorInteractable(); }, REMOVED, "removed", true, LABEL_REMOVED, false,
     false},
};

TEST_F(ButtonAnswerTest, ColourLooksChangeOnlyTheBackgroundColour) {
    auto picture = sprite("scene picture");
    for (const Look& look : LOOKS) {
        background->sprite = picture;
        // This grey is neither of the two label colours, so both a missing change and an unwanted
        // one show. It is set again in each round because the look before may have changed it.
        const Color before{0.3f, 0.3f, 0.3f, 1};
        label->color = before;
        look.apply(*answer);
        EXPECT_EQ(background->color, look.background) << look.name;
        EXPECT_EQ(background->sprite, picture) << look.name << ": the picture stays";
        EXPECT_EQ(label->color, look.changesLabel ? look.label : before) << look.name;
    }
}

TEST_F(ButtonAnswerTest, PictureLooksChangeOnlyThePicture) {
    // Switches the looks from colours to pictures. The colour tests never set this flag, so they
    // depend on it being true by default.
    answer->isColor = false;
    for (const Look& look : LOOKS) {
        background->color = BACKGROUND_TINT;
        look.apply(*answer);
        // Stops before the name is read through an empty reference.
        ASSERT_TRUE(background->sprite) << look.name;
        EXPECT_EQ(background->sprite->name, look.sprite) << look.name;
        EXPECT_EQ(background->color, BACKGROUND_TINT) << look.name << ": the colour stays";
    }
}

TEST_F(ButtonAnswerTest, TheResultIsMarkedBeyondColour) {
    // The looks are applied in turn to one button, so the order of the rows matters: "incorrect"
    // after "correct" shows that one mark goes out as the other comes on, and "removed" after
    // "incorrect" that the last one is cleared.
    for (const Look& look : LOOKS) {
        look.apply(*answer);
        EXPECT_EQ(right->activeSelf(), look.markCorrect) << look.name;
        EXPECT_EQ(wrong->activeSelf(), look.markIncorrect) << look.name;
    }
    // The validate look while blinking keeps whatever mark there was (none yet).
    answer->setNormal();
    answer->setValidate();
    EXPECT_FALSE(right->activeSelf());
    EXPECT_FALSE(wrong->activeSelf());
}

TEST_F(ButtonAnswerTest, TheGaugeShowsAPercentageOrNothing) {
    // The fill is the number divided by 100 and kept within 0 to 1, but the text is not limited:
    // 150 fills the gauge fully and still reads "150%". A negative number means no figure, with an
    // empty text, whereas 0 reads "0%". As -1 follows 150, it has to clear a full gauge.
    struct Case {
        int num;
        float fill;
        const char* text;
    } cases[] = {{40, 0.4f, "40%"}, {0, 0.0f, "0%"}, {100, 1.0f, "100%"}, {150, 1.0f, "150%"}, {-1, 0.0f, ""}};
    for (const Case& c : cases) {
        answer->setPublic(c.num);
        EXPECT_FLOAT_EQ(gauge->fillAmount, c.fill) << c.num;
        EXPECT_EQ(gaugeText->text(), c.text) << c.num;
    }
}

TEST_F(ButtonAnswerTest, TheInteractableFlagIsTheButtons) {
    // Each setting is read back from the button and through the answer, so a separate copy of the
    // flag that drifted apart would be noticed.
    answer->setInteractable(false);
    EXPECT_FALSE(button->interactable());
    EXPECT_FALSE(answer->isInteractable());
    answer->setInteractable(true);
    EXPECT_TRUE(button->interactable());
    EXPECT_TRUE(answer->isInteractable());
}

TEST_F(ButtonAnswerTest, ResetBringsARemovedAnswerBack) {
    // Gauge, look and flag are all disturbed first, so that the checks after the reset cannot pass
    // on untouched starting values.
    answer->setPublic(40);
    answer->setColorInteractable();
    answer->setInteractable(false);
    answer->setReset();
    EXPECT_EQ(label->color, LABEL);
    EXPECT_EQ(background->color, NORMAL);
    EXPECT_TRUE(answer->isInteractable());
    EXPECT_FLOAT_EQ(gauge->fillAmount, 0.0f);
    // The gauge returns to showing nothing, as after setPublic(-1); setPublic(0) would leave "0%"
    // here.
    EXPECT_EQ(gaugeText->text(), "");
}

TEST_F(ButtonAnswerTest, MissingControlsAreSkipped) {
    GameObject* bare = world.createObject("Bare");
    // This object has no image or button, and the answer's label, gauge and marks are not
    // assigned. Each setter must pass over what is absent.
    auto* b = bare->addComponent<ButtonAnswer>();
    b->setText("paris");
    b->setCorrect();
    b->setPublic(40);
    b->setInteractable(true);
    // The text and the flag live in the controls, not in the answer: without a label "paris" is
    // not kept, and without a button the flag reads false even after being set to true.
    EXPECT_EQ(b->getText(), "");
    EXPECT_FALSE(b->isInteractable());
}

}  // namespace
