#include "game/ui/HealthBarOnLoss.h"

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace furrow {

void HealthBarOnLoss::Awake() {
    plant_ = GetComponent<Plant>();
    target_ = GetComponent<HealthIndicatorTarget>();
    if (HealthIndicatorTarget* t = target_.Get()) t->SetEnabled(false);
}

void HealthBarOnLoss::OnEnable() {
    if (Plant* p = plant_.Get()) {
        lastHealth_ = p->Health();
        p->HealthChanged.Add(this, &HealthBarOnLoss::OnHealthChanged);
    }
}

void HealthBarOnLoss::OnDisable() {
    if (Plant* p = plant_.Get()) p->HealthChanged.Remove(this, &HealthBarOnLoss::OnHealthChanged);
    if (HealthIndicatorTarget* t = target_.Get()) t->SetEnabled(false);
    shownFor_ = -1.0f;
}

void HealthBarOnLoss::OnHealthChanged() {
    const Plant* p = plant_.Get();
    if (!p) return;
    const int health = p->Health();
    const bool loss = health < lastHealth_;
    lastHealth_ = health;
    if (!loss) return;
    shownFor_ = 0.0f;
    if (HealthIndicatorTarget* t = target_.Get()) t->SetEnabled(true);
}

void HealthBarOnLoss::Update() {
    if (shownFor_ < 0.0f) return;
    shownFor_ += Time::DeltaTime();
    if (shownFor_ < showTime) return;
    shownFor_ = -1.0f;
    if (HealthIndicatorTarget* t = target_.Get()) t->SetEnabled(false);
}

}  // namespace furrow
