#pragma once
// Scene queries against the colliders taking part in physics (enabled colliders of active
// objects). Every query first brings in transforms moved by code since the last step, so it
// sees the placements as they are now. An empty layer mask finds nothing.
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/LayerMask.h"

namespace furrow {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;

    Rigidbody* rigidbody() const;
    Transform* transform() const;
};

// Whether a query reports trigger colliders.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

class Physics {
public:
    // The global answer for QueryTriggerInteraction::UseGlobal.
    static inline bool queriesHitTriggers = true;
    // Rays longer than this are cut to it.
    static constexpr float kMaxRayDistance = 1.0e5f;

    static Vector3 Gravity();
    static void SetGravity(const Vector3& gravity);

    // The first collider along the ray within maxDistance. A ray starting inside a collider
    // does not hit that collider.
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                        RaycastHit& hit, LayerMask mask = LayerMask::Everything(),
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity, LayerMask mask = LayerMask::Everything(),
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction,
                        float maxDistance = kInfinity, LayerMask mask = LayerMask::Everything(),
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Colliders touching the volume, each once, in creation order: the first n ≤ bufferSize
    // are written to buffer[0..n-1] and n is returned; later entries are left alone. These
    // allocate nothing once their internal scratch has grown to the largest result.
    static int OverlapSphereNonAlloc(
        const Vector3& center, float radius, Collider** buffer, int bufferSize,
        LayerMask mask = LayerMask::Everything(),
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The capsule around the segment point0-point1.
    static int OverlapCapsuleNonAlloc(
        const Vector3& point0, const Vector3& point1, float radius, Collider** buffer,
        int bufferSize, LayerMask mask = LayerMask::Everything(),
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<Collider*> OverlapSphere(
        const Vector3& center, float radius, LayerMask mask = LayerMask::Everything(),
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<Collider*> OverlapCapsule(
        const Vector3& point0, const Vector3& point1, float radius,
        LayerMask mask = LayerMask::Everything(),
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Brings transforms moved by code into the simulation now (steps and queries do it anyway).
    static void SyncTransforms();
};

}  // namespace furrow
