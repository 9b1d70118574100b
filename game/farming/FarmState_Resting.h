#pragma once
#include "game/farming/FarmState.h"

namespace furrow {

// Harvested: waits for its rest time and for every dropped pickup to be gone.
class FarmState_Resting : public FarmState {
public:
    float duration = 5.0f;
    float timer = 0.0f;

    StateEnum State() const override { return StateEnum::resting; }
    bool IsValid() const override { return false; }
    void OnHealthChanged() override {}

protected:
    void OnEnter() override;
    void OnUpdate() override;
};

}  // namespace furrow
