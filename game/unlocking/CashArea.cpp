#include "game/unlocking/CashArea.h"

#include "game/unlocking/Unlocker.h"

namespace furrow {

void CashArea::Play(const char* clip) {
    if (Animation* animation = myAnimation.Get()) animation->Play(clip);
}

void CashArea::Start() { Play("CashArea_Idle"); }
void CashArea::OnEnteredCashArea() { Play("CashArea_Trigger"); }
void CashArea::OnExitCashArea() { Play("CashArea_BackToIdle"); }
void CashArea::OnBackToIdleAnimEnd() { Play("CashArea_Idle"); }

void CashArea::PlayShrinkAnim() {
    // Without the clip its end would never come, and the spot would never report.
    Animation* animation = myAnimation.Get();
    if (!animation || !animation->Play("CashArea_Shrink")) OnCashAreaShrinked();
}

void CashArea::OnCashAreaShrinked() {
    if (Unlocker* locker = myLocker.Get()) locker->OnUnlockAnimDone();
}

}  // namespace furrow
