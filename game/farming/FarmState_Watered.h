#pragma once
// Ready to harvest: counts cuts, drops produce every few cuts, and past the threshold cuts
// the remaining plants by itself.
#include <functional>

#include "engine/math/Math.h"
#include "game/farming/FarmState.h"

namespace furrow {

class FarmState_Watered : public FarmState {
public:
    float cutThreshold = 0.7f;
    int dropRequiredPlantCount = 3;
    int dropCount = 1;
    int dropValue = 1;
    int cutPlantCount = 0;
    bool thresholdPassed = false;

    StateEnum State() const override { return StateEnum::watered; }
    bool IsValid() const override { return true; }
    void OnHealthChanged() override {}

    void OnDestroy() override;

protected:
    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override;

private:
    void OnPlantCut(Plant* plant);
    void Unsubscribe();
};

}  // namespace furrow
