#pragma once
// The upgrade page's price and amount lists. Level i of capacity or speed costs the price at
// index i - 1 and sets the amount at index i - 1; the next level to buy of each is stored.
#include <vector>

namespace furrow {

template <class S>
class StructFields;

struct UpgradeData {
    std::vector<int> capacityUpgradePrice;
    std::vector<int> speedUpgradePrice;
    std::vector<int> upgradeCapacityAmount;
    std::vector<float> upgradeSpeedAmount;
    int workerPrice_0 = 0;
    int workerPrice_1 = 0;

    // The next level to buy, from 1; stored under "CapacityUpgradeInndex" and
    // "SpeedUpgradeInndex" (both spellings are the stored keys').
    int CapacityUpgradeInndex() const;
    void SetCapacityUpgradeInndex(int index) const;
    int SpeedUpgradeInndex() const;
    void SetSpeedUpgradeInndex(int index) const;

    static void Describe(StructFields<UpgradeData>& f);
};

}  // namespace furrow
