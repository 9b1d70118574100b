#include "game/tutorial/Tutorial_FarmPatches.h"

#include "game/tutorial/TutorialDrawer.h"

namespace furrow {

void Tutorial_FarmPatches::Start() {
    if (myHelper && myHelper->IsThisAvailable()) TakePatch();
}

bool Tutorial_FarmPatches::TakePatch() {
    Farm* farm = firstFarm.Get();
    if (!farm || curerntPatchIndex < 0 || curerntPatchIndex >= static_cast<int>(farm->Patches().size())) return false;
    currentPatch = farm->Patches()[static_cast<size_t>(curerntPatchIndex)];
    currentTarget = currentPatch->transform();
    return true;
}

Routine Tutorial_FarmPatches::TutorialProcess() {
    Farm* farm = firstFarm.Get();
    if (!farm) co_return;
    // A farm that has just been paid for comes up a moment later: wait for it rather than read
    // a state it does not have yet. One that is not paid for can never be worked: end.
    while (!farm->CurrentState()) {
        if (!farm->HasUnlocked()) co_return;
        co_await NextCheck();
        if (!(farm = firstFarm.Get())) co_return;
    }
    // A farm that was not live at Start has its patches now.
    if (!currentPatch && TakePatch() && !targestTr.empty()) currentTarget = targestTr[0];
    if (farm->CurrentState()->State() != ServedState()) co_return;
    ShowPointer();
    while (true) {
        farm = firstFarm.Get();
        FarmState* state = farm ? farm->CurrentState() : nullptr;
        if (!state || state->State() != ServedState()) co_return;
        const int last = static_cast<int>(farm->Patches().size()) - 1;
        if (FarmPatch* patch = currentPatch.Get();
            patch && PatchRatio(*patch) >= kPatchDoneRatio && curerntPatchIndex < last) {
            ++curerntPatchIndex;
            if (TakePatch())
                if (TutorialDrawer* drawer = Drawer()) drawer->SetOriginAndTarget(originTr.Get(), currentTarget.Get());
        }
        co_await NextCheck();
    }
}

}  // namespace furrow
