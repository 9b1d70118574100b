/*
 * Static front for scene queries and gravity that forwards to the current PhysicsSystem. Without a
 * system, queries find nothing, Gravity gives a default and writes are dropped. The Raycast
 * overloads end in the one that takes maxDistance before hit, and HitsTriggers turns the trigger
 * option into a plain flag. The overlap queries share the system's implementation: the NonAlloc
 * forms pass a buffer and no vector, the others a vector and no buffer.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"

namespace furrow {
namespace {
// UseGlobal reads queriesHitTriggers at the time of the call, so changing it affects later queries
// without touching their callers.
bool HitsTriggers(QueryTriggerInteraction triggers) {
    if (triggers == QueryTriggerInteraction::UseGlobal) return Physics::queriesHitTriggers;
    return triggers == QueryTriggerInteraction::Collide;
}
}  // namespace

// Looked up anew at each call, so the answer follows the body the collider belongs to now; a hit
// without a collider gives null.
Rigidbody* RaycastHit::rigidbody() const {
    return collider ? collider->AttachedRigidbody() : nullptr;
}
Transform* RaycastHit::transform() const {
    return collider ? collider->transform() : nullptr;
}

Vector3 Physics::Gravity() {
    PhysicsSystem* s = PhysicsSystem::Current();
    return s ? s->Gravity() : Vector3(0.0f, -9.81f, 0.0f);
}

void Physics::SetGravity(const Vector3& gravity) {
    if (PhysicsSystem* s = PhysicsSystem::Current()) s->SetGravity(gravity);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                      RaycastHit& hit, LayerMask mask, QueryTriggerInteraction triggers) {
    PhysicsSystem* s = PhysicsSystem::Current();
    return s && s->Raycast(origin, direction, maxDistance, hit, mask, HitsTriggers(triggers));
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance, LayerMask mask, QueryTriggerInteraction triggers) {
    return Raycast(origin, direction, maxDistance, hit, mask, triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                      LayerMask mask, QueryTriggerInteraction triggers) {
    // Just the yes or no is wanted, so the hit details go into a local that is dropped.
    RaycastHit hit;
    return Raycast(origin, direction, maxDistance, hit, mask, triggers);
}

int Physics::OverlapSphereNonAlloc(const Vector3& center, float radius, Collider** buffer,
                                   int bufferSize, LayerMask mask,
                                   QueryTriggerInteraction triggers) {
    PhysicsSystem* s = PhysicsSystem::Current();
    // A missing buffer or a size of 0 or less ends here with 0, before the system writes to
    // buffer.
    if (!s || !buffer || bufferSize <= 0) return 0;
    return s->OverlapSphere(center, radius, buffer, bufferSize, nullptr, mask,
                            HitsTriggers(triggers));
}

int Physics::OverlapCapsuleNonAlloc(const Vector3& point0, const Vector3& point1, float radius,
                                    Collider** buffer, int bufferSize, LayerMask mask,
                                    QueryTriggerInteraction triggers) {
    PhysicsSystem* s = PhysicsSystem::Current();
    if (!s || !buffer || bufferSize <= 0) return 0;
    return s->OverlapCapsule(point0, point1, radius, buffer, bufferSize, nullptr, mask,
                             HitsTriggers(triggers));
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, LayerMask mask,
                                              QueryTriggerInteraction triggers) {
    std::vector<Collider*> out;
    // With the vector given, the system fills it and ignores buffer and size, so the result is not
    // cut short.
    if (PhysicsSystem* s = PhysicsSystem::Current())
        s->OverlapSphere(center, radius, nullptr, 0, &out, mask, HitsTriggers(triggers));
    return out;
}

std::vector<Collider*> Physics::OverlapCapsule(const Vector3& point0, const Vector3& point1,
                                               float radius, LayerMask mask,
                                               QueryTriggerInteraction triggers) {
    std::vector<Collider*> out;
    if (PhysicsSystem* s = PhysicsSystem::Current())
        s->OverlapCapsule(point0, point1, radius, nullptr, 0, &out, mask, HitsTriggers(triggers));
    return out;
}

void Physics::SyncTransforms() {
    if (PhysicsSystem* s = PhysicsSystem::Current()) s->SyncTransforms();
}

}  // namespace furrow
