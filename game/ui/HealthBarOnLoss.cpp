#include "game/ui/HealthBarOnLoss.h"

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace furrow {

void HealthBarOnLoss::Awake() {
    plant_ = GetComponent<Plant>();
    target_ = GetComponent<HealthIndicatorTarget>();
    if (HealthIndicatorTarget* t = target_.Get()) {
        t->SetHealthProvider(this);
        t->SetEnabled(false);
    }
}

int HealthBarOnLoss::MaxHealth() const {
    const Plant* p = plant_.Get();
    return p ? p->MaxHealth() : 1;
}

void HealthBarOnLoss::OnEnable() {
    if (Plant* p = plant_.Get()) {
        lastHealth_ = shownHealth_ = p->Health();
        p->HealthChanged.Add(this, &HealthBarOnLoss::OnHealthChanged);
    }
}

void HealthBarOnLoss::OnDisable() {
    if (Plant* p = plant_.Get()) p->HealthChanged.Remove(this, &HealthBarOnLoss::OnHealthChanged);
    if (HealthIndicatorTarget* t = target_.Get()) t->SetEnabled(false);
    showing_ = Coroutine();  // ended with the object
}

void HealthBarOnLoss::OnHealthChanged() {
    const Plant* p = plant_.Get();
    if (!p) return;
    const int before = lastHealth_;
    lastHealth_ = p->Health();
    if (lastHealth_ >= before) {
        if (!showing_.IsRunning()) shownHealth_ = lastHealth_;
        return;
    }
    lastLoss_ = Time::GameTime();
    if (showing_.IsRunning()) {
        shownHealth_ = lastHealth_;
        return;
    }
    // A bar appearing now starts at the health before the cut; the frame after shows the cut.
    shownHealth_ = before;
    if (HealthIndicatorTarget* t = target_.Get()) t->SetEnabled(true);
    if (gameObject()->ActiveInHierarchy()) showing_ = StartCoroutine(ShowWhileCut());
}

Routine HealthBarOnLoss::ShowWhileCut() {
    // After this frame's late steps, where a bar appearing with the cut has shown the health
    // before it.
    co_await EndOfFrame();
    shownHealth_ = lastHealth_;
    for (float left = showTime; left > 0.0f; left = lastLoss_ + showTime - Time::GameTime())
        co_await WaitForSeconds(left);
    if (HealthIndicatorTarget* t = target_.Get()) t->SetEnabled(false);
    showing_ = Coroutine();
}

}  // namespace furrow
