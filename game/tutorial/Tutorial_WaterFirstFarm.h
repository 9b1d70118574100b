#pragma once
// Points at the first farm's patches one by one while the player waters it.
#include "game/tutorial/Tutorial_FarmPatches.h"

namespace furrow {

class Tutorial_WaterFirstFarm : public Tutorial_FarmPatches {
protected:
    FarmState::StateEnum ServedState() const override { return FarmState::StateEnum::seeded; }
    float PatchRatio(const FarmPatch& patch) const override { return patch.GetPatchWateredRatio(); }
};

}  // namespace furrow
