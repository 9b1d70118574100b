#include "game/produce/Pickup.h"

#include <memory>

#include "engine/math/Random.h"
#include "engine/navigation/NavMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/splash/SplashHandler.h"
#include "game/splash/SplashPosition_Vector3.h"
#include "game/splash/SplashRotation_Vector3.h"
#include "game/splash/SplashScale_Vector3.h"

namespace furrow {

void Pickup::SetIsBeingAbsorbed(bool value) {
    _isBeingAbsorbed = value;
    if (triggerCollider) triggerCollider->SetEnabled(!value);
}

void Pickup::Initial(float newRadius) {
    isDeactivating = false;
    SetIsBeingAbsorbed(false);
    eventRaised_ = false;
    radius = newRadius;
    PickUpEvent.Clear();
    onAbsorbSplashDone.clear();
    if (graphics) graphics->gameObject()->SetActive(true);
    if (triggerCollider) triggerCollider->SetEnabled(false);
    if (splashObject) splashObject->transform()->SetLocalScale(Vector3(1.0f));
}

Vector3 Pickup::PopTarget(const Vector3& start) const {
    const float angle = Random::Range(0.0f, 360.0f);
    const Vector3 direction = AngleAxis(angle, Vector3(0.0f, 1.0f, 0.0f)) * Vector3(0, 0, 1);
    const Vector3 target = start + direction * radius;
    NavMeshHit hit;
    if (NavMesh::SamplePosition(target, 1.0f, hit)) return hit.position;
    return target;
}

void Pickup::SendPickSplash(const Vector3& startPos) {
    SplashHandler* handler = SplashHandler::Instance();
    if (splashPosData) splashPosData->SetGraphic(gameObject());
    SplashObject3D* object =
        handler && splashPosData ? handler->Get3DSplashObject(splashPosData.Get()) : nullptr;
    if (!object) {
        // No splasher in the scene: the pickup simply lands, collectable.
        transform()->SetPosition(PopTarget(startPos));
        splashPos = transform()->Position();
        if (triggerCollider) triggerCollider->SetEnabled(true);
        return;
    }
    splashObject.Reset(object);
    object->transform()->SetLocalScale(Vector3(1.0f));
    const Vector3 target = PopTarget(startPos);

    using Tamarind::Splash::MakeLerper;
    // Both made before either starts: the order of the random draws is part of a seeded run.
    auto position = MakeLerper<SplashPosition_Vector3>(
        startPos, target, splashPosData->GetDuration(), object->transform(), splashPosData.Get());
    position->SplashLoopEvent().Add(this, &Pickup::OnPickSplash);
    position->SplashEndEvent().Add(this, &Pickup::OnPickSplashDone);
    std::shared_ptr<SplashRotation_Vector3> rotation;
    if (splashRotData)
        rotation = MakeLerper<SplashRotation_Vector3>(Vector3(0.0f), Vector3(360.0f),
                                                      splashRotData->GetDuration(),
                                                      object->transform(), splashRotData.Get());
    // The list keeps its capacity from one pop to the next.
    pickSplashIndexes.clear();
    pickSplashIndexes.push_back(handler->StartSplash(std::move(position), object));
    if (rotation) pickSplashIndexes.push_back(handler->StartSplash(std::move(rotation), object));
}

void Pickup::OnPickSplash(float t) {
    if (!triggerCollider || triggerCollider->Enabled() || _isBeingAbsorbed || isDeactivating)
        return;
    if (t < absorbableThreshold) return;
    splashPos = transform()->Position();
    triggerCollider->SetEnabled(true);
}

void Pickup::OnPickSplashDone() {
    SplashObject3D* object = splashObject.Get();
    DetachFromSplashObject();
    if (object) object->gameObject()->SetActive(false);
    splashPos = transform()->Position();
    if (triggerCollider && !_isBeingAbsorbed && !isDeactivating) triggerCollider->SetEnabled(true);
}

void Pickup::DetachFromSplashObject() {
    splashObject.Reset();
    pickSplashIndexes.clear();
    Transform* t = transform();
    if (!t->Parent()) return;
    const Vector3 position = t->Position();
    const Vector3 euler = t->EulerAngles();
    t->SetParent(nullptr, false);
    t->SetPosition(position);
    t->SetEulerAngles(euler);
    t->SetLocalScale(Vector3(1.0f));
}

void Pickup::SendAbsorbSplash(const Vector3& endPos, float duration, DoneCallback onDoneEvent) {
    StopTimeout();
    // Taken before a fresh carrier adopts the pickup at its own place.
    const Vector3 here = transform()->Position();
    const Vector3 euler = transform()->EulerAngles();
    SplashHandler* handler = SplashHandler::Instance();
    if (absorbSplashPosData) absorbSplashPosData->SetGraphic(gameObject());
    if (!splashObject) {
        if (handler && absorbSplashPosData)
            splashObject.Reset(handler->Get3DSplashObject(absorbSplashPosData.Get()));
    } else {
        splashObject->StopAllSplashes();
        pickSplashIndexes.clear();
    }
    if (onDoneEvent) onAbsorbSplashDone.push_back(std::move(onDoneEvent));
    SplashObject3D* object = splashObject.Get();
    if (!object || !handler || !absorbSplashPosData) {
        // Nothing to fly with: it arrives at once.
        OnAbsorbSplashDone();
        return;
    }
    object->transform()->SetPosition(here);
    if (transform()->Parent() != object->transform()) object->AttachGraphic(gameObject());

    using Tamarind::Splash::MakeLerper;
    auto position = MakeLerper<SplashPosition_Vector3>(
        splashPos, endPos, duration, object->transform(), absorbSplashPosData.Get());
    position->SplashEndEvent().Add(this, &Pickup::OnAbsorbSplashDone);
    std::shared_ptr<SplashRotation_Vector3> rotation;
    if (absorbSplashRotData)
        rotation = MakeLerper<SplashRotation_Vector3>(euler, Vector3(360.0f), duration,
                                                      object->transform(), absorbSplashRotData.Get());
    std::shared_ptr<SplashScale_Vector3> scale;
    if (absorbSplashScaleData)
        scale = MakeLerper<SplashScale_Vector3>(Vector3(1.0f), Vector3(0.0f), duration,
                                                object->transform(), absorbSplashScaleData.Get());
    handler->StartSplash(std::move(position), object);
    if (rotation) handler->StartSplash(std::move(rotation), object);
    if (scale) handler->StartSplash(std::move(scale), object);
}

void Pickup::OnAbsorbSplashDone() {
    // Let go of the carrier before anyone collects, so that the pickup goes back to its pool
    // on its own and no rotation or scale step touches it afterwards.
    SplashObject3D* object = splashObject.Get();
    DetachFromSplashObject();
    if (object) object->gameObject()->SetActive(false);
    std::vector<DoneCallback> callbacks;
    callbacks.swap(onAbsorbSplashDone);
    for (auto& callback : callbacks)
        if (callback) callback(this);
    // The list goes back with its capacity unless a callback started a new flight.
    if (onAbsorbSplashDone.empty()) {
        callbacks.clear();
        onAbsorbSplashDone.swap(callbacks);
    }
}

void Pickup::RaisePickUpEvent() {
    if (eventRaised_) return;
    eventRaised_ = true;
    PickUpEvent.Invoke(this);
}

void Pickup::FinishPickedUp() {
    // A flight or pop that was cut short must not end later and touch the pickup again.
    onAbsorbSplashDone.clear();
    if (SplashObject3D* object = splashObject.Get()) {
        object->StopAllSplashes();
        DetachFromSplashObject();
        object->gameObject()->SetActive(false);
    }
    gameObject()->SetActive(false);
}

void Pickup::OnPickedUp(Tamarind::Inventory::IInventory* /*targetInventory*/,
                        Transform* /*pickedTr*/, bool /*playerPicked*/) {
    // Once per life: a vanishing pickup, or one already back in its pool, is not collected.
    if (eventRaised_ || isDeactivating || !gameObject()->ActiveSelf()) return;
    RaisePickUpEvent();
    FinishPickedUp();
}

void Pickup::Deactivate() {
    if (isDeactivating || eventRaised_) return;
    isDeactivating = true;
    // Out of every collector's reach while it vanishes.
    if (triggerCollider) triggerCollider->SetEnabled(false);
    RaisePickUpEvent();
    static const std::string kDeactivate = "Pickup_Deactivate";  // made once: too long to sit in place
    if (!myAnimation || !myAnimation->Play(kDeactivate)) {
        // Without the clip nothing would ever put it away.
        FinishPickedUp();
    }
}

void Pickup::OnEnable() {
    // Lists kept for the pickup's every life; the first enable comes as the pool makes it.
    onAbsorbSplashDone.reserve(2);
    pickSplashIndexes.reserve(2);
    if (!hasTimeout || isDeactivating) return;
    StopTimeout();
    timeOutCoroutine = StartCoroutine(TimeoutRoutine());
}

Routine Pickup::TimeoutRoutine() {
    co_await WaitForSeconds(timeout);
    timeOutCoroutine = Coroutine();
    if (!_isBeingAbsorbed) Deactivate();
}

void Pickup::StopTimeout() {
    if (timeOutCoroutine) StopCoroutine(timeOutCoroutine);
    timeOutCoroutine = Coroutine();
}

void Pickup::OnDisable() {
    StopTimeout();
    // Put away while still carried (the vanishing clip may end mid-pop): the carrier's
    // splashes must not end later and move or re-arm a pickup back in its pool.
    if (SplashObject3D* object = splashObject.Get()) {
        onAbsorbSplashDone.clear();
        object->StopAllSplashes();
        splashObject.Reset();
        pickSplashIndexes.clear();
        if (object->gameObject()->ActiveSelf()) object->gameObject()->SetActive(false);
    }
    // A vanished pickup taken from its pool again must time out like a fresh one.
    isDeactivating = false;
    PooledMonobehaviour::OnDisable();
}

}  // namespace furrow
