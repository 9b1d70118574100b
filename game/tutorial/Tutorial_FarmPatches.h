#pragma once
// What the seeding and watering steps share: the pointer walks the first farm's patches in
// order, moving on as each reaches 70 % of the step's work, and stays on the last one until the
// farm leaves the state the step serves. With targets of its own, the step starts at the first
// of them instead of the first patch.
#include "game/farming/Farm.h"
#include "game/farming/FarmPatch.h"
#include "game/tutorial/TutorialBase.h"

namespace furrow {

class Tutorial_FarmPatches : public TutorialBase {
public:
    static constexpr float kPatchDoneRatio = 0.7f;

    Ref<Farm> firstFarm;
    Ref<FarmPatch> currentPatch;
    int curerntPatchIndex = 0;

    void Start() override;
    Routine TutorialProcess() override;

protected:
    virtual FarmState::StateEnum ServedState() const = 0;
    virtual float PatchRatio(const FarmPatch& patch) const = 0;

private:
    // Takes patch curerntPatchIndex as the current one (and target); false without it.
    bool TakePatch();
};

}  // namespace furrow
