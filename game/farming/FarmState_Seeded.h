#pragma once
#include "game/farming/FarmState.h"

namespace furrow {

// Waiting to be watered; past the threshold every plant is force-watered.
class FarmState_Seeded : public FarmState {
public:
    float wateredThreshold = 0.8f;
    bool thresholdPassed = false;

    StateEnum State() const override { return StateEnum::seeded; }
    bool IsValid() const override { return !thresholdPassed; }
    void OnHealthChanged() override;

protected:
    void OnEnter() override;
};

}  // namespace furrow
