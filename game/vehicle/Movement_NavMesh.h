#pragma once
// Hands the motion to a navigation agent and keeps its own rigid body still; its wheels roll
// with the base speed while it may move.
#include <vector>

#include "game/vehicle/Movement.h"

namespace furrow {

class NavMeshAgent;
class TireManager;
template <class S>
class StructFields;

class Movement_NavMesh : public Movement {
public:
    struct IntRange {
        int min = 0;
        int max = 0;
        static void Describe(StructFields<IntRange>& fields);
    };

    // The agent on this object; taken on first use (or when the cached one is gone) and warped
    // to the object's position raised a little.
    NavMeshAgent* GetNavMeshAgent();

    void SetLinearSpeed(float value) override;
    // A destination more than half a unit from the agent's current one starts the mover;
    // anything nearer (the same one included) stops it.
    void SetDestination(const Vector3& destination);
    bool IsMoving() const override;
    Vector3 Direction() const override;
    void MoveToPosition(const Vector3& position) override;
    // Rolls every wheel with the given speed along the object's forward (so they straighten).
    void HandleTires(float ratio);

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

    IntRange avoidancePriorityRange;
    const std::vector<Ref<TireManager>>& TireManagers() const { return tireManagers; }

private:
    void UpdateAgentSpeed();

    Ref<NavMeshAgent> _navMeshAgent;
    std::vector<Ref<TireManager>> tireManagers;
};

}  // namespace furrow
