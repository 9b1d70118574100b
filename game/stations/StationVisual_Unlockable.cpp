/*
 * Shows payment progress instead of a timed fill: OnStart stores the price, and each stay callback
 * turns the amount paid into a ring share and a remaining price. Separately, CheckAvaiability
 * compares the current level with the unlock level to show or hide the price. Once the station is
 * unlocked, that check does nothing, so the price stays hidden.
 */
#include "game/stations/StationVisual_Unlockable.h"

#include <cmath>

#include "engine/math/Numbers.h"
#include "game/core/ComponentExtentions.h"
#include "game/core/GameResources.h"

namespace furrow {

void StationVisual_Unlockable::Start() {
    StationVisual::Start();
    if (LevelNumber::HasResourceObject()) {
        LevelNumber::Register(this, &StationVisual_Unlockable::CheckAvaiability);
        // Remembers that registration took place, so OnDestroy unregisters only what was
        // registered.
        listening_ = true;
    }
    ComponentExtentions::Invoke(this, [this] { CheckAvaiability(0); }, 0.5f);
}

void StationVisual_Unlockable::OnDestroy() {
    if (listening_ && LevelNumber::HasResourceObject())
        LevelNumber::UnRegister(this, &StationVisual_Unlockable::CheckAvaiability);
    listening_ = false;
}

// Drops the fraction, so 49.9 becomes 49.
void StationVisual_Unlockable::OnStart(float value) { price = std::trunc(value); }

void StationVisual_Unlockable::SetUnlockValues(int level, bool unlocked) {
    unlockLevel = level;
    hasUnlocked = unlocked;
    if (LockSign* sign = lockSign.Get()) sign->Set(unlockLevel, unlockLevel);
    if (hasUnlocked) {
        if (GameObject* stuff = priceStuff.Get()) stuff->SetActive(false);
    } else {
        CheckAvaiability(0);
    }
}

void StationVisual_Unlockable::CheckAvaiability(int) {
    if (hasUnlocked) return;
    GameObject* stuff = priceStuff.Get();
    // Without a level resource the level counts as 0, so only stations with an unlock level of 0
    // or less show their price.
    const int level = LevelNumber::HasResourceObject() ? LevelNumber::Value() : 0;
    if (level < unlockLevel) {
        if (stuff) stuff->SetActive(false);
        return;
    }
    if (stuff) stuff->SetActive(true);
    SetPriceText(price);
}

void StationVisual_Unlockable::OnEnterStation(float) {
    FillRing(0.0f);
    if (GameObject* stuff = priceStuff.Get()) stuff->SetActive(true);
}

void StationVisual_Unlockable::OnStayStation(float value) {
    // With a price of 200 and 50 paid, the tag shows 150 and the ring stands at 0.25.
    SetPriceText(price - value);
    // A free station (price 0) reads as fully paid rather than dividing by zero.
    FillRing(price > 0.0f ? value / price : 1.0f);
}

void StationVisual_Unlockable::OnExitStation() {}

void StationVisual_Unlockable::AfterActivation() {
    SetPriceText(price);
    if (GameObject* stuff = priceStuff.Get()) stuff->SetActive(false);
}

void StationVisual_Unlockable::SetPriceText(float value) {
    if (TextMesh* tag = priceTag.Get()) tag->SetText(FormatFloat(value));
}

}  // namespace furrow
