#pragma once
// The farm's handle on its unlock spot: whether the farm is unlocked (read from the store at
// each ask) and the report to hang spawners and graphics on. After a real payment it shows the
// player where to go next (the camera looks at the next spot for a while, input off) and flies
// a level badge from the farm to the level counter.
#include "engine/scene/Component.h"
#include "engine/scene/Delegate.h"
#include "engine/scene/Transform.h"
#include "game/splash/LevelSplashObject.h"
#include "game/splash/SplashData2D.h"
#include "game/unlocking/UnlockReporter.h"

namespace furrow {

class FarmDataContainer;
class PlayerProvider;

class UnlockableHandler : public Component {
public:
    // The spot's own report: appending here appends to it. Throws without a spot.
    Delegate<>& OnUnlocked() const { return unlocker->onUnlockedEvent; }
    UnlockReporter* Unlocker() const { return unlocker.Get(); }
    // Without a spot, locked.
    bool IsObjectLockedByDefault() const;
    bool HasUnlocked() const;

    void Awake() override;
    void Start() override;

    // The camera looks at nextUnlocker and the vehicle stands, input off, for a while.
    void OnMyUnlockerUnlocked();
    // Only right after a level-up: the analytics event and the badge flying to the counter.
    void SendLevelSplash();

    Ref<UnlockReporter> unlocker;
    // Editor values.
    Ref<Transform> nextUnlocker;
    Ref<PlayerProvider> playerProvider;
    Ref<SplashData2D> lvlSplashData;
    Ref<LevelSplashObject> levelSplashObjectPrefab;
    Ref<FarmDataContainer> farmDataContainer;
    // Seconds after the report before the camera moves, and how long it stays.
    float nextUnlockerDelay = 2.0f;
    float nextUnlockerLookTime = 2.0f;
};

}  // namespace furrow
