/*
 * Builds the object tree of the game screen in code and wires it to a single CanvasGame component.
 * buildGameScene creates that component before the blocks of the screen, since the builders take
 * it by reference: they leave the labels, panels and buttons it works with in its fields, and the
 * jokers read their price from it. Input runs the other way, from button listeners back into
 * CanvasGame through a Ref that is checked at the moment of the press. The blocks are placed by
 * fixed measures from the canvas edges, so changing one height or offset can push a block into its
 * neighbour.
 */
#include "scenes/GameScene.h"

#include <string>

#include "engine/World.h"
#include "flow/SceneManagerVelmor.h"
#include "i18n/TextScript.h"
#include "quiz/ButtonAnswer.h"
#include "quiz/CanvasGame.h"
#include "quiz/Timer.h"
#include "scenes/AdsParts.h"
#include "scenes/GameFeatureParts.h"
#include "scenes/SceneParts.h"
#include "scenes/SoundParts.h"
#include "ui/ColorUtil.h"

namespace scenes {

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::TextAnchor;
using engine::World;
namespace palette = art::palette;
namespace type = art::type;

namespace {

// Answer buttons: tall enough for a thumb, with room for two lines of text.
constexpr float ANSWER_HEIGHT = 110;
// One answer takes 122 units with its gap, so the four top edges lie at 720, 598, 476 and 354, and
// the last answer ends at 244.
constexpr float ANSWER_GAP = 12;
constexpr float ANSWERS_TOP = 720;  // canvas y of the first answer's top edge
// Taken off both sides of a stretched block: a size of -2 * SIDE_MARGIN makes it 80 units narrower
// than its parent.
constexpr float SIDE_MARGIN = 40;
// The jokers sit just above the banner's strip.
constexpr float JOKER_HEIGHT = 112;
// The row's top edge comes to BANNER_ROOM + 128. It has to stay below 244, where the last answer
// ends, so a BANNER_ROOM above 116 would make the two overlap.
constexpr float JOKERS_BOTTOM = BANNER_ROOM + 16;

// Half-transparent white for the text of an answer that has been taken away.
const Color LABEL_REMOVED{1, 1, 1, 0.5f};

void buildTopBar(World& w, GameObject* root, CanvasGame& game) {
    GameObject* bar = parts::topBar(w, root).bar;

    // The question number (and the level's length in the levels mode).
    GameObject* pill = art::roundedRect(w, bar, "LevelPill", palette::PANEL_DARK, 40);
    pill->anchors({0.5f, 1}, {0.5f, 1}).pivot({0.5f, 1}).position(-30, -22).size(210, 88);
    art::passThrough(*pill);
    // The tag serves as the first text, and localized() below gets the same tag. Caption and
    // number fill the pill's 88 units exactly: 6 + 26 from the top, 4 + 52 from the bottom.
    engine::Text* caption = art::label(w, pill, "TextNivellCaption", "question", 20, Color{1, 1, 1, 0.75f});
    caption->gameObject().anchors({0, 1}, {1, 1}).pivot({0.5f, 1}).position(0, -6).size(-20, 26);
    localized(caption->gameObject(), "question", LetterCase::Upper);
    engine::Text* nivell = art::label(w, pill, "TextNivell", "1", 40, palette::WHITE);
    nivell->bold = true;
    nivell->gameObject().anchors({0, 0}, {1, 0}).pivot({0.5f, 0}).position(0, 4).size(-20, 52);
    game.textNivell = nivell;

    parts::coinBar(w, bar, "TextCoins");
}

void buildScore(World& w, GameObject* root, CanvasGame& game) {
    GameObject* pill = art::roundedRect(w, root, "ScorePill", palette::PANEL_DARK, 34);
    pill->anchors({0.5f, 1}, {0.5f, 1}).pivot({0.5f, 1}).position(0, -134).size(300, 68);
    art::passThrough(*pill);
    GameObject* star = art::icon(w, pill, "ImageStar", art::SPRITE_ICON_STAR, palette::GOLD);
    star->anchors({0, 0.5f}, {0, 0.5f}).pivot({0, 0.5f}).position(22, 0).size(40, 40);
    art::passThrough(*star);
    engine::Text* score = art::label(w, pill, "TextScore", "0", 40, palette::GOLD);
    score->bold = true;
    score->shadow = true;
    score->gameObject().stretch();
    // Leaves 65 units free at each end of the 300 wide pill. The star ends at 22 + 40 = 62, so
    // even a long score keeps clear of it, and the number stays centred.
    score->gameObject().rect().sizeDelta = {-130, -8};
    game.textScore = score;
}

void buildQuestion(World& w, GameObject* root, CanvasGame& game) {
    GameObject* panel = w.createObject("PanelQuestion", root);
    // Room above for the stakes, between the score and the card.
    panel->anchors({0, 0}, {1, 0}).pivot({0.5f, 0.5f}).position(0, 872).size(-2 * SIDE_MARGIN, 286);
    parts::Card c = parts::card(w, panel, "QuestionCard");
    c.holder->stretch();
    // A coloured band along the top edge, like a quiz card.
    GameObject* band = art::roundedRect(w, c.card, "Band", palette::PINK, 6);
    band->anchors({0.5f, 1}, {0.5f, 1}).pivot({0.5f, 1}).position(0, -18).size(120, 10);
    engine::Text* q = art::label(w, panel, "TextQuestion", "", type::BODY + 2, palette::INK);
    q->bold = true;
    q->minFontSize = 20;
    q->gameObject().stretch();
    // The card's top corners hold the topic and the card's buttons.
    q->gameObject().rect().sizeDelta = {-72, -112};
    // The text box is 174 high. Moving it down by 20 turns equal margins of 56 into 76 above, for
    // the corners, and 36 below.
    q->gameObject().rect().anchoredPosition = {0, -20};
    game.textQuestion = q;

    // Each new question comes in with a short fade and a small grow.
    auto* anim = panel->addComponent<engine::Animator>();
    engine::Animator::State show;
    show.duration = 0.35f;
    show.apply = [](GameObject& o, float t) {
        // Cubic ease-out: quick at first, slow at the end. At t = 0.5, e is 0.875, the scale 0.99
        // and the alpha 0.9. The alpha reaches 1 at about t = 0.56, so the question is readable
        // before the growing stops, and t = 1 gives a scale of exactly 1.
        float e = 1 - (1 - t) * (1 - t) * (1 - t);
        o.setAlpha(std::min(1.0f, t * 1.8f));
        float s = 0.92f + 0.08f * e;
        o.rect().localScale = {s, s, 1};
    };
    anim->addState("showText", std::move(show));
    game.anim = anim;
}

// Builds one answer and returns its ButtonAnswer for the caller to store. The index counts from 0
// and gives the place, the letter and the argument of buttonClick, while the object's name counts
// from 1: index 2 is ButtonAnswer3 with the letter C.
ButtonAnswer* buildAnswer(World& w, GameObject* parent, int index, CanvasGame& game) {
    auto& res = w.resources();
    std::string name = "ButtonAnswer" + std::to_string(index + 1);
    float top = ANSWERS_TOP - index * (ANSWER_HEIGHT + ANSWER_GAP);
    GameObject* o = art::image(w, parent, name, palette::WHITE, res.sprite(art::SPRITE_ANSWER_NORMAL),
                               engine::ImageType::Sliced);
    // The position is that of the middle of the button, hence the half height: 720 - 55 = 665 for
    // the first answer and 299 for the last.
    o->anchors({0, 0}, {1, 0}).pivot({0.5f, 0.5f}).position(0, top - ANSWER_HEIGHT / 2).size(-2 * SIDE_MARGIN,
                                                                                              ANSWER_HEIGHT);
    auto* b = o->addComponent<engine::Button>();
    // The looks carry the state: a disabled answer (during the answer
    // sequence, or taken away) keeps its look instead of greying out.
    ColorUtil::setColorsToButton(palette::WHITE, Color{0.96f, 0.96f, 0.98f, 1}, Color{0.86f, 0.86f, 0.9f, 1},
                                 palette::WHITE, b);

    // Letter, text, marks and gauge all hang on this child, so its small upward shift moves them
    // together and leaves the button's picture in place.
    GameObject* face = w.createObject("Face", o);
    face->stretch();
    face->rect().anchoredPosition = {0, 4};
    // The letter, A to D, in a soft disc.
    GameObject* badge = art::image(w, face, "Badge", Color{0.16f, 0.09f, 0.31f, 0.08f},
                                   res.sprite(art::SPRITE_CIRCLE));
    badge->anchors({0, 0.5f}, {0, 0.5f}).pivot({0, 0.5f}).position(22, 0).size(66, 66);
    art::passThrough(*badge);
    engine::Text* letter = art::label(w, badge, "TextLetter", std::string(1, char('A' + index)), 32, palette::INK_SOFT);
    letter->bold = true;
    letter->gameObject().stretch();

    engine::Text* text = art::label(w, face, "TextAnswer", "", 34, palette::INK, TextAnchor::MiddleLeft);
    text->bold = true;
    text->minFontSize = 18;
    text->gameObject().stretch();
    // The margins are 106 on the left and 92 on the right: the size takes off their sum, and the
    // offset of half their difference, 7, moves the box over. The badge ends at 88 and a mark
    // reaches 88 in from the right, so the text touches neither.
    text->gameObject().rect().sizeDelta = {-(106 + 92), -16};
    text->gameObject().rect().anchoredPosition = {(106 - 92) / 2.0f, 0};

    // Both marks get the same place at the right end, so only one of them should be active at a
    // time. They start hidden.
    auto mark = [&](const char* n, const char* sprite) {
        GameObject* m = art::icon(w, face, n, sprite);
        m->anchors({1, 0.5f}, {1, 0.5f}).pivot({1, 0.5f}).position(-20, 0).size(68, 68);
        art::passThrough(*m);
        m->setActive(false);
        return m;
    };
    GameObject* right = mark("MarkCorrect", art::SPRITE_MARK_CORRECT);
    GameObject* wrong = mark("MarkIncorrect", art::SPRITE_MARK_INCORRECT);

    // The percentage gauge along the bottom edge; empty while unused.
    GameObject* gauge = art::image(w, face, "ImagePublic", Color{0.16f, 0.09f, 0.31f, 0.18f});
    auto* gaugeImage = gauge->getComponent<engine::Image>();
    gaugeImage->type = engine::ImageType::Filled;
    gaugeImage->fillMethod = engine::FillMethod::Horizontal;
    gaugeImage->fillAmount = 0;
    gaugeImage->cornerRadius = 4;
    gauge->anchors({0, 0}, {1, 0}).pivot({0.5f, 0}).position(0, 8).size(-60, 8);
    art::passThrough(*gauge);
    // A child of the gauge, so it moves with it. Its right end lines up with the gauge's, 8 units
    // above the gauge's bottom edge.
    engine::Text* percent = art::label(w, gauge, "TextPublic", "", type::SMALL, palette::INK_SOFT,
                                       TextAnchor::MiddleRight);
    percent->gameObject().anchors({1, 0}, {1, 0}).pivot({1, 0}).position(0, 8).size(120, 30);

    auto* answer = o->addComponent<ButtonAnswer>();
    answer->text = text;
    answer->isColor = false;
    answer->spriteNormal = res.sprite(art::SPRITE_ANSWER_NORMAL);
    answer->spriteValidate = res.sprite(art::SPRITE_ANSWER_VALIDATE);
    answer->spriteCorrect = res.sprite(art::SPRITE_ANSWER_CORRECT);
    answer->spriteIncorrect = res.sprite(art::SPRITE_ANSWER_INCORRECT);
    // In spite of its name, this field gets the picture of an answer taken away. colorInteractable
    // and textColorInteractable below belong to the same state.
    answer->spriteInteractable = res.sprite(art::SPRITE_ANSWER_REMOVED);
    // The colours match the pictures, should a scene switch to colour looks.
    answer->colorNormal = palette::WHITE;
    answer->colorValidate = palette::GOLD;
    answer->colorCorrect = palette::RIGHT;
    answer->colorIncorrect = palette::WRONG;
    answer->colorInteractable = Color{1, 1, 1, 0.15f};
    answer->textColor = palette::INK;
    answer->textColorInteractable = LABEL_REMOVED;
    answer->imagePublic = gaugeImage;
    answer->markCorrect = right;
    answer->markIncorrect = wrong;

    // The listener holds a Ref instead of the plain reference, so a press does nothing once get()
    // returns null. The index is copied, which keeps each button tied to its own answer.
    Ref<CanvasGame> g = &game;
    b->addListener([g, index] {
        if (CanvasGame* c = g.get()) c->buttonClick(index);
    });
    return answer;
}

// A joker: what it does on top, its price in coins below.
engine::Text* buildJoker(World& w, GameObject* parent, const std::string& name, float x, const char* glyph,
                         const std::string& captionText, int price) {
    // A glyph, when given, takes the place of captionText, which is then ignored. The caller gets
    // the price label back, to rename it or keep it.
    auto& res = w.resources();
    GameObject* o = art::image(w, parent, name, palette::GOLD, res.sprite(art::SPRITE_BUTTON),
                               engine::ImageType::Sliced);
    o->anchors({0, 0}, {0, 0}).pivot({0, 0}).position(x, 0).size(200, JOKER_HEIGHT);
    ColorUtil::setColorToButton(palette::WHITE, o->addComponent<engine::Button>());
    GameObject* top = w.createObject("Top", o);
    // The strip covers 8 to 64 from the top and the price pill begins at 58. The glyph's inset of
    // 6 ends it right where the pill starts.
    top->anchors({0, 1}, {1, 1}).pivot({0.5f, 1}).position(0, -8).size(-24, 56);
    if (glyph) {
        GameObject* g = art::icon(w, top, "Icon", glyph, palette::INK);
        g->stretch(6);
        art::passThrough(*g);
    } else {
        engine::Text* t = art::label(w, top, "TextJoker", captionText, type::TITLE, palette::INK);
        t->bold = true;
    }
    // The price sits in a dark pill, with the coin the player pays with.
    GameObject* pill = art::roundedRect(w, o, "PricePill", Color{0.16f, 0.09f, 0.31f, 0.85f}, 20);
    pill->anchors({0.5f, 0}, {0.5f, 0}).pivot({0.5f, 0}).position(0, 14).size(118, 40);
    art::passThrough(*pill);
    GameObject* coin = art::image(w, pill, "ImageCoin", palette::WHITE, res.sprite(art::SPRITE_COIN));
    coin->anchors({0, 0.5f}, {0, 0.5f}).pivot({0, 0.5f}).position(8, 0).size(30, 30);
    art::passThrough(*coin);
    engine::Text* priceText = art::label(w, pill, "TextPrice", std::to_string(price), 26, palette::WHITE);
    priceText->bold = true;
    priceText->gameObject().stretch();
    // Makes the box 70 wide inside the 118 of the pill, and the shift of 18 sets it between 42 and
    // 112. The coin ends at 38, so the price never runs under it.
    priceText->gameObject().rect().sizeDelta = {-48, 0};
    priceText->gameObject().rect().anchoredPosition = {18, 0};
    return priceText;
}

void buildJokers(World& w, GameObject* root, CanvasGame& game) {
    GameObject* row = w.createObject("Jokers", root);
    row->anchors({0, 0}, {1, 0}).pivot({0.5f, 0}).position(0, JOKERS_BOTTOM).size(-2 * SIDE_MARGIN, JOKER_HEIGHT);
    // The price is written as it stands in priceAjuda at this moment; a later change of the field
    // does not reach the label by itself. Both jokers cost the same.
    engine::Text* price50 = buildJoker(w, row, "ButtonHelp50", 0, nullptr, "50:50", game.priceAjuda);
    price50->gameObject().setName("TextCoinsAjuda");
    game.textCoinsAjuda = price50;
    engine::Text* priceNew =
        buildJoker(w, row, "ButtonNewQuestion", 220, art::SPRITE_ICON_REFRESH, "", game.priceAjuda);
    // Each joker's price label starts out as TextPrice, so the new names are what tells the two
    // apart. This one is not stored in a field of CanvasGame here.
    priceNew->gameObject().setName("TextCoinsAjudaNew");

    Ref<CanvasGame> g = &game;
    // The buttons are looked up by name, so these strings must match the ones given to buildJoker
    // above.
    row->find("ButtonHelp50")->getComponent<engine::Button>()->addListener([g] {
        if (CanvasGame* c = g.get()) c->buttonClickHelp50();
    });
    row->find("ButtonNewQuestion")->getComponent<engine::Button>()->addListener([g] {
        if (CanvasGame* c = g.get()) c->buttonClickNewPregunta();
    });

    // Ending the run keeps the points earned so far.
    GameObject* finish = art::image(w, row, "ButtonFinish", palette::PANEL_DARK,
                                    w.resources().sprite(art::SPRITE_BUTTON), engine::ImageType::Sliced);
    // The three buttons start at 0, 220 and 440, each 200 wide with gaps of 20. Together they take
    // 640 units, which with the side margins needs a canvas at least 720 wide.
    finish->anchors({0, 0}, {0, 0}).pivot({0, 0}).position(440, 0).size(200, JOKER_HEIGHT);
    // Without the button picture the plain dark colour shows, rounded by the corner radius, which
    // sets this button apart from the golden jokers.
    finish->getComponent<engine::Image>()->sprite = nullptr;
    finish->getComponent<engine::Image>()->cornerRadius = 36;
    auto* fb = finish->addComponent<engine::Button>();
    ColorUtil::setColorToButton(palette::WHITE, fb);
    GameObject* flag = art::icon(w, finish, "Icon", art::SPRITE_ICON_FLAG);
    flag->anchors({0.5f, 1}, {0.5f, 1}).pivot({0.5f, 1}).position(0, -14).size(48, 48);
    art::passThrough(*flag);
    engine::Text* caption = art::label(w, finish, "TextFinish", "finish", type::LABEL - 4, palette::WHITE);
    caption->bold = true;
    caption->wrap = false;
    caption->gameObject().anchors({0, 0}, {1, 0}).pivot({0.5f, 0}).position(0, 10).size(-20, 42);
    localized(caption->gameObject(), "finish");
    fb->addListener([g] {
        if (CanvasGame* c = g.get()) c->finish();
    });
}

void buildPointsLabel(World& w, GameObject* root, CanvasGame& game) {
    engine::Text* points = art::label(w, root, "TextPointsSumar", "", 64, palette::RIGHT);
    points->bold = true;
    points->shadow = true;
    // Keeps the label at its set font size instead of fitting the text to the box.
    points->bestFit = false;
    points->gameObject().size(320, 90);
    points->gameObject().setActive(false);
    game.textPointsSumar = points;
}

void buildNoQuestion(World& w, GameObject* root, CanvasGame& game) {
    GameObject* panel = w.createObject("PanelNoQuestion", root);
    panel->stretch();
    // The shade takes every tap, so nothing behind the message can be pressed.
    art::image(w, panel, "Shade", palette::SHADE)->stretch();
    parts::Card c = parts::card(w, panel, "MessageCard");
    // The holder carries the place and size of the whole card; what is on the card is then laid
    // out from the card's own edges.
    c.holder->size(600, 560).position(0, 40);
    GameObject* badge = art::icon(w, c.card, "ImageIcon", art::SPRITE_ICON);
    badge->anchors({0.5f, 1}, {0.5f, 1}).pivot({0.5f, 1}).position(0, -44).size(150, 150);
    art::passThrough(*badge);
    // The first text of the panel: the game screen writes the message here.
    engine::Text* message = art::label(w, c.card, "TextNoQuestion", "no_question", type::BODY - 2, palette::INK);
    message->gameObject().anchors({0, 0}, {1, 1}).pivot({0.5f, 0.5f}).position(0, -10).size(-80, -340);
    localized(message->gameObject(), "no_question");
    parts::CaptionButton home = parts::captionButton(w, c.card, "ButtonBackToMenu", palette::PINK, "back_to_menu",
                                                     palette::WHITE, nullptr, type::LABEL + 2);
    home.object->anchors({0.5f, 0}, {0.5f, 0}).pivot({0.5f, 0}).position(0, 40).size(420, 112);
    // Goes through the static call and captures nothing, so it needs neither the game component
    // nor a scene manager object on this canvas.
    home.button->addListener([] { SceneManagerVelmor::openSceneStatic(SceneManagerVelmor::MainScene); });
    panel->setActive(false);
    // CanvasGame gets the whole panel, so switching this one object on brings up the shade and the
    // message together.
    game.panelNoQuestion = panel;
}

}  // namespace

void buildGameScene(World& w) {
    GameObject* root = parts::canvas(w, "CanvasGame");
    // Has to come before the builders: they fill this component's fields, and buildJokers reads
    // priceAjuda from it.
    auto* game = root->addComponent<CanvasGame>();
    game->timer = root->addComponent<Timer>();
    buildTopBar(w, root, *game);
    root->addComponent<engine::AudioSource>()->clip = "correct";
    buildScore(w, root, *game);
    buildQuestion(w, root, *game);
    parts::readAloudButton(w, *game);
    GameObject* answers = w.createObject("Answers", root);
    // Stretched over the root, so that the answers' heights, measured from their parent's bottom
    // edge, are canvas heights as well.
    answers->stretch();
    // The field's number is one more than the index that the button passes to buttonClick.
    game->buttonAnswer1 = buildAnswer(w, answers, 0, *game);
    game->buttonAnswer2 = buildAnswer(w, answers, 1, *game);
    game->buttonAnswer3 = buildAnswer(w, answers, 2, *game);
    game->buttonAnswer4 = buildAnswer(w, answers, 3, *game);
    buildJokers(w, root, *game);
    buildPointsLabel(w, root, *game);
    // Toasts lie over the score's row: the answers and the jokers stay in view.
    parts::toastSlot(w, root, 1094, 104);
    buildGameFeatures(w, root, *game);
    // Built after the question, the answers and the jokers, so that its shade lies over them.
    buildNoQuestion(w, root, *game);
    addBanner(*root);
}

}  // namespace scenes
