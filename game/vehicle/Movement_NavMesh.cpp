/*
 * Leaves travel to a NavMeshAgent and keeps the rigid body from adding horizontal motion of its
 * own. Speed changes pass through the base class and then to the agent. SetDestination switches
 * both the agent and the CanMove flag, and each physics step rolls the tires found in Awake
 * according to that flag.
 */
#include "game/vehicle/Movement_NavMesh.h"

#include "engine/math/Random.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/vehicle/TireManager.h"

namespace furrow {

NavMeshAgent* Movement_NavMesh::GetNavMeshAgent() {
    // Fetched on first use, because SetLinearSpeed or SetDestination may run before Start. The
    // warp happens only on that first fetch; IsMoving and Direction read the cached field and
    // report no motion until then.
    if (!_navMeshAgent) {
        _navMeshAgent = GetComponent<NavMeshAgent>();
        if (NavMeshAgent* agent = _navMeshAgent.Get())
            agent->Warp(transform()->Position() + Vector3(0.0f, 0.2f, 0.0f));
    }
    return _navMeshAgent.Get();
}

void Movement_NavMesh::SetLinearSpeed(float value) {
    // The base call must come first, since UpdateAgentSpeed reads the stored linearSpeed.
    // SpeedChanged listeners therefore run before the agent has the new speed.
    Movement::SetLinearSpeed(value);
    UpdateAgentSpeed();
}

void Movement_NavMesh::UpdateAgentSpeed() {
    NavMeshAgent* agent = GetNavMeshAgent();
    if (!agent) return;
    agent->speed = linearSpeed * speedMultiplier;
    // Squaring the speed makes the run-up about half a unit at any speed: at 4, an acceleration of
    // 16 reaches full speed in 0.25 seconds. A later change of speedMultiplier reaches the agent
    // only when this method runs again.
    agent->acceleration = agent->speed * agent->speed;
}

void Movement_NavMesh::SetDestination(const Vector3& destination) {
    NavMeshAgent* agent = GetNavMeshAgent();
    if (!agent) return;
    if (SqrMagnitude(destination - agent->Destination()) > 0.25f) {
        SetCanMove(true);
        agent->SetEnabled(true);
        agent->SetDestination(destination);
    } else {
        SetCanMove(false);
        agent->SetEnabled(false);
    }
}

bool Movement_NavMesh::IsMoving() const {
    NavMeshAgent* agent = _navMeshAgent.Get();
    return CanMove() && agent && agent->Enabled() &&
           !VecEquals(transform()->Position(), agent->Destination());
}

Vector3 Movement_NavMesh::Direction() const {
    NavMeshAgent* agent = _navMeshAgent.Get();
    if (!agent) return Vector3(0.0f);
    return Normalized(agent->Destination() - transform()->Position());
}

void Movement_NavMesh::MoveToPosition(const Vector3& position) {
    if (NavMeshAgent* agent = GetNavMeshAgent()) agent->Warp(position);
}

void Movement_NavMesh::HandleTires(float ratio) {
    // Forward serves as both the facing and the travel direction, so the wheels roll straight
    // ahead.
    const Vector3 forward = transform()->Forward();
    const Vector3 up = transform()->Up();
    for (const Ref<TireManager>& tire : tireManagers)
        if (TireManager* t = tire.Get()) t->Roll(ratio, forward, forward, up);
}

void Movement_NavMesh::Awake() {
    Movement::Awake();
    tireManagers.clear();
    for (TireManager* tire : gameObject()->GetComponentsInChildren<TireManager>())
        tireManagers.emplace_back(tire);
}

void Movement_NavMesh::Start() {
    if (NavMeshAgent* agent = GetNavMeshAgent()) {
        agent->angularSpeed = angularSpeed;
        agent->avoidancePriority =
            Random::RangeInclusive(avoidancePriorityRange.min, avoidancePriorityRange.max);
    }
    // Needed even if SetLinearSpeed was never called, so that a speed preset in the field reaches
    // the agent.
    UpdateAgentSpeed();
}

void Movement_NavMesh::FixedUpdate() {
    if (Rigidbody* body = MyRigidbody()) {
        // The vertical part is kept so that falling is not cancelled each step.
        body->SetVelocity(Vector3(0.0f, body->Velocity().y, 0.0f));
        body->SetAngularVelocity(Vector3(0.0f));
    }
    HandleTires(CanMove() ? linearSpeed : 0.0f);
}

}  // namespace furrow
