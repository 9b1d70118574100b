#pragma once
// A toolbox of movement steps for characters: move a transform or a rigid body by a motion or
// toward a destination, walk a navigation agent (letting it drive itself, or driving the body
// along its path), turn at a capped rate, test arrival, and keep a rigid body's velocity along
// sloped ground. The picker workers move with it.
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/LayerMask.h"

namespace furrow {
class NavMeshAgent;
class Rigidbody;
class Transform;
}  // namespace furrow

namespace furrow::Tamarind::Movement {

class Mover : public Component {
public:
    // Editor values.
    Ref<Transform> groundReferencePoint;  // at the character's feet
    LayerMask groundLayer;

    // Whether the last slope step found ground tilted by more than 3 degrees.
    bool IsOnSlope = false;

    virtual void Move(Transform* movingBody, const Vector3& motion);
    // The velocity's y is ignored: the body keeps its vertical velocity, then the slope step.
    virtual void Move(Rigidbody* rigidbody, const Vector3& velocity);
    // A negative maxDistanceDelta always moves exactly that far (backwards along the offset).
    virtual void Move(Transform* movingBody, const Vector3& destination, float maxDistanceDelta);
    virtual void Move(Rigidbody* rigidbody, const Vector3& destination, float maxDistanceDelta);
    // The agent drives itself there.
    virtual void Move(NavMeshAgent* agent, const Vector3& destination);
    // The agent plans; its transform is moved by maxDistanceDelta toward the next path point.
    virtual void Move(NavMeshAgent* agent, const Vector3& destination, float maxDistanceDelta,
                      float maxAngleData);
    // The agent plans; the rigid body gets the velocity toward the next path point.
    virtual void Move(NavMeshAgent* agent, Rigidbody* rigidbody, const Vector3& destination,
                      float maxDistanceDelta, float maxAngleData);
    // maxAngleDelta in radians: the forward axis turns toward direction.
    virtual void RotateTo(Transform* rotatingBody, const Vector3& direction, float maxAngleDelta);
    // maxAngleDelta in degrees: the body's rotation turns toward looking along direction.
    virtual void RotateTo(Rigidbody* rigidbody, const Vector3& direction, float maxAngleDelta);

    bool IsGrounded() const;
    bool HasRaeched(const Vector3& currentPos, const Vector3& des, float stoppingDst) const;
    bool HasRaeched(const Vector3& des, float stoppingDst) const;

private:
    Vector3 SlopeStep(const Vector3& motion);
    // Gives the agent a new destination when it differs from the one asked last, and asks again
    // for the same one at most twice a second while the agent is not walking (it stopped short,
    // or was not on the mesh yet): asking every physics step would plan the path anew each time.
    void SteerAgent(NavMeshAgent* agent, const Vector3& destination);
    static Vector3 NextPathDirection(NavMeshAgent* agent);

    Vector3 requested_{0.0f};
    double requestedAt_ = -1.0;
};

}  // namespace furrow::Tamarind::Movement
