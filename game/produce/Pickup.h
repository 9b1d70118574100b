#pragma once
// A unit of produce on the ground. It pops out along a splash, becomes collectable part-way
// through, and is either pulled into a collector or vanishes after its timeout. PickUpEvent
// is raised once per life, whichever of the two ends it.
#include <functional>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/base/InlineFunction.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Delegate.h"
#include "engine/time/Routine.h"
#include "game/core/PooledMonobehaviour.h"
#include "game/produce/IInventory.h"
#include "game/produce/PickupGraphics.h"
#include "game/splash/SplashData3D.h"
#include "game/splash/SplashObject3D.h"

namespace furrow {

class Pickup : public PooledMonobehaviour {
public:
    // Room for a collector's handle in place: a flight's callback is made on every absorb.
    using DoneCallback = InlineFunction<void(Pickup*)>;

    // Editor values.
    Ref<Animation> myAnimation;
    Ref<Collider> triggerCollider;
    float absorbableThreshold = 0.5f;
    float timeout = 10.0f;
    bool hasTimeout = true;
    Ref<PickupGraphics> graphics;
    Ref<SplashData3D> splashPosData;
    Ref<SplashData3D> splashRotData;
    Ref<SplashData3D> absorbSplashPosData;
    Ref<SplashData3D> absorbSplashRotData;
    Ref<SplashData3D> absorbSplashScaleData;

    // Collected, or started to vanish.
    Delegate<Pickup*> PickUpEvent;

    bool IsBeingAbsorbed() const { return _isBeingAbsorbed; }
    // Being pulled in takes it out of reach of every other collector.
    void SetIsBeingAbsorbed(bool value);
    virtual bool CanAbsorb() const { return canAbsorb_; }
    bool IsDeactivating() const { return isDeactivating; }
    PickupGraphics* Graphics() const { return graphics.Get(); }
    SplashObject3D* CurrentSplashObject() const { return splashObject.Get(); }
    const Vector3& SplashPos() const { return splashPos; }
    float Radius() const { return radius; }

    virtual void Initial(float newRadius);
    void SendPickSplash(const Vector3& startPos);
    void SendAbsorbSplash(const Vector3& endPos, float duration, DoneCallback onDoneEvent);
    virtual void OnPickedUp(Tamarind::Inventory::IInventory* targetInventory, Transform* pickedTr,
                            bool playerPicked);
    // Starts the vanishing; nothing once it has begun or once the pickup was collected.
    void Deactivate();

    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual void SetCanAbsorb(bool value) { canAbsorb_ = value; }
    // PickUpEvent, at most once between Initial and the next Initial.
    void RaisePickUpEvent();
    bool CanRaisePickUp() const { return !eventRaised_; }
    // Collected: ends any pop or flight still carrying it, then it goes back to its pool.
    void FinishPickedUp();

private:
    Vector3 PopTarget(const Vector3& start) const;
    void OnPickSplash(float t);
    void OnPickSplashDone();
    void OnAbsorbSplashDone();
    // Lets go of the splash object: the pickup stays where it is in the world, upright scale.
    void DetachFromSplashObject();
    void StopTimeout();
    Routine TimeoutRoutine();

    Coroutine timeOutCoroutine;
    Ref<SplashObject3D> splashObject;
    std::vector<int> pickSplashIndexes;
    Vector3 splashPos{0.0f};
    float radius = 1.0f;
    bool isDeactivating = false;
    bool _isBeingAbsorbed = false;
    bool canAbsorb_ = true;
    bool eventRaised_ = false;
    std::vector<DoneCallback> onAbsorbSplashDone;
};

}  // namespace furrow
