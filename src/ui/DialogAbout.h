#pragma once
// The about dialog, on its body object: the app icon, the app's name, its
// version and its maker, refreshed at every opening, and an OK button that
// closes it.

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Ui.h"

class DialogAbout : public engine::Component {
public:
    engine::Ref<engine::Image> imageAppLogo;
    engine::Ref<engine::Text> textAppName;
    engine::Ref<engine::Text> textVersion;
    engine::Ref<engine::Text> textDeveloped;
    engine::Ref<engine::Button> buttonOK;

    static constexpr const char* ICON = "ic_launcher";

    void awake() override;
    void onEnable() override;
};
