/*
 * Runs the picking as a chain of small steps, one per OnUpdate, led by flags: hasTarget means
 * there are pickups to drive to, hasPartialSearchDone switches from the small circles to the whole
 * farm, and noPickupLeft ends the stay. FindTheColliders fills pickUps, PickResources steers to
 * its first entry, and OnResourcePicked takes an entry out once it is collected. A list entry and
 * its event subscription belong together, so OnExit and OnDisable both go through ForgetPickups.
 */
#include "game/stations/WorkerPickerState_Pick.h"

#include <algorithm>

#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/EnumerableExtension.h"
#include "game/farming/Farm.h"
#include "game/farming/FarmDataContainer.h"
#include "game/produce/Inventory.h"
#include "game/stations/WorkerPickerState_Idle.h"
#include "game/stations/WorkerPickerState_SellResources.h"
#include "game/stations/Worker_Picker.h"

namespace furrow {

namespace {
// Worker points searched with small circles before the whole farm is.
constexpr int kLastPartialPoint = 3;
// Size of the array handed to the overlap query; what doesn't fit has to wait for a later search.
constexpr int kQueryCapacity = 64;
}  // namespace

void WorkerPickerState_Pick::OnInit() {
    pickUps.clear();
    colliders.assign(kQueryCapacity, nullptr);
}

void WorkerPickerState_Pick::OnEnter() {
    currentPointElement = 0;
    points.clear();
    const Worker_Picker* w = worker.Get();
    const Farm* farm = w ? w->TargetFarm.Get() : nullptr;
    if (farm && farm->data) {
        // A copy is shuffled, so the order in the farm's data stays as it is.
        points.assign(farm->data->workerPoint.begin(), farm->data->workerPoint.end());
        EnumerableExtension::ShuffleInPlace(points);
    }
    hasTarget = false;
    noPickupLeft = false;
    hasPartialSearchDone = false;
}

void WorkerPickerState_Pick::OnExit() {
    if (Worker_Picker* w = worker.Get()) {
        w->CanMove = false;
        // Idle chooses the next farm afresh.
        w->TargetFarm.Reset();
    }
    points.clear();
    // What it had in sight lies on the farm it leaves: it must not drive back for it from the
    // next farm it works.
    ForgetPickups();
}

void WorkerPickerState_Pick::OnDisable() {
    ForgetPickups();
}

// Unsubscribes before clearing: once the list is empty, nothing here knows which pickups still
// call this state.
void WorkerPickerState_Pick::ForgetPickups() {
    for (const Ref<Pickup>& p : pickUps)
        if (Pickup* pickup = p.Get())
            pickup->PickUpEvent.Remove(this, &WorkerPickerState_Pick::OnResourcePicked);
    pickUps.clear();
}

bool WorkerPickerState_Pick::FindTheColliders(const Vector3& c, float radius) {
    center = c;
    radious = radius;
    // Callable before OnInit, so it makes sure the query has room to write.
    if (colliders.size() < static_cast<size_t>(kQueryCapacity)) colliders.assign(kQueryCapacity, nullptr);
    const int found = Physics::OverlapSphereNonAlloc(c, radius, colliders.data(),
                                                     kQueryCapacity, resourceLayer);
    for (int i = 0; i < found; ++i) {
        Rigidbody* body = colliders[static_cast<size_t>(i)]->AttachedRigidbody();
        Pickup* pickup = body ? body->gameObject()->GetComponent<Pickup>() : nullptr;
        if (!pickup) continue;
        // A pickup with several colliders, or one seen by an earlier search, must be listed and
        // subscribed only once.
        const bool known = std::any_of(pickUps.begin(), pickUps.end(),
                                       [pickup](const Ref<Pickup>& p) { return p.Get() == pickup; });
        if (known) continue;
        pickup->PickUpEvent.Add(this, &WorkerPickerState_Pick::OnResourcePicked);
        pickUps.emplace_back(pickup);
    }
    std::fill(colliders.begin(), colliders.begin() + found, nullptr);
    // Hits without a Pickup don't count as a find, but pickups already listed do.
    return found > 0 && !pickUps.empty();
}

void WorkerPickerState_Pick::OnResourcePicked(Pickup* pickup) {
    if (pickup) pickup->PickUpEvent.Remove(this, &WorkerPickerState_Pick::OnResourcePicked);
    std::erase_if(pickUps, [pickup](const Ref<Pickup>& p) { return !p || p.Get() == pickup; });
}

void WorkerPickerState_Pick::PickResources() {
    Worker_Picker* w = worker.Get();
    std::erase_if(pickUps, [](const Ref<Pickup>& p) { return !p; });
    if (!w || pickUps.empty()) return;
    // Takes the first one found, not the nearest, and reads its position again on each call, so a
    // rolling pickup is followed.
    const Vector3 p = pickUps.front()->transform()->Position();
    w->Destination = Vector3(p.x, 0.0f, p.z);
    w->CanMove = true;
    w->Speed = w->farmLinearSpeed;
}

void WorkerPickerState_Pick::OnUpdate() {
    Worker_Picker* w = worker.Get();
    if (!w) return;
    Farm* farm = w->TargetFarm.Get();
    const int count = static_cast<int>(points.size());
    // Every point is searched before the list counts as used up (the last one included).
    if (currentPointElement >= count) {
        hasPartialSearchDone = true;
        w->CanMove = false;
        if (farm && farm->AllResourceOnFarmCount > 0 && !noPickupLeft) {
            currentPointElement = 0;
            // Cleared here and not in OnEnter: the flag is read only after the partial search is
            // done, which always leads through this block first.
            hasBigSearchDone = false;
            hasTarget = false;
        }
    }
    const Tamarind::Inventory::Inventory* inventory = w->myInventory.Get();
    const bool full = inventory && inventory->ItemsCount() >= w->maxInventoryCapacity;
    // With produce on board it leaves to sell, otherwise to idle; an unset inventory never counts
    // as full.
    if (!farm || farm->AllResourceOnFarmCount <= 0 || noPickupLeft || full) {
        w->CanMove = false;
        if (w->IsInventoryEmpty()) {
            if (w->state_Idle) w->ChangeState(w->state_Idle.Get());
        } else if (w->sellResources) {
            w->ChangeState(w->sellResources.Get());
        }
        return;
    }
    if (!hasTarget) {
        if (!hasPartialSearchDone) {
            if (currentPointElement <= kLastPartialPoint && currentPointElement < count) {
                w->CanMove = false;
                const Transform* point = points[static_cast<size_t>(currentPointElement)].Get();
                // With a farm radius of 12 and the default offset of 1, each circle has a radius
                // of 12 × 0.25 + 1 = 4.
                const float r = (farm->data ? farm->data->FarmRadious : 0.0f) * 0.25f +
                                searchRadiousOffset;
                if (!point || !FindTheColliders(point->Position(), r)) {
                    ++currentPointElement;
                    return;
                }
                hasTarget = true;
            }
        } else if (!hasBigSearchDone) {
            w->CanMove = false;
            hasBigSearchDone = true;
            const Transform* c = farm->data ? farm->data->center.Get() : nullptr;
            const Vector3 at = c ? c->Position() : farm->transform()->Position();
            if (!FindTheColliders(at, farm->data ? farm->data->FarmRadious : 0.0f)) {
                // Ends the stay even if the farm's count is still above zero; otherwise the search
                // would repeat without end.
                noPickupLeft = true;
                return;
            }
            hasTarget = true;
        }
    }
    // Drops pickups that were destroyed without raising their event.
    std::erase_if(pickUps, [](const Ref<Pickup>& p) { return !p; });
    if (!pickUps.empty()) {
        PickResources();
        return;
    }
    w->CanMove = false;
    hasTarget = false;
    // Also steps over points that get no circle: with six points, indices 4 and 5 each take one
    // update, and the whole-farm search follows.
    ++currentPointElement;
}

}  // namespace furrow
