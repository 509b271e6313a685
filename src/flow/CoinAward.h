#pragma once
// An award of coins that the player watches fly into the wallet. It counts
// the coins still owed, so that leaving the screen credits exactly what has
// not landed yet, whatever else moved the balance in the meantime (first-run
// coins, a rewarded video, a joker).

#include <memory>

class CoinAward {
public:
    explicit CoinAward(int coins) : owed_(coins > 0 ? coins : 0) {}
    int owed() const { return owed_; }
    // One coin of this award reached the wallet.
    void landed() {
        if (owed_ > 0) --owed_;
    }
    // Credits what is still owed (once) and returns it.
    int settle();

private:
    int owed_;
};

using CoinAwardRef = std::shared_ptr<CoinAward>;
