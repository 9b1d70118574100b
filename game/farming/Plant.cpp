/*
 * Takes a plant through seeding, watering and cutting, and keeps the counts of its farm and patch
 * in step. Health stands for water: watering and damage go through SetHealth, which updates look
 * and counts before telling listeners. Watering runs as coroutines, a timed one and a forced one
 * that replaces it. Losing the last health in ApplyDamage unseeds the plant and fires Cut. Farm
 * and patch should be set before seeding, since counts already made are not carried over.
 */
#include "game/farming/Plant.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/animation/Animation.h"
#include "engine/math/Numbers.h"
#include "engine/math/Random.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/core/PooledParticleSystem.h"
#include "game/farming/Farm.h"
#include "game/farming/FarmPatch.h"
#include "game/farming/FarmState.h"
#include "game/farming/PlantGraphics.h"
#include "game/farming/Scaler.h"

namespace furrow {

void Plant::SetHealth(int value) {
    // Read first because the patch swaps this plant's former share for the new one: going from 3
    // to 5 adds 2 to the whole.
    const int old = health_;
    SetNonInvokeHealth(value);
    if (myPatch_) myPatch_->SetWholeHealth(health_, old);
    HealthChanged.Invoke();
}

void Plant::SetNonInvokeHealth(int value) {
    health_ = Clamp(value, 0, std::max(maxHealth, 0));
    SetGraphics();
    // Made once: a harvest changes health every frame, and the names are longer than a
    // string holds without the heap.
    static const std::string kIdle = "TreeGraphics_Idle", kWatered = "TreeGraphics_Watered";
    const std::string* clip;
    // The counts move only when isWatered_ flips, so repeated calls on the same side of full leave
    // them alone.
    if (health_ < maxHealth) {
        if (isWatered_) {
            if (farm_) farm_->AllWateredPlantsCount--;
            if (myPatch_) myPatch_->PatchWateredPlantsCount--;
        }
        isWatered_ = false;
        clip = &kIdle;
    } else {
        if (!isWatered_) {
            if (farm_) farm_->AllWateredPlantsCount++;
            if (myPatch_) myPatch_->PatchWateredPlantsCount++;
        }
        isWatered_ = true;
        clip = &kWatered;
    }
    if (graphicAnimation) graphicAnimation->Play(*clip);
}

void Plant::SetIsSeeded(bool value) {
    if (value && !isSeeded_) {
        if (farm_) farm_->AllSeededPlantsCount++;
        if (myPatch_) myPatch_->PatchSeededPlantsCount++;
    } else if (!value && isSeeded_) {
        if (farm_) farm_->AllSeededPlantsCount--;
        if (myPatch_) myPatch_->PatchSeededPlantsCount--;
    }
    // Set before SetHealth, which redraws from this flag. Both lines also run when the value is
    // unchanged, so seeding a seeded plant again takes its water away.
    isSeeded_ = value;
    SetHealth(0);
}

bool Plant::IsCuttable() const {
    if (!isValid_ || !farm_) return false;
    const FarmState* state = farm_->CurrentState();
    return state && state->State() == FarmState::StateEnum::watered;
}

void Plant::SetGraphics() {
    if (!isSeeded_) {
        if (unseededState.graphics) unseededState.graphics->SetActive(true);
        for (const NewPlantState& s : states)
            if (s.graphics) s.graphics->SetActive(false);
        return;
    }
    if (unseededState.graphics) unseededState.graphics->SetActive(false);
    if (states.empty()) return;

    const float ratio = maxHealth > 0 ? static_cast<float>(health_) / maxHealth : 0.0f;
    float lower = 0.0f;
    bool found = false;
    // Thresholds fall as the index rises, so this starts at the earliest stage and takes the first
    // that covers the ratio. With thresholds 1.0 and 0.5 and ratio 0.75, index 1 is passed over,
    // lower becomes 0.5, and index 0 is drawn halfway through its scaleRange.
    for (int index = static_cast<int>(states.size()) - 1; index >= 0; --index) {
        const NewPlantState& s = states[static_cast<size_t>(index)];
        if (!found && ratio <= s.healthThreshold) {
            if (s.graphics) {
                s.graphics->SetActive(true);
                // A stage whose threshold equals the one below it has no span to grow over.
                const float span = s.healthThreshold - lower;
                const float scale = span > 0.0f
                                        ? s.scaleRange.x + (ratio - lower) / span *
                                                               (s.scaleRange.y - s.scaleRange.x)
                                        : s.scaleRange.y;
                s.graphics->transform()->SetLocalScale(Vector3(scale));
            }
            // A lower index is a later stage, so the scaler plays on growth and not when damage
            // moves the plant back.
            if (index < stateIndex_ && scaler) scaler->Scale();
            stateIndex_ = index;
            found = true;
        } else if (s.graphics) {
            s.graphics->SetActive(false);
        }
        lower = s.healthThreshold;
    }
}

void Plant::ApplyDamage(int damage, bool /*isGolden*/) {
    // Damage 5 on health 3 counts as 3. A plant at health 0 stops at the next line, so it is not
    // cut twice.
    const int d = std::min(damage, health_);
    if (d <= 0) return;
    SetHealth(health_ - d);
    if (health_ <= 0) {
        SetIsSeeded(false);
        SetGraphics();
        // Counted before Cut, so a listener sees a total that includes this plant.
        if (farm_) farm_->AllCutPlantsCount++;
        Cut.Invoke(this);
    }
    StartCoroutine(ShakeRoutine());
    if (damagedParticlePrefab) damagedParticlePrefab->Create(transform()->Position());
}

void Plant::AutoWater() {
    if (isAutoWatering_ || isForceAutoWatering_ || health_ >= maxHealth) return;
    if (autoWaterCoroutine_) StopCoroutine(autoWaterCoroutine_);
    autoWaterCoroutine_ = StartCoroutine(AutoWaterRoutine());
}

Routine Plant::AutoWaterRoutine() {
    isAutoWatering_ = true;
    const double start = Time::GameTimeAsDouble();
    for (;;) {
        if (health_ >= maxHealth) {
            isAutoWatering_ = false;
            co_return;
        }
        // No duration means no waiting: fill at once rather than divide by zero.
        const double progress =
            autoWaterDuration > 0.0f ? (Time::GameTimeAsDouble() - start) / autoWaterDuration : 1.0;
        const int target = static_cast<int>(std::floor(std::min(progress, 1.0) * maxHealth));
        // Health never goes down here: with maxHealth 10, a duration of 2 seconds and health 4,
        // nothing is written until the target reaches 5 after one second.
        if (target - health_ >= 1) SetHealth(target);
        co_await NextFrame();
    }
}

void Plant::ForceAutoWater() {
    if (isForceAutoWatering_ || health_ >= maxHealth) return;
    if (autoWaterCoroutine_) StopCoroutine(autoWaterCoroutine_);
    // The stopped coroutine can no longer clear its own flag, and a flag left set would make
    // AutoWater refuse from then on.
    isAutoWatering_ = false;
    if (forceAutoWaterCoroutine_) StopCoroutine(forceAutoWaterCoroutine_);
    forceAutoWaterCoroutine_ = StartCoroutine(ForceAutoWaterRoutine());
}

Routine Plant::ForceAutoWaterRoutine() {
    isForceAutoWatering_ = true;
    forceWaterCarry_ = 0.0f;
    for (;;) {
        if (health_ >= maxHealth) {
            isForceAutoWatering_ = false;
            co_return;
        }
        // The fraction is carried over: a small maxHealth at a high frame rate earns less
        // than a point per frame, and dropping it would stall the plant for good.
        forceWaterCarry_ += Time::DeltaTime() * static_cast<float>(maxHealth) * 5.0f;
        // With maxHealth 3 at 60 frames a second each frame earns 0.25, so a point is added about
        // every fourth frame.
        const int add = TruncToInt(forceWaterCarry_);
        forceWaterCarry_ -= static_cast<float>(add);
        SetHealth(health_ + add);
        co_await NextFrame();
    }
}

// Jolts the pivot five times, two frames apart, then puts it at local zero, which has to be its
// rest pose. The tilt grows as health falls: the factor is 0.2 at 90 percent and stays at 0.5 from
// 60 percent down.
Routine Plant::ShakeRoutine() {
    for (int i = 0; i < 5; ++i) {
        if (pivot) {
            const float u1 = Random::Range(-0.01f, 0.01f);
            const float u2 = Random::Range(-0.01f, 0.01f);
            const float u3 = Random::Range(-0.01f, 0.01f);
            const float a = static_cast<float>(Random::Range(-5, 5));
            const float b = Random::Range(-0.2f, 0.2f);
            const float c = static_cast<float>(Random::Range(-5, 5));
            const float ratio = maxHealth > 0 ? static_cast<float>(health_) / maxHealth : 0.0f;
            const float k = Clamp(1.1f - ratio, 0.1f, 0.5f);
            pivot->SetLocalPosition(Vector3(u1, u2, u3));
            pivot->SetLocalEulerAngles(Vector3(k * a, k * b, k * c));
        }
        co_await NextFrame();
        co_await NextFrame();
    }
    if (pivot) {
        pivot->SetLocalPosition(Vector3(0.0f));
        pivot->SetLocalEulerAngles(Vector3(0.0f));
    }
}

void Plant::SetFarm(Farm* farm) {
    if (farm_) farm_->OnValidate.Remove(this, &Plant::OnValidate);
    farm_ = farm;
    if (farm_) farm_->OnValidate.Add(this, &Plant::OnValidate);
}

void Plant::SetMyPatch(FarmPatch* patch) {
    myPatch_ = patch;
}

void Plant::OnValidate(bool isValid) {
    SetIsValid(isValid);
    if (colliders) colliders->SetActive(isValid);
}

void Plant::DelayAppearance(float delay) {
    StartCoroutine(DelayAppearanceRoutine(delay));
}

Routine Plant::DelayAppearanceRoutine(float delay) {
    if (!graphicAnimation) co_return;
    // Held as a Ref so it can be tested again after the wait, when the object may be gone.
    Ref<GameObject> shown = graphicAnimation->gameObject();
    shown->SetActive(false);
    co_await WaitForSeconds(delay);
    if (shown) shown->SetActive(true);
}

void Plant::Start() {
    // Written directly, and followed by the non-invoking setter, so the reset reaches neither the
    // patch's whole health nor the listeners.
    isSeeded_ = false;
    SetNonInvokeHealth(0);
}

void Plant::OnDestroy() {
    // Otherwise the farm would go on calling a destroyed plant.
    if (farm_) farm_->OnValidate.Remove(this, &Plant::OnValidate);
}

}  // namespace furrow
