#pragma once
// A spot where something happens while a vehicle stays on it. The station holds its settings,
// the value it works with and the callbacks through which its progress is reported; its
// activator decides who counts as a visitor and drives the callbacks, and its visual listens.
// `Station_Base<>` is the untyped base activators hold; `Station_Base<T>` adds the value.
#include "engine/scene/Component.h"
#include "engine/scene/Delegate.h"

namespace furrow {

template <class... T>
class Station_Base;

template <>
class Station_Base<> : public Component {
public:
    float ActivationTime() const { return activationTime; }
    // Kept for subclasses; no station of the game reads it.
    float RepeatActionTime() const { return repeatActionTime_; }
    void SetRepeatActionTime(float value) { repeatActionTime_ = value; }

    // Editor value: seconds a visitor must stay before the station first acts.
    float activationTime = 0.0f;

    Delegate<float> OnStart;         // the value the station starts with
    Delegate<float> OnEnterStation;  // a visitor was accepted; the argument is activationTime
    Delegate<> OnExitStation;        // an accepted visitor left
    Delegate<float> OnStationStay;   // progress while a visitor stays
    Delegate<> AfterActivation;      // the station's one-time activation completed

private:
    float repeatActionTime_ = 0.0f;
};

template <class T>
class Station_Base<T> : public Station_Base<> {
public:
    virtual T* Value() const = 0;

    // Editor value.
    Ref<T> _value;
};

}  // namespace furrow
