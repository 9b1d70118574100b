#pragma once
// Something a tool can work on; tools rank targets by score.
#include "engine/scene/Delegate.h"
#include "game/core/PooledMonobehaviour.h"

namespace furrow {

class ToolTarget : public PooledMonobehaviour {
public:
    float MyScore() const { return myScore_; }
    void UpdateScore(float score) { myScore_ = score; }
    float OnScoreUpdated() const { return myScore_; }

    Delegate<> onTargetDeactivated;
    Delegate<> OnScoreUpdatedEvent;

    virtual bool IsValid() const = 0;
    virtual void SetIsValid(bool value) = 0;

    // Listeners hear of the target going away before it returns to any pool.
    void OnDisable() override;

private:
    float myScore_ = 0.0f;
};

}  // namespace furrow
