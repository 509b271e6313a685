/*
 * Builds the main menu's shell as game objects: the two top bar buttons, the drop-down panel and
 * the about and language dialogs. build() is the entry point and registers the art first, because
 * the builders after it fetch sprites by name. Only the menu button and the flag go under the
 * given canvas; the drop-down gets a root of its own and the dialogs are built from the world
 * alone. Behaviour lives in the components attached here, such as ButtonDropdown, OptionSwitch and
 * DialogAbout, which receive their objects and callbacks through fields or listeners.
 */
#include "scenes/ShellParts.h"

#include <string>

#include "engine/Modal.h"
#include "engine/World.h"
#include "i18n/DialogChangeLanguage.h"
#include "i18n/FlagChoosser.h"
#include "i18n/TextScript.h"
#include "scenes/Art.h"
#include "scenes/DialogParts.h"
#include "scenes/FeatureArt.h"
#include "scenes/GameArt.h"
#include "scenes/SceneParts.h"
#include "scenes/ShellArt.h"
#include "ui/Appear.h"
#include "ui/ButtonDropdown.h"
#include "ui/ColorUtil.h"
#include "ui/DialogAbout.h"
#include "ui/DialogDefault.h"
#include "ui/OptionSwitch.h"
#include "quiz/SeenQuestions.h"
#include "quiz/StakesIndicator.h"

