#pragma once
// A caption fixed in a scene, shown in the current language: the component
// names a tag of the translation table and writes its text into the text
// control of its object (or the first one below it, for a button whose label
// is a child). It writes on every enable and on a language change.

#include <string>

#include "engine/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class TextScript : public engine::Component {
public:
    // Empty: the scene's own text is left alone.
    std::string tagName;
    // Shown in upper case.
    bool mayusculas = false;

    void onEnable() override { setLenguage(); }

    void setLenguage();
    // Sets the tag and shows its text at once (a plain assignment of tagName
    // shows at the next enable or language change).
    void setTagName(const std::string& tagN);

private:
    void setText(engine::Text* t);
    std::string getText(const std::string& tag) const;
};

// The text control a localised caption writes to: the object's own, or the
// first one among its active descendants.
engine::Text* localisedTextControl(engine::GameObject& obj);

enum class LetterCase { AsWritten, Upper };

// Scene code: gives `obj` a TextScript showing `tag`. The tag is also what
// the string-table test looks for, so every caption set this way is checked
// in all ten languages.
TextScript* localized(engine::GameObject& obj, const std::string& tag, LetterCase letterCase = LetterCase::AsWritten);
