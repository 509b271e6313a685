#include "flow/DailyCoinsManager.h"

#include <charconv>

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/World.h"
#include "flow/CoinsEffect.h"
#include "flow/CoinsHelper.h"
#include "i18n/Idioma.h"
#include "ui/SoundEffects.h"

namespace {
void replaceAll(std::string& s, const std::string& from, const std::string& to) {
    for (size_t pos = 0; (pos = s.find(from, pos)) != std::string::npos; pos += to.size()) s.replace(pos, from.size(), to);
}
}  // namespace

int64_t DailyCoinsManager::getTicks() {
    std::string stored = engine::PlayerPrefs::GetString(DAILY_COINS, "0");
    int64_t ticks = 0;
    auto res = std::from_chars(stored.data(), stored.data() + stored.size(), ticks);
    // A damaged value counts as "never": the player gets today's gift.
    if (res.ec != std::errc() || res.ptr != stored.data() + stored.size()) return 0;
    // So does any number that is no day the game could have stored: the
    // game stores midnights only, and a day more than a year ahead would
    // block the gift for good (a clock set back less than that still keeps
    // it to one a day). This also keeps the day count from overflowing.
    if (ticks <= 0 || ticks % engine::TICKS_PER_DAY != 0 ||
        ticks > todayTicks() + MAX_DAYS_AHEAD * engine::TICKS_PER_DAY)
        return 0;
    return ticks;
}

int64_t DailyCoinsManager::todayTicks() {
    engine::DateTime now = engine::World::current().clock().localNow();
    return engine::ticksOf(engine::DateTime{now.year, now.month, now.day, 0, 0, 0});
}

void DailyCoinsManager::saveTicks() { engine::PlayerPrefs::SetString(DAILY_COINS, std::to_string(todayTicks())); }

void DailyCoinsManager::onEnable() {
    int64_t days = (todayTicks() - getTicks()) / engine::TICKS_PER_DAY;
    if (days <= 0) return;  // given today already, or the clock went back
    finishCoins = CoinsHelper::getCoins() + coinsToUp;
    award_ = std::make_shared<CoinAward>(coinsToUp);
    std::string message = Idioma::getText("daily_coins");
    replaceAll(message, "{n}", std::to_string(coinsToUp));
    startRoutine(showWhenInView(std::move(message), 3.5f));
    saveTicks();
}

engine::Routine DailyCoinsManager::showWhenInView(std::string text, float seconds) {
    // The services open their prompts when the menu starts, a frame from now;
    // while one (or a dialog) is up, the gift would play unseen beneath it.
    co_await engine::nextFrame();
    while (engine::World::current().hasModal()) co_await engine::nextFrame();
    showToast(text, seconds);
    SoundEffects::play(SoundEffects::DAILY_GIFT);
}

void DailyCoinsManager::onDisable() {
    // Whatever of the gift has not landed yet reaches the wallet now.
    if (award_) award_->settle();
    award_.reset();
}

void DailyCoinsManager::showToast(const std::string& text, float seconds) {
    engine::World& world = engine::World::current();
    if (!world.findWithTag("Toast").empty()) return;  // the gift stays owed and is credited on leaving
    engine::GameObject* toast = world.instantiate(TOAST_TEMPLATE);
    if (!toast) return;
    if (engine::GameObject* label = toast->find("Toast/TextToast"))
        if (auto* t = label->getComponent<engine::Text>()) t->setText(text);
    if (auto* effect = toast->getComponentInChildren<CoinsEffect>(true)) {
        effect->coinsUpMeter = coinsUpMeter;
        effect->award = award_;
    }
    startRoutine(removeToasts(seconds));
}

engine::Routine DailyCoinsManager::removeToasts(float seconds) {
    co_await engine::waitSeconds(seconds);
    for (engine::GameObject* t : engine::World::current().findWithTag("Toast")) t->destroy();
}
