/*
 * Keeps the next capacity and speed level to buy in Prefs and describes the price and amount lists
 * by field name. The keys are constants, so every instance shares the same two stored levels, even
 * one whose lists are empty.
 */
#include "game/unlocking/UpgradeData.h"

#include "engine/content/FieldTraits.h"
#include "engine/platform/Prefs.h"

namespace furrow {

namespace {
constexpr const char* kCapacityIndexKey = "CapacityUpgradeInndex";
constexpr const char* kSpeedIndexKey = "SpeedUpgradeInndex";
}  // namespace

int UpgradeData::CapacityUpgradeInndex() const {
    // With nothing stored the level is 1, which selects index 0 of the lists.
    return Prefs::GetInt(kCapacityIndexKey, 1);
}
void UpgradeData::SetCapacityUpgradeInndex(int index) const {
    Prefs::SetInt(kCapacityIndexKey, index);
}
int UpgradeData::SpeedUpgradeInndex() const {
    return Prefs::GetInt(kSpeedIndexKey, 1);
}
void UpgradeData::SetSpeedUpgradeInndex(int index) const {
    Prefs::SetInt(kSpeedIndexKey, index);
}

void UpgradeData::Describe(StructFields<UpgradeData>& f) {
    f.Field("capacityUpgradePrice", &UpgradeData::capacityUpgradePrice)
        .Field("speedUpgradePrice", &UpgradeData::speedUpgradePrice)
        .Field("upgradeCapacityAmount", &UpgradeData::upgradeCapacityAmount)
        .Field("upgradeSpeedAmount", &UpgradeData::upgradeSpeedAmount)
        .Field("workerPrice_0", &UpgradeData::workerPrice_0)
        .Field("workerPrice_1", &UpgradeData::workerPrice_1);
}

}  // namespace furrow
