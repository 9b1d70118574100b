/*
 * Redraws one patch of farm ground when its state changes, and blends its colour and height with
 * the patch's health. StateChanged leads to UpdateGraphics, which picks the flat or the plowed
 * look; while plowed, HealthChanged leads straight to the blend. Nothing changes until the unlock
 * handler reports the farm unlocked. Tint and the blend share one property block.
 */
#include "game/farming/FarmPatchGraphics.h"

#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/scene/Transform.h"
#include "game/farming/Farm.h"
#include "game/farming/FarmDataContainer.h"
#include "game/farming/FarmPatch.h"
#include "game/unlocking/UnlockableHandler.h"

namespace furrow {

// Defined here, where Material is a complete type: the header only forward-declares it, and
// unique_ptr needs the full type to delete it.
FarmPatchGraphics::FarmPatchGraphics() = default;
FarmPatchGraphics::~FarmPatchGraphics() = default;

void FarmPatchGraphics::Awake() {
    if (!farmPatch) farmPatch = gameObject()->GetComponentInParent<FarmPatch>();
    if (farmPatch) farmPatch->StateChanged.Add(this, &FarmPatchGraphics::UpdateGraphics);
}

// Gives null at the first missing link, which IsFarmUnlocked then treats as locked.
static UnlockableHandler* HandlerOf(const FarmPatch* patch) {
    const Farm* farm = patch ? patch->GetFarm() : nullptr;
    const FarmDataContainer* data = farm ? farm->data.Get() : nullptr;
    return data ? data->unlockableHandler.Get() : nullptr;
}

void FarmPatchGraphics::Start() {
    UpdateGraphics();
    if (plowedState.material) {
        plowedMaterial_ = plowedState.material->Copy();
        plowedState.material = plowedMaterial_.get();
    }
    // State changes that arrive while locked are dropped by UpdateGraphics, so the unlock has to
    // redraw from the current state.
    if (UnlockableHandler* handler = HandlerOf(farmPatch.Get()); handler && handler->Unlocker())
        handler->OnUnlocked().Add(this, &FarmPatchGraphics::UpdateGraphics);
}

void FarmPatchGraphics::OnDestroy() {
    if (farmPatch) farmPatch->StateChanged.Remove(this, &FarmPatchGraphics::UpdateGraphics);
    ListenToHealth(false);
}

bool FarmPatchGraphics::IsFarmUnlocked() const {
    const UnlockableHandler* handler = HandlerOf(farmPatch.Get());
    return handler && handler->HasUnlocked();
}

void FarmPatchGraphics::UpdateGraphics() {
    if (!farmPatch || !IsFarmUnlocked()) return;
    using S = FarmState::StateEnum;
    const S state = farmPatch->State();
    if (state == S::empty || state == S::resting) {
        ListenToHealth(false);
        Apply(flatState);
        // The flat patch must not keep the watered tint of the crop before it.
        Tint(state == S::resting && restingColor.a > 0.0f ? &restingColor : nullptr);
        if (meshRenderer) meshRenderer->transform()->SetLocalPosition(seededPosition);
    } else {
        ListenToHealth(true);
        Apply(plowedState);
        LerpColorAndPosition();
    }
}

// The model is overwritten even when empty, or the previous look's model would go on being drawn
// in place of the new shape.
void FarmPatchGraphics::Apply(const State& state) {
    if (meshFilter) {
        meshFilter->shape = state.mesh;
        meshFilter->model = state.model;
    }
    if (meshRenderer) meshRenderer->SetSharedMaterial(state.material.Get());
}

void FarmPatchGraphics::Tint(const Color* color) {
    if (!meshRenderer) return;
    meshRenderer->GetPropertyBlock(propBlock_);
    if (color)
        propBlock_.SetColor("_Color", *color);
    else
        propBlock_.Clear();
    meshRenderer->SetPropertyBlock(propBlock_);
}

void FarmPatchGraphics::ListenToHealth(bool listen) {
    // The flag keeps it to one subscription however often UpdateGraphics runs, as on seeded to
    // watered, where the patch is plowed both times.
    if (listen == isRegisteredToHealthChangedEvent_ || !farmPatch) return;
    isRegisteredToHealthChangedEvent_ = listen;
    if (listen)
        farmPatch->HealthChanged.Add(this, &FarmPatchGraphics::LerpColorAndPosition);
    else
        farmPatch->HealthChanged.Remove(this, &FarmPatchGraphics::LerpColorAndPosition);
}

void FarmPatchGraphics::LerpColorAndPosition() {
    if (!farmPatch || !meshRenderer) return;
    const int max = farmPatch->MaxHealth();
    // With 10 of 40 health t is 0.25, a quarter of the way from seeded to watered; a patch without
    // any maximum stays at 0.
    const float t = max > 0 ? Clamp01(static_cast<float>(farmPatch->WholeHealth()) / max) : 0.0f;
    meshRenderer->GetPropertyBlock(propBlock_);
    propBlock_.SetColor("_Color", Lerp(seededColor, wateredColor, t));
    meshRenderer->SetPropertyBlock(propBlock_);
    meshRenderer->transform()->SetLocalPosition(seededPosition +
                                                (wateredPosition - seededPosition) * t);
}

}  // namespace furrow
