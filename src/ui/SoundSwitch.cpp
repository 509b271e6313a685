#include "ui/SoundSwitch.h"

#include "engine/GameObject.h"
#include "i18n/TextToSpeechVelmor.h"
#include "ui/SoundEffects.h"

namespace {
// An "off" icon stays readable but clearly quieter.
constexpr float OFF_ALPHA = 0.6f;
}  // namespace

bool SoundSwitch::isOn() const {
    return kind == Kind::Speech ? TextToSpeechVelmor::isSound() : SoundEffects::isOn();
}

void SoundSwitch::awake() {
    if (auto* b = gameObject().getComponent<engine::Button>()) {
        engine::Ref<SoundSwitch> self = this;
        b->addListener([self] {
            if (SoundSwitch* s = self.get()) s->toggle();
        });
    }
}

void SoundSwitch::toggle() {
    bool on = !isOn();
    if (kind == Kind::Speech) {
        TextToSpeechVelmor::saveSound(on);
        TextToSpeechVelmor* tts = TextToSpeechVelmor::instance();
        // Said in the current voice, so the player hears that it works.
        if (on)
            tts->readTraduccion("speech_on");
        else
            tts->stop();
    } else {
        SoundEffects::setOn(on);
        // The press itself was silent: effects were off when it came.
        if (on) SoundEffects::play(SoundEffects::TAP);
    }
    refresh();
}

void SoundSwitch::refresh() {
    engine::Image* image = icon.get();
    if (!image) return;
    bool on = isOn();
    image->sprite = on ? spriteOn : spriteOff;
    image->color.a = on ? 1.0f : OFF_ALPHA;
}
