/*
 * Works out what an unlock spot still owes and whether it counts as unlocked, reading the paid
 * amount from Prefs at every call so that no copy in memory can go stale.
 */
#include "game/unlocking/UnlockerData.h"

#include <algorithm>

#include "engine/content/FieldTraits.h"
#include "engine/platform/Prefs.h"
#include "game/core/BoolPrefs.h"

namespace furrow {

int UnlockerData::PaidPrice() const {
    return Prefs::GetInt(PaidPriceKey(), 0);
}

void UnlockerData::SetPaidPrice(int paid) const {
    Prefs::SetInt(PaidPriceKey(), paid);
}

int UnlockerData::RemainingPrice() const {
    // With a price of 100 and 30 paid, 70 remain; with 120 paid the difference of -20 is raised to
    // 0.
    return std::max(unlockPrice - PaidPrice(), 0);
}

// A price of 0 is unlocked with nothing stored, because 0 >= 0.
bool UnlockerData::IsUnlocked() const {
    // At or above: a price lowered below what a save already paid stays unlocked.
    return PaidPrice() >= unlockPrice || !isObjectLockedByDefault;
}

bool UnlockerData::IsLockerShowed() const {
    // With no flag stored yet, the spot's own default lock setting is the answer.
    return GetBool(prefsKey, isObjectLockedByDefault);
}

void UnlockerData::SetIsLockerShowed(bool shown) const {
    SetBool(prefsKey, shown);
}

void UnlockerData::Describe(StructFields<UnlockerData>& f) {
    f.Field("prefsKey", &UnlockerData::prefsKey)
        .Field("isObjectLockedByDefault", &UnlockerData::isObjectLockedByDefault)
        .Field("showUnlocker", &UnlockerData::showUnlocker)
        .Field("preview", &UnlockerData::preview)
        .Field("showIconPreviwe", &UnlockerData::showIconPreviwe)
        .Field("unlockLevel", &UnlockerData::unlockLevel)
        .Field("unlockPrice", &UnlockerData::unlockPrice)
        .Field("rateCurve", &UnlockerData::rateCurve);
}

}  // namespace furrow
