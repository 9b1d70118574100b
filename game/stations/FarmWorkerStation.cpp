/*
 * Keeps the paid sum in Prefs rather than in a member, so progress is read back from there;
 * nothing stored counts as 0.
 */
#include "game/stations/FarmWorkerStation.h"

#include "engine/math/Numbers.h"
#include "engine/platform/Prefs.h"

namespace furrow {

int FarmWorkerStation::PaidMoney() const {
    return Prefs::GetInt(PaidMoneyKey(), 0);
}

void FarmWorkerStation::SetPaidMoney(int value) {
    Prefs::SetInt(PaidMoneyKey(), value);
}

int FarmWorkerStation::Price() const {
    // An activationTime of 250.7 gives a price of 250.
    return TruncToInt(activationTime);
}

}  // namespace furrow
