#pragma once
// The language chooser, on the dialog's body object: ten language buttons,
// the current language's in the highlight colour and the others white. A
// button stores its language and rewrites every caption on screen at once;
// the dialog stays open so the player sees the change and closes it.

#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Ui.h"

class DialogChangeLanguage : public engine::Component {
public:
    engine::Color colorActualLanguage{1, 0.78f, 0.24f, 1};
    engine::Ref<engine::Button> buttonES, buttonEN, buttonFR, buttonPT, buttonIT, buttonDE, buttonCA, buttonHU,
        buttonRU, buttonNL;

    void onEnable() override;

private:
    struct Row {
        engine::Ref<engine::Button> DialogChangeLanguage::*field;
        const char* path;
        const char* code;
    };
    static const Row ROWS[10];
    std::array<engine::Ref<engine::Button>, 10> bound_;

    engine::Button* getButton(const std::string& path) const;
    void setButtonsColor();
    void setButtonColor(engine::Button* b, const std::string& idioma);
    void setButtonAction(const std::string& idioma);
};
