#pragma once
// A pooled, animated hand that points at a UI control. It sits at the middle of its parent.
#include "game/core/PooledMonobehaviour.h"

namespace furrow {

class Transform;

class HandTutorial : public PooledMonobehaviour {
public:
    // An activated instance from the template's pool, under parent; none without a template.
    static HandTutorial* Create(HandTutorial* prefab, Transform* parent);
    void SetParent(Transform* parent);

private:
    void Centre();
};

}  // namespace furrow
