#pragma once
// Base of every poolable component. Get is called on the template, which keys its pool; the
// instance handed out goes back to that pool when its object is deactivated, or (with
// disableOnParentDisable) when a parent is.
#include <functional>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace furrow {

class Transform;

class PooledMonobehaviour : public Component {
public:
    // Editor values.
    int initialPoolSize = 1;  // a new pool's size, and the size of every refill
    bool OneTimeUse = false;  // the pool clean-up removes this template's pool
    bool disableOnParentDisable = true;

    // Set by the pool on every instance it makes; calling it returns the instance.
    std::function<void()> OnDestroyEvent;

    int InitialPoolSize() const { return initialPoolSize; }
    bool DisableOnParentDisable() const { return disableOnParentDisable; }
    void SetDisableOnParentDisable(bool value) { disableOnParentDisable = value; }

    // An instance from this template's pool, activated if asked; none if it is not a T.
    template <class T>
    T* Get(bool enable = true) {
        return dynamic_cast<T*>(TakeInstance(enable));
    }
    // Activated, then put under parent keeping its local values; resetTransform zeroes its
    // local position and rotation.
    template <class T>
    T* Get(Transform* parent, bool resetTransform = false) {
        return dynamic_cast<T*>(TakeInstance(parent, resetTransform));
    }
    template <class T>
    T* Get(Transform* parent, const Vector3& relativePosition, const Quaternion& relativeRotation,
           bool enable = true) {
        return dynamic_cast<T*>(TakeInstance(parent, relativePosition, relativeRotation, enable));
    }

    // Called once on every instance right after its pool creates it.
    virtual void ObjectInitiated() {}
    virtual void PreLoad();
    virtual void PreLoad(int Count);

    // The disable hook: returns the instance when its own flag ends up off.
    void OnDisable() override;

private:
    friend class Pool;
    // In its pool's queue: returned and not taken out again since.
    bool waitingInPool_ = false;

    PooledMonobehaviour* TakeInstance(bool enable);
    PooledMonobehaviour* TakeInstance(Transform* parent, bool resetTransform);
    PooledMonobehaviour* TakeInstance(Transform* parent, const Vector3& position,
                                      const Quaternion& rotation, bool enable);
};

}  // namespace furrow
