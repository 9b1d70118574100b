/*
 * Turns movement requests into transform offsets, rigid body velocities or navigation agent
 * destinations. The transform and rigid body overloads that take a destination clamp the offset to
 * it and pass it to the plain overloads, and rigid body velocities all go through SlopeStep. The
 * three agent overloads share SteerAgent, whose memory of the last request is one per Mover, not
 * one per agent. The two that steer the body themselves turn off the agent's own updates first and
 * hand it the position last.
 */
#include "game/vehicle/Mover.h"

#include <cmath>
#include <limits>

#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace furrow::Tamarind::Movement {

namespace {
const Vector3 kUp(0.0f, 1.0f, 0.0f);
constexpr float kSlopeDegrees = 3.0f;

// Lengths of 0.00001 or less count as no direction, so nothing is divided by a length near zero.
Vector3 UnitOrZero(const Vector3& v) {
    const float m = Magnitude(v);
    return m > 1e-5f ? v / m : Vector3(0.0f);
}
}  // namespace

// The motion is added as it is, with no frame time applied, so the caller passes the distance for
// this one step.
void Mover::Move(Transform* movingBody, const Vector3& motion) {
    if (movingBody) movingBody->SetPosition(movingBody->Position() + motion);
}

void Mover::Move(Rigidbody* rigidbody, const Vector3& velocity) {
    if (!rigidbody) return;
    rigidbody->SetVelocity(SlopeStep(Vector3(velocity.x, rigidbody->Velocity().y, velocity.z)));
}

namespace {
// From the origin to (3, 0, 4) the distance is 5: a limit of 1 gives (0.6, 0, 0.8), a limit of 10
// the whole offset, and -1 gives (-0.6, 0, -0.8). A zero offset skips the normalising, as it has
// no direction.
Vector3 ClampedOffset(const Vector3& from, const Vector3& destination, float maxDistanceDelta) {
    Vector3 d = destination - from;
    if (d != Vector3(0.0f) && (maxDistanceDelta < 0.0f || Magnitude(d) > maxDistanceDelta))
        d = Normalized(d) * maxDistanceDelta;
    return d;
}
}  // namespace

void Mover::Move(Transform* movingBody, const Vector3& destination, float maxDistanceDelta) {
    if (!movingBody) return;
    Move(movingBody, ClampedOffset(movingBody->Position(), destination, maxDistanceDelta));
}

// The clamped offset serves as a velocity here, so maxDistanceDelta is a top speed: with a limit
// of 4 the body goes at 4 units per second from 10 away, and at 2 from 2 away. Height counts in
// the clamping, although the velocity's y is then replaced.
void Mover::Move(Rigidbody* rigidbody, const Vector3& destination, float maxDistanceDelta) {
    if (!rigidbody) return;
    Move(rigidbody, ClampedOffset(rigidbody->Position(), destination, maxDistanceDelta));
}

void Mover::Move(NavMeshAgent* agent, const Vector3& destination) {
    if (!agent) return;
    // The overloads that move the body themselves leave both switches off, so they are turned on
    // again here.
    if (!agent->updatePosition || !agent->updateRotation) {
        agent->updatePosition = true;
        agent->updateRotation = true;
    }
    SteerAgent(agent, destination);
}

void Mover::SteerAgent(NavMeshAgent* agent, const Vector3& destination) {
    const double now = Time::GameTimeAsDouble();
    const bool walking = agent->HasPath() || agent->PathPending();
    // The limit is a squared distance, so a shift of up to 0.01 units is the same destination. It
    // is measured from the last one requested, so a slow drift adds up until it triggers a
    // request.
    const bool changed = requestedAt_ < 0.0 || SqrMagnitude(requested_ - destination) > 1e-4f;
    if (!changed && (walking || now - requestedAt_ < 0.5)) return;
    requested_ = destination;
    requestedAt_ = now;
    agent->SetDestination(destination);
}

Vector3 Mover::NextPathDirection(NavMeshAgent* agent) {
    return UnitOrZero(agent->SteeringTarget() - agent->NextPosition());
}

