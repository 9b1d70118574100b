#include "game/unlocking/UpgradeStationActivator.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace furrow {

PlayerUpgradeManager* UpgradeStationActivator::FindVisitor(Collider* other) {
    if (!other || !other->gameObject()->CompareTag("Player")) return nullptr;
    Rigidbody* body = other->AttachedRigidbody();
    // A "Player" collider without a body or without a manager is not a visitor.
    return body ? body->GetComponent<PlayerUpgradeManager>() : nullptr;
}

void UpgradeStationActivator::OnEnterTrigger(Collider* other) {
    PlayerUpgradeManager* manager = FindVisitor(other);
    if (!manager) return;
    upgradeable = manager;
    visiting_ = true;
    repeatActionTime = 0.0f;
    waitForActivationTime = WaitForSeconds(activationTime);
    if (Station_Base<>* s = station.Get()) s->OnEnterStation.Invoke(s->ActivationTime());
    manager->StartStationJob(StationAction());
}

void UpgradeStationActivator::OnExitTrigger(Collider* other) {
    PlayerUpgradeManager* manager = FindVisitor(other);
    if (!manager || manager != upgradeable.Get()) return;
    isActive_ = false;
    visiting_ = false;
    if (Station_Base<>* s = station.Get()) s->OnExitStation.Invoke();
    manager->StopStationJob();
}

Routine UpgradeStationActivator::StationAction() {
    // Runs on the manager: the activator may be gone by the time the wait is over.
    const Ref<UpgradeStationActivator> self(this);
    WaitForSeconds wait = waitForActivationTime;
    co_await wait;
    UpgradeStationActivator* activator = self.Get();
    if (!activator) co_return;
    activator->isActive_ = true;
    if (PlayerUpgradeManager* manager = activator->upgradeable.Get()) manager->OnStationJob()();
}

}  // namespace furrow
