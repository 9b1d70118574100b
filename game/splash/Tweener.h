#pragma once
// What the four tweeners share: a pooled component that advances one TweenValueHelper per
// frame (or per physics step), hands every blended value to the record's tweenAction, and at
// the end calls onCompleteAction and deactivates itself, which returns it to its pool.
//
// A time of 0 (or less) finishes on the first step with the end value: dividing by it would
// leave the tween unfinished and the tweener out of its pool for good.
#include <algorithm>
#include <cstdint>
#include <utility>

#include "engine/math/Numbers.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/core/PooledMonobehaviour.h"
#include "game/splash/TweenValueHelper.h"

namespace furrow {

template <class T, class Self>
class Tweener : public PooledMonobehaviour {
public:
    bool isTweenAllowed = false;

    // An active instance from the template's pool.
    static Self* Create(Self* prefab) { return prefab->template Get<Self>(true); }

    Self* Tween(TweenValueHelper<T> initialValues) {
        // Two slots: a callback of the running record may start the next one without
        // destroying itself mid-call.
        slot_ ^= 1;
        records_[slot_] = std::move(initialValues);
        hasRecord_ = true;
        ++generation_;
        isTweenAllowed = true;
        return static_cast<Self*>(this);
    }
    void StartTween() { isTweenAllowed = true; }
    // Stops at once and returns to the pool; no callback runs.
    void Cancell() {
        isTweenAllowed = false;
        ++generation_;
        if (DropsRecord()) Drop();
        gameObject()->SetActive(false);
    }

    // The current record, or none once dropped.
    TweenValueHelper<T>* Values() { return hasRecord_ ? &records_[slot_] : nullptr; }

    void Update() override {
        if (isTweenAllowed && hasRecord_ && !records_[slot_].usePhysix) Advance(Time::DeltaTime());
    }
    void FixedUpdate() override {
        if (isTweenAllowed && hasRecord_ && records_[slot_].usePhysix)
            Advance(Time::FixedDeltaTime());
    }

protected:
    virtual T Blend(const T& from, const T& to, float c) const = 0;
    // Whether the record is let go at the end and on Cancell.
    virtual bool DropsRecord() const { return false; }
    void Drop() { hasRecord_ = false; }

private:
    void Advance(float dt) {
        TweenValueHelper<T>& v = records_[slot_];
        const uint64_t generation = generation_;
        const float length = std::max(v.time, 0.0f);
        v.currentTime = std::clamp(v.currentTime + dt, 0.0f, length);
        v.t = length > 0.0f ? v.currentTime / length : 1.0f;
        const float c = Clamp01(v.curve.Evaluate(v.t));
        if (v.tweenAction) {
            v.tweenAction(Blend(v.from, v.to, c));
            // Cancelled or given a new record from inside the callback.
            if (generation != generation_) return;
        }
        if (v.t < 1.0f) return;
        isTweenAllowed = false;
        v.hasFinished = true;
        if (v.onCompleteAction) {
            v.onCompleteAction();
            if (generation != generation_) return;
        }
        if (DropsRecord()) Drop();
        gameObject()->SetActive(false);
    }

    TweenValueHelper<T> records_[2];
    int slot_ = 0;
    bool hasRecord_ = false;
    uint64_t generation_ = 0;
};

}  // namespace furrow
