/*
 * Carries a tutorial step from start to finish as a coroutine: Play starts Wrapper, which resets
 * the target, waits for the step's own TutorialProcess and then records it as done. ShowPointer
 * and CheckForTarget let that process drive the manager's drawer. The target index lives in the
 * helper, where the area's size is looked up, so it must move together with currentTarget.
 */
#include "game/tutorial/TutorialBase.h"

#include "game/tutorial/TutorialDrawer.h"
#include "game/tutorial/TutorialManager.h"

namespace furrow {

TutorialDrawer* TutorialBase::Drawer() {
    TutorialManager* manager = TutorialManager::Instance();
    return manager ? manager->TutorialDrawer() : nullptr;
}

Coroutine TutorialBase::Play(std::function<void()> onDone) { return StartCoroutine(Wrapper(std::move(onDone))); }

Routine TutorialBase::Wrapper(std::function<void()> onDone) {
    furrow::TutorialHelper* helper = myHelper.Get();
    if (helper) helper->targetIndex = 0;
    if (TutorialDrawer* drawer = Drawer()) drawer->OnTutorial(false);
    if (!targestTr.empty()) currentTarget = targestTr[0];
    co_await TutorialProcess();
    if (TutorialDrawer* drawer = Drawer()) drawer->OnTutorial(false);
    // Stored before onDone runs, because the manager's callback looks for the first step still
    // available and would otherwise find this one again.
    if (helper) helper->SetIsThisAvailable(false);
    if (onDone) onDone();
}

void TutorialBase::ShowPointer() {
    TutorialDrawer* drawer = Drawer();
    if (!drawer) return;
    // Drawing goes on first because SetHelper applies the step's visibility only then; the helper
    // comes before the targets because placing the parts needs its offsets.
    drawer->SetDrawingCondition(true);
    drawer->SetHelper(myHelper.Get());
    drawer->SetOriginAndTarget(originTr.Get(), currentTarget.Get());
}

bool TutorialBase::CheckForTarget() {
    furrow::TutorialHelper* helper = myHelper.Get();
    Transform* origin = originTr.Get();
    Transform* target = currentTarget.Get();
    if (!helper || !origin || !target) return false;
    if (Distance(origin->Position(), target->Position()) > helper->reachRadious) return false;
    // With three targets, index 1 advances to 2; at index 2 next is 3, so the last target stays
    // current.
    const int next = helper->targetIndex + 1;
    if (next >= static_cast<int>(targestTr.size())) return false;
    helper->targetIndex = next;
    currentTarget = targestTr[static_cast<size_t>(next)];
    if (TutorialDrawer* drawer = Drawer()) drawer->SetOriginAndTarget(origin, currentTarget.Get());
    return true;
}

}  // namespace furrow
