#pragma once
// Sets the vehicle's base speed from the player's saved speed: halved while it works a farm
// with a tool, unless its cargo is nearly full or it is only picking up a resting farm's
// produce. Every change runs as a short tween, so entering, leaving and upgrades feel smooth.
#include <cstdint>

#include "engine/math/Curve.h"
#include "engine/scene/Component.h"

namespace furrow {

class Collider;
class Farm;
class OnTriggerEnterListener;
class OnTriggerExitListener;
class OnTriggerStayListener;
class ToolManager;
class Tweener_Float;
class VehicleMovement;

class VehicleSpeedManager : public Component {
public:
    // Editor values.
    float speedChangeTime = 0.3f;
    Curve speedChangeCurve;
    Ref<Tweener_Float> tweener_FloatPrefab;
    Ref<OnTriggerEnterListener> onTriggerEnterListener;
    Ref<OnTriggerStayListener> onTriggerStayListener;
    Ref<OnTriggerExitListener> onTriggerExitListener;

    bool IsInFarm() const { return _isInFarm; }
    void SetIsInFarm(bool value);
    Farm* CurrentFarm() const { return currentFarm.Get(); }

    // Aims the vehicle at `speed`, halved when farming (see above).
    void UpdateSpeed(float speed);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnFarmEntered(Collider* other);
    void OnFarmExited(Collider* other);
    void OnToolChanged();
    void OnResourceCountChanged(int count);
    void Recompute();

    Ref<Tweener_Float> tweener_FloatObject;
    uint64_t tweenGeneration_ = 0;  // tells this manager's tween from a later user of the tweener
    bool _isInFarm = false;
    Ref<VehicleMovement> movement;
    Ref<ToolManager> toolManager;
    Ref<Farm> currentFarm;
};

}  // namespace furrow
