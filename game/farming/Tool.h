#pragma once
// A tool repeats a work tick while equipped: an overlap query finds plant colliders and the
// tool works each plant found. Only the manager that equips it drives it.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Delegate.h"
#include "engine/scene/LayerMask.h"
#include "engine/time/Routine.h"

namespace furrow {

class Collider;
class Plant;
class ToolManager;
class ToolTypeEnum;

class Tool : public Component {
public:
    Delegate<> Equipped;
    Delegate<> Unequipped;

    // Editor values.
    Ref<ToolTypeEnum> type;
    float interval = 0.5f;
    LayerMask plantsLayer;
    int maxToolCapacity = 16;
    float toolRadious = 1.0f;

    ToolTypeEnum* Type() const { return type.Get(); }
    ToolManager* Owner() const { return owner_.Get(); }
    bool IsWorking() const { return toolCoroutine.IsRunning(); }

    virtual void Equip(ToolManager* owner);
    virtual void Unequip();

    // One query and work step; the routine runs it every interval.
    void Work();

    void Start() override;

protected:
    void SetOwner(ToolManager* owner);
    // Writes at most `capacity` colliders into `buffer` and returns their count.
    virtual int Query(Collider** buffer, int capacity) = 0;
    virtual void WorkOn(Plant& plant) = 0;
    // Runs before each work step.
    virtual void BeforeWork() {}
    void StartWorking();

    Coroutine toolCoroutine;
    std::optional<WaitForSeconds> waitForSeconds;
    std::vector<Collider*> overlapsColliders;

private:
    Routine WorkRoutine();
    void EnsureBuffer();

    Ref<ToolManager> owner_;
    uint32_t generation_ = 0;  // counts starts and put-aways
};

}  // namespace furrow
