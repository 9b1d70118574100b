#pragma once
// One crop on a farm patch. Health measures how far it is watered: 0 is dry, MaxHealth is
// ready to harvest; harvesting damages it back to 0, which cuts it. Every seeding or health
// write keeps the farm's and patch's counters in step and re-evaluates their states.
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Delegate.h"
#include "engine/time/Routine.h"
#include "game/farming/IHealthProvider.h"
#include "game/farming/IPlant.h"
#include "game/farming/ToolTarget.h"

namespace furrow {

template <class S>
class StructFields;
class Animation;
class Farm;
class FarmPatch;
class PlantGraphics;
class PooledParticleSystem;
class Scaler;
class Transform;

class Plant : public ToolTarget, public IHealthProvider, public IPlant {
public:
    struct NewPlantState {
        Ref<PlantGraphics> graphics;
        float healthThreshold = 1.0f;    // fraction of maxHealth
        Vector2 scaleRange{1.0f, 1.0f};  // scale at the stage's lower end, and at its threshold

        PlantGraphics* Graphics() const { return graphics.Get(); }
        float HealthThreshold() const { return healthThreshold; }
        Vector2 ScaleRange() const { return scaleRange; }
        static void Describe(StructFields<NewPlantState>& fields);
    };

    Delegate<Plant*> Cut;
    Delegate<> HealthChanged;

    // Editor values.
    int maxHealth = 10;
    float autoWaterDuration = 1.0f;
    NewPlantState unseededState;
    std::vector<NewPlantState> states;  // highest threshold first
    Ref<Transform> pivot;
    Ref<Animation> graphicAnimation;
    Ref<GameObject> colliders;
    Ref<PooledParticleSystem> damagedParticlePrefab;
    Ref<Scaler> scaler;

    bool IsValid() const override { return isValid_; }
    void SetIsValid(bool value) override { isValid_ = value; }

    int Health() const override { return health_; }
    void SetHealth(int value);
    int NonInvokeHealth() const { return health_; }
    void SetNonInvokeHealth(int value);
    int MaxHealth() const override { return maxHealth; }
    bool IsWatered() const { return isWatered_; }
    bool IsPartiallyWatered() const { return health_ > 0; }
    bool IsAutoWatering() const { return isAutoWatering_; }
    bool IsForceAutoWatering() const { return isForceAutoWatering_; }
    bool IsSeeded() const { return isSeeded_; }
    void SetIsSeeded(bool value);
    bool IsCuttable() const override;
    int StateIndex() const { return stateIndex_; }

    Farm* GetFarm() const { return farm_.Get(); }
    void SetFarm(Farm* farm);
    FarmPatch* MyPatch() const { return myPatch_.Get(); }
    void SetMyPatch(FarmPatch* patch);

    void Water(int amount) { SetHealth(health_ + amount); }
    void AutoWater();
    void ForceAutoWater();
    void ApplyDamage(int damage, bool isGolden) override;
    void DelayAppearance(float delay);

    void Start() override;
    void OnDestroy() override;

private:
    void SetGraphics();
    void OnValidate(bool isValid);
    Routine AutoWaterRoutine();
    Routine ForceAutoWaterRoutine();
    Routine ShakeRoutine();
    Routine DelayAppearanceRoutine(float delay);

    bool isValid_ = false;
    bool isWatered_ = false;
    Ref<Farm> farm_;
    Ref<FarmPatch> myPatch_;
    bool isSeeded_ = false;
    int stateIndex_ = 0;
    int health_ = 0;
    bool isAutoWatering_ = false;
    bool isForceAutoWatering_ = false;
    // Fraction of a health point the forced watering has earned but not yet written.
    float forceWaterCarry_ = 0.0f;
    Coroutine autoWaterCoroutine_;
    Coroutine forceAutoWaterCoroutine_;
};

}  // namespace furrow
