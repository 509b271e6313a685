#pragma once
// A caption joined from several tags ("Select" + "level"), each piece after
// the first in lower case unless the whole caption is upper case. Written
// when the component is enabled; a language change reaches it at its next
// enable.

#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine { class Text; }

class TextScriptNew : public engine::Component {
public:
    std::vector<std::string> tagsName;
    bool mayusculas = false;
    // Pieces separated by one space.
    bool espacios = true;

    void onEnable() override { setLenguage(); }
    void setLenguage();

private:
    void setText(engine::Text* t);
    std::string getText(const std::string& tag) const;
};
