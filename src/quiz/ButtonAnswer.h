#pragma once
// One of the four answer buttons of the game screen: shows an answer and takes
// one of five looks (normal, validate while it blinks, correct, incorrect,
// removed by the 50:50 joker), either as colours or as pictures.

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Resources.h"
#include "engine/Ui.h"

class ButtonAnswer : public engine::Component {
public:
    engine::Ref<engine::Text> text;
    bool isColor = true;
    engine::Color colorCorrect;
    engine::Color colorIncorrect;
    engine::Color colorValidate;
    engine::Color colorNormal;
    engine::Color colorInteractable;
    engine::SpriteRef spriteCorrect;
    engine::SpriteRef spriteIncorrect;
    engine::SpriteRef spriteValidate;
    engine::SpriteRef spriteNormal;
    engine::SpriteRef spriteInteractable;
    engine::Color textColor;
    engine::Color textColorInteractable;
    // The percentage gauge: a filled image with a text among its children.
    engine::Ref<engine::Image> imagePublic;
    // Optional marks shown with the correct and incorrect looks, so that the
    // result never relies on colour alone.
    engine::Ref<engine::GameObject> markCorrect;
    engine::Ref<engine::GameObject> markIncorrect;

    void setText(const std::string& t);
    std::string getText() const;

    void setNormal();
    void setValidate();
    void setCorrect();
    void setINCorrect();
    void setColorInteractable();

    void setInteractable(bool interactable);
    bool isInteractable() const;
    void setPublic(int num);
    void setReset();

private:
    engine::Image* background() const;
    void setBackground(const engine::Color& c, const engine::SpriteRef& s);
    void showMarks(bool correct, bool incorrect);
};
