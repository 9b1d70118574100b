/*
 * Lets code reach a registered game value through its class name alone, without holding a pointer.
 * OnAwake stores the registry's object of the exact class T in a static reference, one for each T,
 * and the static calls forward to it; made before that, they throw.
 */
#pragma once
// A game value reachable statically through its concrete type (LevelNumber::Value()).
#include <stdexcept>
#include <typeindex>

#include "game/core/GameResource.h"

namespace furrow {

// The registry's resource whose exact class is `type`, or none (defined with the registry).
GameResource<>* FindResourceByType(std::type_index type);

template <class T, class V>
class SimpleGameResource : public GameResource<V> {
public:
    static V Value() { return Object().value(); }
    static void SetValue(V v) { Object().set_value(v); }
    template <class O, class M>
    static void Register(O* target, M method) {
        Object().RegisterListener(target, method);
    }
    template <class O, class M>
    static void UnRegister(O* target, M method) {
        Object().UnRegisterListener(target, method);
    }
    static void Register(DelegateKey key, std::function<void(V)> action) {
        Object().RegisterListener(key, std::move(action));
    }
    static void UnRegister(DelegateKey key) { Object().UnRegisterListener(key); }
    static bool HasResourceObject() { return static_cast<bool>(ResourceObject); }

    // The reference is set before the base OnAwake runs, so static calls made from there already
    // find the object.
    void OnAwake() override {
        ResourceObject.Reset(dynamic_cast<T*>(FindResourceByType(typeid(T))));
        GameResource<V>::OnAwake();
    }

protected:
    static inline Ref<T> ResourceObject;

private:
    // Callers that may run without the resource ask HasResourceObject first, as AffordableGlow
    // does before it falls back to level 1.
    static T& Object() {
        T* object = ResourceObject.Get();
        if (!object) throw std::logic_error("no registered resource of this type");
        return *object;
    }
};

}  // namespace furrow
