/*
 * Reacts to the unlock report of a farm's spot with two delayed effects: a camera trip to the next
 * spot and a badge flight to the level counter. Start hangs both on the report, so the spot has to
 * report after this Start. The shared level-up flag separates a fresh payment from the report a
 * paid spot repeats at scene start, and the badge step clears it.
 */
#include "game/unlocking/UnlockableHandler.h"

#include <memory>

#include "engine/platform/Analytics.h"
#include "engine/scene/GameObject.h"
#include "game/core/ComponentExtentions.h"
#include "game/core/GameResources.h"
#include "game/farming/FarmDataContainer.h"
#include "game/splash/SplashHandler.h"
#include "game/splash/SplashPosition2D_Transform.h"
#include "game/ui/LevelDisplayer.h"
#include "game/vehicle/CameraFollow.h"
#include "game/vehicle/PlayerProvider.h"
#include "game/vehicle/VehicleMovement.h"

namespace furrow {

bool UnlockableHandler::IsObjectLockedByDefault() const {
    const UnlockReporter* spot = unlocker.Get();
    return !spot || spot->Data().IsObjectLockedByDefault();
}

bool UnlockableHandler::HasUnlocked() const {
    const UnlockReporter* spot = unlocker.Get();
    return spot && spot->Data().IsUnlocked();
}

void UnlockableHandler::Awake() {
    if (!farmDataContainer) farmDataContainer = gameObject()->GetComponentInChildren<FarmDataContainer>(true);
}

void UnlockableHandler::Start() {
    if (SplashData2D* data = lvlSplashData.Get()) {
        if (Camera* world = SplashHandler::WorldCamera()) data->SetStartPosConverterCamera(SplashCamera(world));
        if (Canvas* ui = SplashHandler::UICamera()) data->SetEndPosConverterCamera(SplashCamera(ui));
    }
    UnlockReporter* spot = unlocker.Get();
    if (!spot) return;
    // A farm shown by its spot's hide starts after the last coin but before the report: that
    // report is still a real payment, told apart from a scene start's by the fresh level-up.
    const bool paidBeforeThisRun = HasUnlocked() && !LevelNumber::HasJustLeveledUp;
    // The trip is not even hung up for a farm paid in an earlier run; the badge below always is,
    // because SendLevelSplash checks the flag itself.
    if (nextUnlocker && !paidBeforeThisRun)
        spot->onUnlockedEvent.Add(DelegateKey::Tagged(this, 1), this, [this] {
            ComponentExtentions::Invoke(this, [this] { OnMyUnlockerUnlocked(); }, nextUnlockerDelay);
        });
    // The tags 1 and 2 keep this object's two entries in the list apart. At the default delays the
    // badge starts at 0.5 s and the camera moves at 2 s.
    spot->onUnlockedEvent.Add(DelegateKey::Tagged(this, 2), this, [this] {
        ComponentExtentions::Invoke(this, [this] { SendLevelSplash(); }, 0.5f);
    });
}

void UnlockableHandler::OnMyUnlockerUnlocked() {
    VehicleMovement* vehicle = playerProvider ? playerProvider->PlayerMovement() : nullptr;
    CameraFollow* camera = CameraFollow::Instance();
    if (vehicle) {
        vehicle->GetOff();
        // Input is off: a vehicle left driving would go on unseen while the camera is away.
        vehicle->MovementDirection = Vector3(0.0f);
    }
    if (camera) camera->SetTarget(nextUnlocker.Get());
    // The vehicle may be destroyed during the look time, so the callback keeps a Ref and asks it
    // again instead of holding the raw pointer.
    const Ref<VehicleMovement> player(vehicle);
    ComponentExtentions::Invoke(
        this,
        [player] {
            VehicleMovement* v = player.Get();
            if (!v) return;
            v->GetOn();
            if (CameraFollow* c = CameraFollow::Instance()) c->SetTarget(v->transform());
        },
        nextUnlockerLookTime);
}

void UnlockableHandler::SendLevelSplash() {
    if (!LevelNumber::HasJustLeveledUp) return;
    // Cleared at once, so one level-up gives one event and one badge. The event goes out before
    // the counter is looked up and does not depend on it.
    LevelNumber::HasJustLeveledUp = false;
    if (const UnlockReporter* spot = unlocker.Get())
        Analytics::DesignEvent("FarmUnlocked : " + spot->Data().PrefsKey());
    auto* counter = dynamic_cast<LevelDisplayer*>(LevelNumber::LevelDisplayer.Get());
    if (!counter) return;
    SplashHandler* handler = SplashHandler::Instance();
    SplashData2D* data = lvlSplashData.Get();
    // The flight starts at the farm's centre if one is set, otherwise at this object.
    Transform* from = farmDataContainer && farmDataContainer->center ? farmDataContainer->center.Get() : transform();
    // The badge is taken only once the handler and the data are known to exist, so none is taken
    // out for a flight that cannot be set up.
    LevelSplashObject* badge =
        handler && data && levelSplashObjectPrefab ? levelSplashObjectPrefab->Get<LevelSplashObject>(true) : nullptr;
    if (!badge) {
        // Nothing flies: the counter still has to show the new level.
        counter->AfterSplash();
        return;
    }
    badge->Initial(handler->transform(), data->SplashSprite(), data->ImageSize());
    auto flight = std::make_shared<SplashPosition2D_Transform>(from, counter->IconTransform(), badge->MyRectransform(),
                                                               data->GetDuration(), data);
    const Ref<LevelDisplayer> target(counter);
    // From here the counter is updated when the flight ends. Each path past the counter check
    // leads to AfterSplash, or the counter would keep showing the old level.
    flight->SplashEndEvent().Add(DelegateKey::Tagged(this, 3), [target] {
        if (LevelDisplayer* c = target.Get()) c->AfterSplash();
    });
    // A negative result means that the flight did not start: the badge already taken is hidden and
    // the counter updated directly.
    if (handler->StartSplash(flight, badge) < 0) {
        badge->gameObject()->SetActive(false);
        counter->AfterSplash();
    }
}

}  // namespace furrow
