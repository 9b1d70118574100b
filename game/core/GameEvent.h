#pragma once
// Game events: data assets components raise and listen to. `GameEvent<>` carries no argument,
// `GameEvent<T>` one. A run-once event raises once until it is cleared.
#include <typeindex>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/scene/Delegate.h"

namespace furrow {

class GameEventBase : public Asset {
public:
    virtual int GetInitOrder() const { return InitOrder; }
    virtual bool hasListener() const = 0;
    virtual void Clear() { isActive = false; }
    virtual void OnAwake() {}
    void ResetActivation() { isActive = false; }
    bool IsActiveEvent() const { return isActive; }

    int InitOrder = 0;
    bool isActive = false;

protected:
    virtual bool runOnce() const = 0;
    // Reading it marks the event as raised.
    bool CanRaise() {
        if (runOnce() && isActive) return false;
        isActive = true;
        return true;
    }
};

template <class... T>
class GameEvent : public GameEventBase {
public:
    virtual void Raise(T... obj) {
        if (CanRaise() && listener.HasListeners()) listener.Invoke(obj...);
    }
    template <class O, class M>
    void RegisterListener(O* target, M method) {
        listener.Add(target, method);
    }
    template <class O, class M>
    void UnRegisterListener(O* target, M method) {
        listener.Remove(target, method);
    }
    void RegisterListener(DelegateKey key, std::function<void(T...)> action) { listener.Add(key, std::move(action)); }
    void UnRegisterListener(DelegateKey key) { listener.Remove(key); }
    bool hasListener() const override { return listener.HasListeners(); }
    void Clear() override {
        GameEventBase::Clear();
        listener.Clear();
    }

    Delegate<T...> listener;
};

// The events registry's event whose exact class is `type`, or none (defined with the registry).
GameEventBase* FindGameEventByType(std::type_index type);

// An event reachable statically through its concrete type.
template <class T>
class SimpleGameEvent : public GameEvent<> {
public:
    static void Invoke() {
        if (T* e = EventObject.Get()) e->Raise();
    }
    template <class O, class M>
    static void Register(O* target, M method) {
        Object().RegisterListener(target, method);
    }
    template <class O, class M>
    static void UnRegister(O* target, M method) {
        Object().UnRegisterListener(target, method);
    }
    static void Register(DelegateKey key, std::function<void()> action) { Object().RegisterListener(key, std::move(action)); }
    static void UnRegister(DelegateKey key) { Object().UnRegisterListener(key); }
    static bool IsActive() { return Object().isActive; }

    void OnAwake() override { EventObject.Reset(dynamic_cast<T*>(FindGameEventByType(typeid(T)))); }

protected:
    static inline Ref<T> EventObject;

private:
    static T& Object() {
        T* e = EventObject.Get();
        if (!e) throw std::logic_error("no registered event of this type");
        return *e;
    }
};

// Raised when the player taps the start panel.
class GameStartEvent : public SimpleGameEvent<GameStartEvent> {
protected:
    bool runOnce() const override { return true; }
};

}  // namespace furrow