void Mover::Move(NavMeshAgent* agent, const Vector3& destination, float maxDistanceDelta,
                 float maxAngleData) {
    if (!agent) return;
    // With its own updates off, the agent does not move or turn the transform that is moved below.
    agent->updatePosition = false;
    agent->updateRotation = false;
    SteerAgent(agent, destination);
    const Vector3 dir = NextPathDirection(agent);
    Transform* t = agent->transform();
    Move(t, dir * maxDistanceDelta);
    RotateTo(t, dir, maxAngleData);
    // NextPathDirection measures from the agent's NextPosition, so without this the next step
    // would steer from an outdated place.
    agent->SetNextPosition(t->Position());
}

void Mover::Move(NavMeshAgent* agent, Rigidbody* rigidbody, const Vector3& destination,
                 float maxDistanceDelta, float maxAngleData) {
    if (!agent || !rigidbody) return;
    agent->updatePosition = false;
    agent->updateRotation = false;
    SteerAgent(agent, destination);
    // x and z of the three-dimensional unit vector, not renormalised: a path point up or down
    // a slope gives a little less speed on the ground.
    const Vector3 dir = NextPathDirection(agent);
    const Vector3 flat(dir.x, 0.0f, dir.z);
    Move(rigidbody, flat * maxDistanceDelta);
    RotateTo(rigidbody, flat, maxAngleData);
    // This reads the agent's transform, so the rigid body has to be the one that moves the same
    // object.
    agent->SetNextPosition(agent->transform()->Position());
}

void Mover::RotateTo(Transform* rotatingBody, const Vector3& direction, float maxAngleDelta) {
    if (!rotatingBody) return;
    // The last argument allows no change of length, so the forward axis only turns. A result too
    // short to look along leaves the rotation as it is.
    const Vector3 forward = RotateTowards(rotatingBody->Forward(), direction, maxAngleDelta, 0.0f);
    if (SqrMagnitude(forward) > 1e-10f) rotatingBody->SetRotation(LookRotation(forward, kUp));
}

void Mover::RotateTo(Rigidbody* rigidbody, const Vector3& direction, float maxAngleDelta) {
    // Looking along nothing has no rotation: the body keeps its facing.
    if (!rigidbody || SqrMagnitude(direction) < 1e-10f) return;
    rigidbody->SetRotation(
        RotateTowards(rigidbody->Rotation(), LookRotation(direction, kUp), maxAngleDelta));
}

bool Mover::IsGrounded() const {
    const Vector3 p = transform()->Position();
    // The ray starts 0.3 above the pivot and ends 0.1 beyond the reference distance: with the feet
    // 1 unit below, it is 1.4 long and ends 1.1 below the pivot. Without a reference point it ends
    // 0.1 below.
    const float reach = groundReferencePoint ? Distance(p, groundReferencePoint->Position()) : 0.0f;
    return Physics::Raycast(p + kUp * 0.3f, -kUp, reach + 0.4f, groundLayer);
}

bool Mover::HasRaeched(const Vector3& currentPos, const Vector3& des, float stoppingDst) const {
    return Distance(currentPos, des) <= stoppingDst;
}

bool Mover::HasRaeched(const Vector3& des, float stoppingDst) const {
    return HasRaeched(transform()->Position(), des, stoppingDst);
}

// Redirects a velocity along the ground and keeps its length, so a slope does not slow the body.
// On a 45 degree rise, (3, 0, 0) projects to (1.5, 1.5, 0) and is stretched back to length 3,
// about (2.12, 2.12, 0). Off the ground the motion passes through unchanged.
Vector3 Mover::SlopeStep(const Vector3& motion) {
    RaycastHit hit;
    if (!IsGrounded() ||
        !Physics::Raycast(transform()->Position() + kUp * 0.5f, -kUp, 100.0f, hit, groundLayer)) {
        IsOnSlope = false;
        return motion;
    }
    const Vector3 n = hit.normal;
    // The angle only sets the flag: the projection below also runs on gentler tilts.
    IsOnSlope = SqrMagnitude(n) >= 1e-15f && Angle(kUp, n) > kSlopeDegrees;
    Vector3 projected = motion;
    if (SqrMagnitude(n) >= std::numeric_limits<float>::min()) projected = ProjectOnPlane(motion, n);
    return UnitOrZero(projected) * Magnitude(motion);
}

}  // namespace furrow::Tamarind::Movement