namespace scenes::shell {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using engine::Vec2;
using engine::World;
namespace palette = art::palette;

namespace {

// The top bar's buttons: centres 1216 units up, 76 units wide.
constexpr float BAR_Y = -64;  // from the top edge
constexpr float BAR_BUTTON = 84;  // a finger's width

// x is the button's centre, measured from the left edge. The menu button at 56 covers 14 to 98 and
// the flag at 148 covers 106 to 190, so 8 units stay free between them.
GameObject* placeOnBar(GameObject* o, float x) {
    o->anchors({0, 1}, {0, 1}).pivot({0.5f, 0.5f}).position(x, BAR_Y).size(BAR_BUTTON, BAR_BUTTON);
    return o;
}

// Each language is named in its own tongue, whatever the menu's language.
struct LanguageRow {
    // Must be one of the codes in art::languageCodes(), as it selects the registered flag sprite.
    const char* code;
    const char* button;
    const char* name;
};
// The grid's buttons are created in this order, which matches art::languageCodes().
constexpr LanguageRow LANGUAGES[] = {
    {"es", "ButtonES", "Español"}, {"en", "ButtonEN", "English"},  {"fr", "ButtonFR", "Français"},
    {"pt", "ButtonPT", "Português"}, {"it", "ButtonIT", "Italiano"}, {"de", "ButtonDE", "Deutsch"},
    {"ca", "ButtonCA", "Català"},  {"hu", "ButtonHU", "Magyar"},   {"ru", "ButtonRU", "Русский"},
    {"nl", "ButtonNL", "Nederlands"},
};

// The flag ends 84 units from the left and the name begins at 102. Both sit 3 units above the
// middle.
void languageButton(World& w, GameObject* grid, const LanguageRow& row) {
    GameObject* o = art::image(w, grid, row.button, palette::WHITE, w.resources().sprite(art::SPRITE_BUTTON),
                               engine::ImageType::Sliced);
    o->addComponent<engine::Button>();
    GameObject* flag = art::icon(w, o, "ImageFlag", art::flagSprite(row.code).c_str());
    flag->anchors({0, 0.5f}, {0, 0.5f}).pivot({0, 0.5f}).position(16, 3).size(68, 68);
    art::passThrough(*flag);
    engine::Text* name = art::label(w, o, "Text", row.name, art::type::LABEL, palette::INK, TextAnchor::MiddleLeft);
    name->bold = true;
    name->wrap = false;
    name->minFontSize = 18;
    name->gameObject().stretch();
    // In a 282 wide cell the name is 282 - 126 = 156 wide. The shift of 39 puts its centre at 180,
    // so it runs from 102 to 258, clear of the flag.
    name->gameObject().rect().sizeDelta = {-126, -12};
    name->gameObject().rect().anchoredPosition = {39, 3};
}

// One entry of the drop-down: a glyph and a caption on a light row.
void dropdownEntry(World& w, GameObject* list, const std::string& name, const char* glyph, const std::string& tag) {
    // The object's name is also how optionEntry finds the row again, so it should be unique within
    // the list.
    GameObject* o = art::roundedRect(w, list, name, palette::WHITE, 22);
    auto* b = o->addComponent<engine::Button>();
    ColorUtil::setColorToButton(palette::WHITE, b);
    GameObject* badge = art::image(w, o, "Badge", palette::LAVENDER, w.resources().sprite(art::SPRITE_CIRCLE));
    badge->anchors({0, 0.5f}, {0, 0.5f}).pivot({0, 0.5f}).position(14, 0).size(60, 60);
    art::passThrough(*badge);
    GameObject* icon = art::icon(w, badge, "Icon", glyph, palette::INK);
    icon->stretch(15);
    art::passThrough(*icon);
    engine::Text* caption = art::label(w, o, "Text", tag, art::type::LABEL, palette::INK, TextAnchor::MiddleLeft);
    caption->bold = true;
    caption->wrap = false;
    caption->minFontSize = 16;
    caption->gameObject().stretch();
    caption->gameObject().rect().sizeDelta = {-112, -8};
    // In a 508 wide row the caption is 396 wide and centred at 298, so it runs from 100 to 496, to
    // the right of the badge that ends at 74.
    caption->gameObject().rect().anchoredPosition = {44, 0};
    // The tag serves first as the label's text and then as the key for its translation.
    localized(caption->gameObject(), tag);
}

// An option of the game's own, with a switch at the row's right end: the
// player turns fresh questions or the stakes off and on here.
void optionEntry(World& w, GameObject* list, const std::string& name, const char* glyph, const std::string& tag,
                 std::function<bool()> isOn, std::function<void(bool)> setOn) {
    // Starts from a plain entry, then makes room for the switch and hands the row's state to
    // OptionSwitch. The two callbacks read and write the setting, so no copy of its value is kept
    // here.
    dropdownEntry(w, list, name, glyph, tag);
    GameObject* row = list->find(name);
    // The caption keeps its left edge and ends before the switch.
    if (GameObject* caption = row->find("Text")) {
        // The width falls by 110 and the centre moves left by 55, half as much, so the left edge
        // stays at 100. The caption now ends at 386, and the switch begins at 508 - 18 - 100 =
        // 390.
        caption->rect().sizeDelta.x = -222;
        caption->rect().anchoredPosition.x = -11;
    }
    GameObject* track = art::roundedRect(w, row, "Switch", palette::LAVENDER, 22);
    track->anchors({1, 0.5f}, {1, 0.5f}).pivot({1, 0.5f}).position(-18, 0).size(100, 44);
    art::passThrough(*track);
    GameObject* knob = art::image(w, track, "Knob", palette::WHITE, w.resources().sprite(art::SPRITE_CIRCLE));
    knob->anchors({0.5f, 0.5f}, {0.5f, 0.5f}).size(36, 36);
    art::passThrough(*knob);
    auto* option = row->addComponent<OptionSwitch>();
    option->isOn = std::move(isOn);
    option->setOn = std::move(setOn);
    // The switch needs the track's image but the knob's whole object.
    option->track = track->getComponent<engine::Image>();
    option->knob = knob;
}

}  // namespace

void buildAboutDialog(World& w) {
    dialogs::Frame f = dialogs::frame(w, "DialogAbout", {600, 760});
    f.frame->isAutoScale = true;  // a short read: it may follow the phone turned sideways
    GameObject* panel = f.panel;
    GameObject* logo = art::icon(w, panel, "ImageAppLogo", art::SPRITE_ICON);
    logo->anchors({0.5f, 1}, {0.5f, 1}).pivot({0.5f, 1}).position(0, -48).size(180, 180);

    // Adds one line of text across the panel with 32 units free on each side. y is the line's top
    // edge counted down from the panel's top, so each y must leave room for the height of the line
    // above: the version title at -340 is 34 high and the version itself follows at -374.
    auto line = [&](const std::string& name, const std::string& text, int size, bool bold, float y, float h) {
        engine::Text* t = art::label(w, panel, name, text, size, palette::INK);
        t->bold = bold;
        t->wrap = false;
        t->minFontSize = 16;
        t->gameObject().anchors({0, 1}, {1, 1}).pivot({0.5f, 1}).position(0, y).size(-64, h);
        return t;
    };
    // The app name, version and developer lines get no text here; only the two small titles are
    // given a tag to translate.
    line("TextAppName", "", art::type::DISPLAY - 8, true, -248, 72);
    localized(line("TextVersionTitle", "version", art::type::SMALL, false, -340, 34)->gameObject(), "version");
    line("TextVersion", "", art::type::BODY, true, -374, 48);
    localized(line("TextDevelopedTitle", "developed_by", art::type::SMALL, false, -446, 34)->gameObject(),
              "developed_by");
    line("TextDeveloped", "", art::type::BODY, true, -480, 48);

    engine::Button* ok = dialogs::button(w, panel, "ButtonOK", "OK", {320, 100}, {0, 0});
    // Replaces the position given on creation and hangs the button 44 units above the panel's
    // bottom edge. Its top is then 144 up, or 616 down from the top of the 760 high panel, below
    // the last line, which ends at 528.
    ok->gameObject().anchors({0.5f, 0}, {0.5f, 0}).pivot({0.5f, 0}).position(0, 44);
    f.body->addComponent<DialogAbout>();
}

void buildLanguageDialog(World& w) {
    dialogs::Frame f = dialogs::frame(w, "DialogChangeLanguage", {652, 800});
    dialogs::title(w, f, "choose_language");
    dialogs::closeButton(w, f);
    // The background and the grid are siblings with the same rectangle. If the background were a
    // child of the grid, the layout would treat it as a cell.
    GameObject* inset = art::roundedRect(w, f.panel, "GridBackground", palette::LAVENDER, 30);
    inset->anchors({0, 0}, {1, 1}).size(-40, -164).position(0, -54);
    art::passThrough(*inset);
    GameObject* grid = w.createObject("GridLayout", f.panel);
    grid->anchors({0, 0}, {1, 1}).size(-40, -164).position(0, -54);
    auto* layout = grid->addComponent<engine::GridLayoutGroup>();
    // Ten languages in two columns make five rows. They need 19 + 5 * 106 + 4 * 16 = 613 of the
    // 636 units available, and 13 + 2 * 282 + 16 = 593 of the 612 in width. A sixth row would not
    // fit without a taller dialog or smaller cells.
    layout->constraintCount = 2;
    layout->cellSize = {282, 106};
    layout->spacing = {16, 16};
    layout->paddingLeft = 13;
    layout->paddingTop = 19;
    // The buttons exist before DialogChangeLanguage is added below.
    for (const LanguageRow& row : LANGUAGES) languageButton(w, grid, row);
    f.body->addComponent<DialogChangeLanguage>()->colorActualLanguage = palette::GOLD;
}

// The flag sprites must already be registered, since they are looked up here by name.
GameObject* buildFlag(World& w, GameObject* parent) {
    GameObject* o = placeOnBar(art::image(w, parent, "ButtonFlag", palette::WHITE), 148);
    o->getComponent<engine::Image>()->preserveAspect = true;
    auto* b = o->addComponent<engine::Button>();
    ColorUtil::setColorToButton(palette::WHITE, b);
    auto* flag = o->addComponent<FlagChoosser>();
    // The flags in the order of FlagChoosser's language numbers.
    for (const char* code : {"en", "es", "fr", "pt", "it", "de", "hu", "ca", "ru", "nl"})
        flag->banderas.push_back(w.resources().sprite(art::flagSprite(code)));
    return o;
}

// menuButton must already carry a Button, because a listener is added to it at the end.
void buildDropdown(World& w, GameObject* menuButton) {
    GameObject* root = w.createObject("CanvasMenu");
    root->stretch();
    root->setSortOrder(MENU_SORT_ORDER);
    GameObject* dropdown = w.createObject("Dropdown", root);
    dropdown->stretch();
    auto* modal = dropdown->addComponent<engine::Modal>();

    // Dims the menu under the offered entries; a tap on it closes them.
    GameObject* shade = art::image(w, dropdown, "Shade", Color{0.03f, 0, 0.1f, 0.45f});
    shade->stretch();
    // Hidden from the start, matching the panel that waits above the screen.
    shade->setActive(false);
    auto* shadeButton = shade->addComponent<engine::Button>();
    ColorUtil::setColorsToButton(palette::WHITE, palette::WHITE, palette::WHITE, palette::WHITE, shadeButton);

    // Hangs from the top edge: at y 55 it waits out of sight, at -725 it
    // hangs just under the top bar.
    GameObject* panel = art::roundedRect(w, dropdown, "PanelDropdown", palette::CARD, 32);
    // The pivot is the panel's lower left corner, so its y tells where the bottom edge hangs.
    panel->anchors({0, 1}, {0, 1}).pivot({0, 0}).position(18, 55).size(540, 806);
    GameObject* list = w.createObject("VerticalLayout", panel);
    list->stretch();
    auto* layout = list->addComponent<engine::GridLayoutGroup>();
    // One column of eight rows takes 20 + 8 * 90 + 7 * 8 = 796 of the panel's 806 units. Each
    // further row needs 98 more, added to the panel's height and taken from downPosY.
    layout->constraintCount = 1;
    layout->cellSize = {508, 90};
    layout->spacing = {0, 8};
    layout->paddingLeft = 16;
    layout->paddingTop = 20;
    dropdownEntry(w, list, "ButtonShare", art::SPRITE_ICON_SHARE, "share");
    dropdownEntry(w, list, "ButtonRate", art::SPRITE_ICON_STAR, "rate_now");
    dropdownEntry(w, list, "ButtonSendMail", art::SPRITE_ICON_MAIL, "send_bug");
    dropdownEntry(w, list, "ButtonMyAPPs", art::SPRITE_ICON_APPS, "my_apps");
    dropdownEntry(w, list, "ButtonAbout", art::SPRITE_ICON_INFO, "about");
    dropdownEntry(w, list, "ButtonLanguage", art::SPRITE_ICON_LANGUAGE, "choose_language");
    // Passes the static getter and setter themselves, so the switch works directly on the stored
    // option.
    optionEntry(w, list, "ButtonFreshQuestions", art::SPRITE_ICON_REFRESH, "option_fresh_questions",
                SeenQuestions::isEnabled, SeenQuestions::setEnabled);
    optionEntry(w, list, "ButtonStakes", art::SPRITE_ICON_CLOCK, "option_show_stakes", StakesIndicator::isShown,
                StakesIndicator::setShown);

    auto* menu = panel->addComponent<ButtonDropdown>();
    menu->panelDropdown = panel;
    menu->isMoviment = true;
    // Eight rows: the panel hangs lower to clear the top bar.
    menu->downPosY = -921;
    menu->shade = shade;
    menu->modal = modal;
    menu->content = list;
    // The listeners hold a Ref instead of a plain pointer and test it on each tap, so a tap does
    // nothing once the drop-down is gone.
    engine::Ref<ButtonDropdown> ref = menu;
    shadeButton->addListener([ref] {
        if (ButtonDropdown* d = ref.get()) d->closeMenu();
    });
    menuButton->getComponent<engine::Button>()->addListener([ref] {
        if (ButtonDropdown* d = ref.get()) d->MovePanel();
    });
}

// The game-mode cards rise into place one after the other as the menu opens.
void slideInModes(GameObject* canvas) {
    float delay = 0.05f;
    for (const char* path : {"Modes/ButtonGame1Holder", "Modes/ButtonGame2Holder"}) {
        GameObject* card = canvas->find(path);
        // A canvas without one of the cards is accepted, and the next card then takes over its
        // delay. With both present they start at 0.05 and 0.12.
        if (!card) continue;
        auto* appear = card->addComponent<Appear>();
        appear->distance = {0, -40, 0};
        appear->delay = delay;
        appear->smoothTime = 0.09f;
        delay += 0.07f;
    }
}

void build(World& w, GameObject* canvas) {
    art::registerShellArt(w.resources());
    art::registerFeatureArt(w.resources());
    // The mode cards must already be on the canvas, as they are found by path.
    slideInModes(canvas);
    GameObject* menuButton = parts::roundButton(w, canvas, "ButtonMenu", art::SPRITE_ICON_MENU, BAR_BUTTON);
    placeOnBar(menuButton, 56);
    buildFlag(w, canvas);
    // Comes after the menu button, which it connects to the panel.
    buildDropdown(w, menuButton);
    buildAboutDialog(w);
    buildLanguageDialog(w);
}

}  // namespace scenes::shell
