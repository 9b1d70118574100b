#pragma once
#include "game/farming/FarmState.h"

namespace furrow {

// Waiting to be seeded; past the threshold the remaining plants are seeded by themselves.
class FarmState_Empty : public FarmState {
public:
    float threshold = 0.9f;

    StateEnum State() const override { return StateEnum::empty; }
    bool IsValid() const override { return true; }
    void OnHealthChanged() override;

protected:
    void OnEnter() override;
};

}  // namespace furrow
