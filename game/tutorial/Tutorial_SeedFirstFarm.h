#pragma once
// Points at the first farm's patches one by one while the player seeds it.
#include "game/tutorial/Tutorial_FarmPatches.h"

namespace furrow {

class Tutorial_SeedFirstFarm : public Tutorial_FarmPatches {
protected:
    FarmState::StateEnum ServedState() const override { return FarmState::StateEnum::empty; }
    float PatchRatio(const FarmPatch& patch) const override { return patch.GetPatchSeededRatio(); }
};

}  // namespace furrow
