#include "flow/CoinsHelper.h"

#include "device/Util.h"
#include "engine/PlayerPrefs.h"

#include <cstdint>

using engine::PlayerPrefs;

void CoinsHelper::awake() {
    textCoinsStatic = TextCoins;
    updateCoins();
}

// NOTE: a stored balance the store finds damaged (beyond 32 bits, or text)
// reads as 0, the balance of a wallet never written: no other number can be
// trusted, a huge one would hand out free jokers, and the first-run coins are
// not granted twice (their own key is intact). The damaged value stays in
// the store's ".broken" copy for anyone who wants to restore it by hand.
int CoinsHelper::getCoins() { return PlayerPrefs::GetInt(gameCoins, 0); }

std::string CoinsHelper::getCoinsString() { return std::to_string(PlayerPrefs::GetInt(gameCoins, 0)); }

void CoinsHelper::saveCoins(int coins) { PlayerPrefs::SetInt(gameCoins, coins); }

void CoinsHelper::upCoins(int coins) {
    if (coins < 1) return;
    // NOTE: a balance near the top of the 32-bit range saturates instead of
    // wrapping to a negative number.
    long long sum = static_cast<long long>(getCoins()) + coins;
    saveCoins(sum > INT32_MAX ? INT32_MAX : static_cast<int>(sum));
    updateCoins();
}

void CoinsHelper::upCoins(engine::Component* mb, int coins) {
    Util::showToast(mb, "+ " + std::to_string(coins), 1.5f);
    upCoins(coins);
}

void CoinsHelper::downCoins(int coins) {
    long long diff = static_cast<long long>(getCoins()) - coins;
    saveCoins(diff < INT32_MIN ? INT32_MIN : static_cast<int>(diff));
    updateCoins();
}

void CoinsHelper::downCoins(engine::Component* mb, int coins) {
    Util::showToast(mb, "- " + std::to_string(coins), 1.5f);
    downCoins(coins);
}

bool CoinsHelper::haveCoins(int coins) { return getCoins() >= coins; }

void CoinsHelper::updateCoins() {
    if (auto* label = textCoinsStatic.get()) label->setText(getCoinsString());
}
