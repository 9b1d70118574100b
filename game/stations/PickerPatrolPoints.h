#pragma once
// The points picker workers wander between while no farm has produce for them (one per scene).
#include <vector>

#include "engine/scene/Component.h"

namespace furrow {

class Transform;

class PickerPatrolPoints : public Component {
public:
    static PickerPatrolPoints* Instance() { return instance_.Get(); }

    // Editor value: at least two.
    std::vector<Ref<Transform>> patrolPoints;

    // A random point, never `currentPoint` itself when there is another to give.
    Transform* GetPoint(Transform* currentPoint) const;

    void Awake() override;
    void OnDestroy() override;

private:
    static inline Ref<PickerPatrolPoints> instance_;
};

}  // namespace furrow
