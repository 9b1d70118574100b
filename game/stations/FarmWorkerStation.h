#pragma once
// Sells the farm worker of the farm it stands beside. Its price is the station's activation
// time read as a sum of money; what has been paid towards it is stored under
// "FarmWorkerStation" + key.
#include <string>

#include "game/core/PrefixedKey.h"
#include "game/stations/Station_Base.h"
#include "game/stations/Worker.h"

namespace furrow {

class FarmWorkerStation : public Station_Base<Worker> {
public:
    // Editor values.
    std::string key;
    int unlockLevel = 1;

    Worker* Value() const override { return _value.Get(); }
    int UnlockLevel() const { return unlockLevel; }

    int PaidMoney() const;
    void SetPaidMoney(int value);
    // The whole price: the payer is asked for the activation time truncated to a whole sum,
    // so the price compared with what was paid is that same sum (a fractional part would
    // stay owed for ever while the payer is asked for nothing more).
    int Price() const;
    int RemainingPrice() const { return Price() - PaidMoney(); }
    bool HasUnlocked() const { return PaidMoney() >= Price(); }
    // Read on every visit.
    const std::string& PaidMoneyKey() const { return paidMoneyKey_.Of("FarmWorkerStation", key); }

private:
    PrefixedKey paidMoneyKey_;
};

}  // namespace furrow
