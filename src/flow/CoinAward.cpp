/*
 * Clears the debt before paying it, so a second settle credits nothing.
 */
#include "flow/CoinAward.h"

#include "flow/CoinsHelper.h"

int CoinAward::settle() {
    int rest = owed_;
    owed_ = 0;
    CoinsHelper::upCoins(rest);
    return rest;
}
