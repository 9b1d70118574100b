#pragma once
// The simulation behind the physics components: one world for everything loaded, gravity
// (0, -9.81, 0) by default. Each physics step of the frame loop (after the FixedUpdate steps):
// transforms moved by code are pushed into the simulation, the world advances by exactly the
// fixed step, dynamic bodies write their poses back to their transforms, and the trigger
// pairs of this step are compared with the previous step's and dispatched.
//
// One per engine. Create it with Install (or construct it and add it to the engine yourself);
// it takes in the physics components already live at that moment. Destroying it first is
// allowed: the components then stand outside any simulation.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/LayerMask.h"
#include "engine/time/Engine.h"

namespace furrow {

class Collider;
class ConfigurableJoint;
class Rigidbody;
struct RaycastHit;
enum class ForceMode;

class PhysicsSystem final : public FrameSystem {
public:
    PhysicsSystem();
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    // The live system, or none.
    static PhysicsSystem* Current();
    // Creates the system and adds it to the engine's frame loop; the caller keeps it alive.
    static std::unique_ptr<PhysicsSystem> Install(Engine& engine);

    void PhysicsStep(float step) override;

    Vector3 Gravity() const;
    void SetGravity(const Vector3& gravity);
    void SyncTransforms();

    // Diagnostics: colliders taking part, and the number of allocations the physics library
    // has made in this process (queries are meant to add none in steady state).
    int ColliderCount() const;
    static uint64_t NativeAllocationCount();

    // Room for this many more bodies and colliders than are switched on, for pooled objects
    // made with the level and switched on in play: their first enable then takes a record
    // made now instead of one from the heap.
    void ReserveRecords(int bodies, int colliders);

private:
    friend class Collider;
    friend class Rigidbody;
    friend class ConfigurableJoint;
    friend class Physics;
    struct Impl;

    void AddCollider(Collider* collider);
    // notify: the other sides hear the Exit now (not from a destructor: nothing may see a
    // half-destroyed collider).
    void RemoveCollider(Collider* collider, bool notify = true);
    void ColliderChanged(Collider* collider);

    void AddBody(Rigidbody* body);
    void RemoveBody(Rigidbody* body);
    void BodySettingsChanged(Rigidbody* body);
    Vector3 BodyVelocity(const Rigidbody* body, bool angular) const;
    void SetBodyVelocity(Rigidbody* body, const Vector3& velocity, bool angular);
    void AddBodyForce(Rigidbody* body, const Vector3& force, ForceMode mode);
    void BodyPose(const Rigidbody* body, Vector3& position, Quaternion& rotation) const;
    void SetBodyPose(Rigidbody* body, const Vector3& position, const Quaternion& rotation,
                     bool travel);
    Vector3 BodyCenterOfMass(const Rigidbody* body) const;
    void SetBodySleeping(Rigidbody* body, bool sleeping);
    bool BodySleeping(const Rigidbody* body) const;

    void AddJoint(ConfigurableJoint* joint);
    void RemoveJoint(ConfigurableJoint* joint);
    void JointChanged(ConfigurableJoint* joint, bool rebuild);
    bool JointActive(const ConfigurableJoint* joint) const;

    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                 RaycastHit& hit, LayerMask mask, bool hitTriggers);
    // Writes up to size results to buffer, or all of them to *all when given.
    int OverlapSphere(const Vector3& center, float radius, Collider** buffer, int size,
                      std::vector<Collider*>* all, LayerMask mask, bool hitTriggers);
    int OverlapCapsule(const Vector3& p0, const Vector3& p1, float radius, Collider** buffer,
                       int size, std::vector<Collider*>* all, LayerMask mask, bool hitTriggers);

    std::unique_ptr<Impl> impl_;
};

}  // namespace furrow
