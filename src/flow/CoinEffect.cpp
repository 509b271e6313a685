/*
 * Flies one coin to its target and pays it in on arrival. endObject and textDown have to be set
 * before StartLerping, which reads the target's position once and lowers the countdown at once;
 * until then fixedUpdate does nothing.
 */
#include "flow/CoinEffect.h"

#include <algorithm>
#include <charconv>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "flow/CoinsHelper.h"
#include "quiz/Logs.h"
#include "quiz/StringUtil.h"
#include "ui/SoundEffects.h"

bool CoinEffect::countDown(engine::Text& label) {
    std::string digits;
    for (char c : label.text())
        if (c != '+') digits += c;
    digits = StringUtil::trim(digits);
    int n = 0;
    // The whole trimmed text must be a number of at least 1: "+7" passes, while "7 x" or an
    // already emptied label does not.
    auto res = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    if (res.ec != std::errc() || res.ptr != digits.data() + digits.size() || n < 1) {
        // Not a count of coins: leave the label as the scene wrote it.
        Logs::warn("coin countdown label does not hold \"+N\": \"" + label.text() + "\"");
        return false;
    }
    label.setText(n == 1 ? std::string() : "+" + std::to_string(n - 1));
    return true;
}

void CoinEffect::StartLerping() {
    isLerping = true;
    _timeStartedLerping = float(engine::World::current().time().time);
    _startPosition = gameObject().worldPosition();
    if (auto* target = endObject.get())
        _endPosition = target->worldPosition();
    else
        _endPosition = _startPosition;
    if (auto* label = textDown.get()) countDown(*label);
}

void CoinEffect::fixedUpdate() {
    if (!isLerping) return;
    float elapsed = float(engine::World::current().time().time) - _timeStartedLerping;
    float t = timeTakenDuringLerp > 0 ? elapsed / timeTakenDuringLerp : 1.0f;
    // The cap keeps a late step from overshooting: a t of 1.2 still places the coin exactly on the
    // target.
    gameObject().setWorldPosition(_startPosition + (_endPosition - _startPosition) * std::min(t, 1.0f));
    // A hair of tolerance: 0.3 s of 0.02 s steps must land on the 15th step.
    if (t >= 1.0f - 1e-4f) {
        isLerping = false;
        CoinsHelper::upCoins(1);
        SoundEffects::play(SoundEffects::COIN);
        // Goes with upCoins(1): the wallet gains one and the award owes one less, so settle will
        // not pay this coin again.
        if (award) award->landed();
        gameObject().destroy();
    }
}
