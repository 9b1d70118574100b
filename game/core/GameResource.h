#pragma once
// Persisted game values. `GameResource<>` is the untyped base every registry holds;
// `GameResource<T>` (T = int or float) keeps the value, loads it once at registry
// initialisation and saves and notifies on every set, even when the value is unchanged.
#include <string>
#include <typeindex>

#include "engine/content/Asset.h"
#include "engine/scene/Delegate.h"

namespace furrow {

template <class... T>
class GameResource;

template <>
class GameResource<> : public Asset {
public:
    virtual int GetInitOrder() const { return InitOrder; }
    virtual void ClearEvents() = 0;
    virtual void OnAwake() = 0;

    int InitOrder = 0;

protected:
    virtual std::string PrefsKey() const = 0;
    // PrefsKey made once: a value saves on every set, and most keys are longer than a string
    // holds without the heap.
    const std::string& StoredKey() const {
        if (storedKey_.empty()) storedKey_ = PrefsKey();
        return storedKey_;
    }

private:
    mutable std::string storedKey_;
};

template <class T>
class GameResource<T> : public GameResource<> {
public:
    virtual T value() const { return _value; }
    virtual void set_value(T newValue) {
        T previous = _value;
        _value = newValue;
        SaveValue();
        OnValueChanged(previous, newValue);
        if (listener.HasListeners()) listener.Invoke(newValue);
    }
    virtual T LoadValue() = 0;
    virtual void SaveValue() = 0;
    virtual void OnValueChanged(T /*previousVal*/, T /*newVal*/) {}

    template <class O, class M>
    void RegisterListener(O* target, M method) {
        listener.Add(target, method);
    }
    template <class O, class M>
    void UnRegisterListener(O* target, M method) {
        listener.Remove(target, method);
    }
    void RegisterListener(DelegateKey key, std::function<void(T)> action) { listener.Add(key, std::move(action)); }
    void UnRegisterListener(DelegateKey key) { listener.Remove(key); }

    void ClearEvents() override { listener.Clear(); }
    // Loads without saving or notifying.
    void OnAwake() override { _value = Plausible(LoadValue()); }
    // The loaded value brought into the value's valid range (the identity unless overridden).
    virtual T Plausible(T loaded) const { return loaded; }

    T defaultValue{};
    Delegate<T> listener;

protected:
    T _value{};
};

}  // namespace furrow
