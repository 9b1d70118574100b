#pragma once
// An unlock spot's settings and its persisted state: the cash paid so far lives under
// "PaidPrice" + prefsKey (read afresh at every query) and the shown-flag under prefsKey.
#include <string>

#include "engine/math/Curve.h"
#include "game/core/PrefixedKey.h"

namespace furrow {

template <class S>
class StructFields;

struct UnlockerData {
    std::string prefsKey;
    // False: the object is free and never asks for payment.
    bool isObjectLockedByDefault = true;
    bool showUnlocker = false;
    bool preview = false;
    bool showIconPreviwe = false;
    // Shown on the lock sign; payment is accepted from the level before it.
    int unlockLevel = 1;
    int unlockPrice = 0;
    // Seconds between two coins over the seconds spent paying.
    Curve rateCurve;

    bool IsObjectLockedByDefault() const { return isObjectLockedByDefault; }
    bool ShowUnlocker() const { return showUnlocker; }
    int UnlockPrice() const { return unlockPrice; }
    const Curve& RateCurve() const { return rateCurve; }
    bool Preview() const { return preview; }
    bool ShowIconPreviwe() const { return showIconPreviwe; }
    int UnlockLevel() const { return unlockLevel; }
    const std::string& PrefsKey() const { return prefsKey; }

    int PaidPrice() const;
    // Stored at once.
    void SetPaidPrice(int paid) const;
    // Never below 0.
    int RemainingPrice() const;
    // The price paid (or more), or free.
    bool IsUnlocked() const;
    bool IsLockerShowed() const;
    void SetIsLockerShowed(bool shown) const;

    static void Describe(StructFields<UnlockerData>& f);

private:
    // Made once per key: farms ask whether they are unlocked several times a frame.
    const std::string& PaidPriceKey() const { return paidPriceKey_.Of("PaidPrice", prefsKey); }
    PrefixedKey paidPriceKey_;
};

}  // namespace furrow
