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
    shownFor_ = -1.0f;
}

void HealthBarOnLoss::OnHealthChanged() {
    const Plant* p = plant_.Get();
    if (!p) return;
    const int before = lastHealth_;
    lastHealth_ = p->Health();
    if (lastHealth_ >= before) {
        if (shownFor_ < 0.0f) shownHealth_ = lastHealth_;
        return;
    }
    HealthIndicatorTarget* t = target_.Get();
    if (shownFor_ < 0.0f) {
        // A bar appearing now starts at the health before the cut; the next frame shows the cut.
        shownHealth_ = before;
        lossFrame_ = Time::FrameCount();
        if (t) t->SetEnabled(true);
    } else {
        shownHealth_ = lastHealth_;
    }
    shownFor_ = 0.0f;
}

void HealthBarOnLoss::Update() {
    if (shownFor_ < 0.0f) return;
    if (Time::FrameCount() > lossFrame_) shownHealth_ = lastHealth_;
    shownFor_ += Time::DeltaTime();
    if (shownFor_ < showTime) return;
    shownFor_ = -1.0f;
    if (HealthIndicatorTarget* t = target_.Get()) t->SetEnabled(false);
}

}  // namespace furrow
