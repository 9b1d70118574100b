#pragma once
// Shows a plant's health bar while a tool is cutting it: each loss of health enables the
// target on its object, which goes quiet again once no loss has come for `showTime` seconds.
// Gains (watering, a fresh crop) show nothing, so a field does not light up all at once.
//
// It is the bar's health source: for the frame of a loss it still reports the health before
// it, so that a bar that appears with the cut shows the loss (the lagging bar and the marker)
// instead of starting at what is left.
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"
#include "game/farming/Plant.h"
#include "game/ui/HealthIndicatorTarget.h"

namespace furrow {

class HealthBarOnLoss : public Component, public IHealthProvider {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    int MaxHealth() const override;
    int Health() const override { return shownHealth_; }

    float showTime = 0.8f;

private:
    void OnHealthChanged();
    // Runs only while the bar shows, so the many plants of a field cost nothing per frame.
    Routine ShowWhileCut();
    Ref<Plant> plant_;
    Ref<HealthIndicatorTarget> target_;
    int lastHealth_ = 0;
    int shownHealth_ = 0;
    float lastLoss_ = 0.0f;
    Coroutine showing_;
};

}  // namespace furrow
