#pragma once
// A shared value in a data asset with a change event; every set raises, even an unchanged one.
#include "engine/content/Asset.h"
#include "engine/math/Color.h"
#include "engine/scene/Delegate.h"

namespace furrow {

template <class T>
class ScriptableValue : public Asset {
public:
    const T& Value() const { return value; }
    void SetValue(const T& v) {
        value = v;
        ValueChanged.Invoke(value);
    }
    operator const T&() const { return value; }

    Delegate<T> ValueChanged;
    T value{};
};

class ScriptableBool : public ScriptableValue<bool> {};
class ScriptableColor : public ScriptableValue<Color> {};
class ScriptableFloat : public ScriptableValue<float> {};
class ScriptableInt : public ScriptableValue<int> {};

}  // namespace furrow
