#pragma once
// Shows the "max" badge over its own object whenever the player's load becomes full, and
// again 15 s after each badge ends while the load stays full. Never taken from a pool.
#include "game/core/PooledMonobehaviour.h"

namespace furrow {

class MaxSign;

class MaxSignHandler : public PooledMonobehaviour {
public:
    static constexpr float kRepeatDelay = 15.0f;

    // Editor values.
    Ref<MaxSign> maxSignPrefab;

    MaxSign* MaxObject() const { return maxObject.Get(); }
    void OnBallCountChanged();

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnMaxSignDone();

    Ref<MaxSign> maxObject;
    // One repetition waits at a time, however often the load fills up again meanwhile.
    bool repeatPending_ = false;
};

}  // namespace furrow
