#pragma once
// A picker worker: a small vehicle with its own carts that gathers the produce lying on farms
// and delivers it to the silo. Bought on the upgrade page (index 0 or 1); until then, and at
// every start before it was bought, its object is put away. Decisions are made by its states
// each frame; the motion happens in physics steps, along its navigation agent's path.
#include <vector>

#include "engine/math/Math.h"
#include "game/core/TamarindStateMachine.h"

namespace furrow {

class CartManager;
class Farm;
class NavMeshAgent;
class Rigidbody;
class ScriptableInventoryItem;
class TireManager;
class Transform;
class WorkerPickerState;
class WorkerPickerState_GoToFarm;
class WorkerPickerState_Idle;
class WorkerPickerState_Pick;
class WorkerPickerState_SellResources;
namespace Tamarind::Inventory {
class Inventory;
}
namespace Tamarind::Movement {
class Mover;
}

class Worker_Picker : public Tamarind::FSM::StateMachine<WorkerPickerState> {
public:
    // Editor values.
    int workerIndex = 0;
    std::vector<Ref<ScriptableInventoryItem>> inventoryItems;
    Ref<WorkerPickerState_Idle> state_Idle;
    Ref<WorkerPickerState_Pick> state_Pick;
    Ref<WorkerPickerState_GoToFarm> goToFarm;
    Ref<WorkerPickerState_SellResources> sellResources;
    Ref<Transform> resourcePurchaserStation;
    Ref<Transform> idleTransform;
    Ref<Tamarind::Inventory::Inventory> myInventory;
    Ref<NavMeshAgent> agent;
    Ref<Tamarind::Movement::Mover> mover;
    float linearSpeed = 5.0f;
    float angularSpeed = 360.0f;
    float farmLinearSpeed = 4.0f;
    int maxInventoryCapacity = 20;

    bool CanMove = false;
    Vector3 Destination{0.0f};
    float Speed = 0.0f;
    Ref<Farm> TargetFarm;

    Rigidbody* MyRigidbody() const { return myRigidbody.Get(); }
    CartManager* GetCartManager() const { return cartManager.Get(); }
    Tamarind::Movement::Mover* GetMover() const { return mover.Get(); }

    // Whether it has been driving for p (its destination now) for a while without getting
    // anywhere: a point off the navigation mesh, or one it cannot get closer to. The states then
    // count p as reached rather than circle it for ever.
    bool HasGivenUpOn(const Vector3& p) const;
    // Seconds without progress before it gives up on a destination.
    static constexpr float kGiveUpSeconds = 3.0f;

    bool IsInventoryEmpty() const;
    int CarriedCount() const;
    void HandleTires();
    void OnBoughtMe(int index);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Real seconds the turn of this physics step may use: several steps in one frame share
    // that frame's time, so the turn rate is the same at any frame rate.
    float TurnTime();

    std::vector<Ref<TireManager>> tireManagers;
    Ref<Rigidbody> myRigidbody;
    Ref<CartManager> cartManager;
    bool subscribed_ = false;
    double lastStepTime_ = -1.0;
    // Progress toward the destination: where it last got somewhere, and when.
    Vector3 progressAt_{0.0f};
    Vector3 progressFor_{0.0f};
    double progressTime_ = -1.0;
};

}  // namespace furrow
