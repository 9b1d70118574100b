#pragma once
// An object that walks the navigation mesh as a member of the crowd. While active and enabled
// it is in the crowd, placed on the mesh point nearest its object; disabled (or under an
// inactive object) it leaves the crowd, stops and drops its path, keeping its destination for
// reading. Arrival is exact: on reaching its destination (within stoppingDistance, or a few
// centimetres) it is put on the destination itself, and stays there until given somewhere to
// go. An agent that stops short (the destination cannot be reached) stops dead.
#include <cstdint>

#include "engine/math/Math.h"
#include "engine/navigation/NavCrowd.h"
#include "engine/scene/Component.h"

namespace furrow {

class NavigationSystem;

class NavMeshAgent : public Component {
public:
    float speed = 3.5f;
    float acceleration = 8.0f;
    float angularSpeed = 120.0f;  // degrees per second, for turning the object
    // 0..99, lower is more important: a more important agent keeps its line, a less important
    // one gives way.
    int avoidancePriority = 50;
    float radius = 0.5f;
    float height = 2.0f;
    float stoppingDistance = 0.0f;
    // When true the crowd moves the object and turns it toward its motion; when false the
    // agent still plans and steers, and the caller moves the object and writes nextPosition.
    bool updatePosition = true;
    bool updateRotation = true;

    // The destination projected onto the mesh, which is where the agent stops. False when the
    // agent is not in the crowd (it only records the point) or no mesh point lies near p (the
    // agent stops; the point is recorded as given).
    bool SetDestination(const Vector3& p);
    // The last destination set; before any, the agent's position when it was placed (its
    // object's position while it has never been).
    Vector3 Destination() const;
    // Teleports to the mesh point nearest p and drops the path; false when there is none.
    bool Warp(const Vector3& p);
    void ResetPath();

    bool IsStopped() const { return stopped_; }
    // Stopping keeps the path; resuming follows it again.
    void SetStopped(bool stopped);

    // The simulated position (the object's own position while it is off the crowd).
    Vector3 NextPosition() const;
    // Moves the simulated position along the surface toward p.
    void SetNextPosition(const Vector3& p);
    Vector3 SteeringTarget() const;
    Vector3 Velocity() const;
    bool PathPending() const;
    bool HasPath() const;
    // Along the path when one is known, else the straight distance to the destination.
    float RemainingDistance() const;
    bool IsOnNavMesh() const { return crowdIndex_ >= 0; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationSystem;

    NavCrowd::AgentParams Params() const;
    void TryJoin(const Vector3& from);
    void Leave();
    // Projects the requested destination again and asks the crowd for a path to it.
    bool Request();
    // No move any more: the agent stays where it is.
    void Halt();
    void Relocate(const Vector3& p);
    void BeforeStep();
    void AfterStep(float dt);
    // newCrowd: the agent's place in the crowd is gone.
    void MeshChanged(bool newCrowd);
    void WriteTransform(const Vector3& velocity, float dt);

    NavigationSystem* system_ = nullptr;
    int crowdIndex_ = -1;
    NavCrowd::AgentParams sent_;
    Vector3 position_{0.0f};     // simulated position while in the crowd
    Vector3 destination_{0.0f};  // projected
    Vector3 requested_{0.0f};    // as given, projected again after a bake
    bool destinationSet_ = false;
    bool placed_ = false;
    bool moving_ = false;  // following a move request (stopped or not)
    bool stopped_ = false;
    bool wrote_ = false;
    uint64_t writtenVersion_ = 0;
    bool warnedFull_ = false;
};

}  // namespace furrow
