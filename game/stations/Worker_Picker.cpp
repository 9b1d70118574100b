#include "game/stations/Worker_Picker.h"

#include <algorithm>

#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/produce/CartManager.h"
#include "game/produce/Inventory.h"
#include "game/produce/ScriptableInventoryItem.h"
#include "game/stations/WorkerPickerState.h"
#include "game/stations/WorkerPickerState_SellResources.h"
#include "game/unlocking/UpgradePageHandler.h"
#include "game/vehicle/Mover.h"
#include "game/vehicle/TireManager.h"

namespace furrow {

bool Worker_Picker::IsInventoryEmpty() const {
    const Tamarind::Inventory::Inventory* inventory = myInventory.Get();
    if (!inventory) return true;
    for (const Ref<ScriptableInventoryItem>& item : inventoryItems) {
        int amount = 0;
        if (item && inventory->HasItem(item->id, amount) && amount != 0) return false;
    }
    return true;
}

int Worker_Picker::CarriedCount() const {
    const Tamarind::Inventory::Inventory* inventory = myInventory.Get();
    int total = 0;
    if (inventory)
        for (const Ref<ScriptableInventoryItem>& item : inventoryItems)
            if (item) total += std::max(0, inventory->GetItemAmount(item->id));
    return total;
}

void Worker_Picker::Awake() {
    Tamarind::FSM::StateMachine<WorkerPickerState>::Awake();
    myRigidbody = GetComponent<Rigidbody>();
    cartManager = GetComponent<CartManager>();
}

void Worker_Picker::OnEnable() {
    lastStepTime_ = -1.0;
    if (Transform* home = idleTransform.Get()) {
        transform()->SetPosition(home->Position());
        transform()->SetRotation(home->Rotation());
        if (Rigidbody* body = myRigidbody.Get()) {
            body->SetPosition(home->Position());
            body->SetRotation(home->Rotation());
            body->SetVelocity(Vector3(0.0f));
        }
        if (NavMeshAgent* a = agent.Get()) a->Warp(home->Position());
    }
}

// Replaces the machine's own first step: the initial state is current from creation but is
// entered by nothing until the first change, as the states expect.
void Worker_Picker::Start() {
    tireManagers.clear();
    for (TireManager* tire : gameObject()->GetComponentsInChildren<TireManager>())
        tireManagers.emplace_back(tire);
    if (!subscribed_)
        if (UpgradePageHandler* page = UpgradePageHandler::Instance.Get()) {
            page->onBoughtWorker.Add(this, &Worker_Picker::OnBoughtMe);
            subscribed_ = true;
        }
    const bool bought = workerIndex == 0 ? UpgradePageHandler::HasBoughtWorker_0()
                                         : UpgradePageHandler::HasBoughtWorker_1();
    if (!bought) {
        gameObject()->SetActive(false);
        return;
    }
    // Carrying produce from an earlier run: it goes to the silo first, so nothing stays on
    // board for ever while it wanders.
    if (!IsInventoryEmpty() && sellResources) ChangeState(sellResources.Get());
}

void Worker_Picker::OnDestroy() {
    if (subscribed_)
        if (UpgradePageHandler* page = UpgradePageHandler::Instance.Get())
            page->onBoughtWorker.Remove(this, &Worker_Picker::OnBoughtMe);
    subscribed_ = false;
}

void Worker_Picker::OnBoughtMe(int index) {
    if (index == workerIndex) gameObject()->SetActive(true);
}

float Worker_Picker::TurnTime() {
    const double now = Time::UnscaledTimeAsDouble();
    const float elapsed =
        lastStepTime_ < 0.0 ? Time::UnscaledDeltaTime() : static_cast<float>(now - lastStepTime_);
    lastStepTime_ = now;
    // After a pause (game time stopped) resume from one step's worth, not the whole wait.
    const TimeState& t = Time::State();
    const float stepReal = t.timeScale > 0.0f ? t.fixedDeltaTime / t.timeScale : 0.0f;
    const float cap = std::min(std::max(Time::UnscaledDeltaTime(), stepReal), t.maximumDeltaTime);
    return std::min(elapsed, cap);
}

bool Worker_Picker::HasGivenUpOn(const Vector3& p) const {
    return progressTime_ >= 0.0 && Distance(progressFor_, p) < 0.5f &&
           Time::GameTimeAsDouble() - progressTime_ > kGiveUpSeconds;
}

void Worker_Picker::FixedUpdate() {
    const float turnTime = TurnTime();
    const Vector3 here = transform()->Position();
    const double now = Time::GameTimeAsDouble();
    if (!CanMove) {
        progressTime_ = -1.0;
    } else if (progressTime_ < 0.0 || Distance(Destination, progressFor_) > 0.5f ||
               Distance(here, progressAt_) > 0.5f) {
        progressFor_ = Destination;
        progressAt_ = here;
        progressTime_ = now;
    }
    Rigidbody* body = myRigidbody.Get();
    Tamarind::Movement::Mover* m = mover.Get();
    NavMeshAgent* a = agent.Get();
    if (!body || !m) return;
    // The distance of one step becomes the body's velocity, so the speeds are set that much
    // larger; the agent plans with the speed the body really has.
    const float stepDistance = Speed * Time::FixedDeltaTime();
    if (!CanMove || !a) {
        // Standing still: no drift, and the agent stays with the body instead of walking on.
        m->Move(body, Vector3(0.0f));
        if (a) {
            if (a->HasPath() || a->PathPending()) a->ResetPath();
            a->SetNextPosition(transform()->Position());
        }
        HandleTires();
        return;
    }
    a->speed = stepDistance;
    a->acceleration = stepDistance * stepDistance;
    m->Move(a, body, Destination, stepDistance, angularSpeed * turnTime);
    HandleTires();
}

void Worker_Picker::HandleTires() {
    const Vector3 forward = transform()->Forward();
    const Vector3 up = transform()->Up();
    const float ratio = CanMove ? linearSpeed / 100.0f : 0.0f;
    CartManager* carts = cartManager.Get();
    for (const Ref<TireManager>& tire : tireManagers) {
        if (TireManager* t = tire.Get()) t->Roll(ratio, forward, forward, up);
        if (carts) carts->RollCartsTires(ratio, forward, forward, up);
    }
}

void Worker_Picker::Update() {
    if (WorkerPickerState* state = CurrentState()) state->_OnUpdate();
}

}  // namespace furrow
