#pragma once
// Where the n-th carried item sits on its holder.
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Delegate.h"

namespace furrow::Tamarind::Stacking {

struct StackPlace {
    Vector3 position{0.0f};
    Quaternion rotation = QuatIdentity();
    Vector3 scale{1.0f};
};

class StackLayout : public Component {
public:
    // Raised by whoever changes the layout, so that stacks re-place their items.
    Delegate<> UpdateEvent;

    virtual StackPlace IndexToWorldPosition(int cellIndex) const = 0;
};

}  // namespace furrow::Tamarind::Stacking
