#pragma once
// Collects the target farm's produce: small searches around up to four of its worker points
// (in random order), then one search across the whole farm, driving to each pickup found (the
// worker's collector takes it), until the farm is bare, a whole-farm search finds nothing, or
// the worker is full.
#include <vector>

#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/scene/LayerMask.h"
#include "game/produce/Pickup.h"
#include "game/stations/WorkerPickerState.h"

namespace furrow {

class Transform;

class WorkerPickerState_Pick : public WorkerPickerState {
public:
    // Editor values.
    float searchRadiousOffset = 1.0f;
    LayerMask resourceLayer;

    bool FindTheColliders(const Vector3& center, float radius);
    void OnResourcePicked(Pickup* pickup);
    void PickResources();

    int CurrentPointElement() const { return currentPointElement; }
    const std::vector<Ref<Transform>>& Points() const { return points; }
    bool HasPartialSearchDone() const { return hasPartialSearchDone; }
    bool HasBigSearchDone() const { return hasBigSearchDone; }
    bool NoPickupLeft() const { return noPickupLeft; }
    size_t PickupsInSight() const { return pickUps.size(); }

    void OnDisable() override;

protected:
    void OnInit() override;
    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override;

private:
    void ForgetPickups();

    bool hasPartialSearchDone = false;
    bool hasBigSearchDone = false;
    bool hasTarget = false;
    bool noPickupLeft = false;
    std::vector<Collider*> colliders;  // the last query's, for the length of the query only
    std::vector<Ref<Pickup>> pickUps;
    int currentPointElement = 0;
    std::vector<Ref<Transform>> points;
    Vector3 center{0.0f};
    float radious = 0.0f;
};

}  // namespace furrow
