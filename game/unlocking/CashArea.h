#pragma once
// The animated pad under an unlock spot. The ends of "CashArea_BackToIdle" and
// "CashArea_Shrink" call back through animation events set in the clips.
#include "engine/animation/Animation.h"
#include "engine/scene/Component.h"

namespace furrow {

class Unlocker;

class CashArea : public Component {
public:
    void Start() override;

    void OnEnteredCashArea();
    void OnExitCashArea();
    void PlayShrinkAnim();
    void OnBackToIdleAnimEnd();
    void OnCashAreaShrinked();

    // Editor values.
    Ref<Animation> myAnimation;
    Ref<Unlocker> myLocker;

private:
    void Play(const char* clip);
};

}  // namespace furrow
