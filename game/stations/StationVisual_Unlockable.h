#pragma once
// The visual of a station that is paid for once: the ring shows the share paid, the price tag
// the rest, and the lock sign the level from which the price is shown at all.
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "game/stations/StationVisual.h"
#include "game/unlocking/LockSign.h"

namespace furrow {

class StationVisual_Unlockable : public StationVisual {
public:
    void Start() override;
    void OnDestroy() override;
    // The remaining price, truncated to a whole number.
    void OnStart(float value) override;
    void OnEnterStation(float value) override;
    // `value` is what has been paid so far.
    void OnStayStation(float value) override;
    // The fill stays where it is.
    void OnExitStation() override;
    void AfterActivation() override;

    void SetUnlockValues(int level, bool unlocked);
    // The argument is not used: the current level number decides.
    void CheckAvaiability(int level);

    // Editor values.
    Ref<GameObject> priceStuff;
    Ref<LockSign> lockSign;
    Ref<TextMesh> priceTag;

    float price = 0.0f;
    int unlockLevel = 0;
    bool hasUnlocked = false;

private:
    void SetPriceText(float value);
    bool listening_ = false;
};

}  // namespace furrow
