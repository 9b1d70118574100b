#pragma once
// The vehicle's collector: pickups its trigger touches fly to where it stood when they were
// touched, and each one is collected into the inventory on its object once it arrives.
#include "game/audio/HyperAudioEvent.h"
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"
#include "game/core/OnTriggerEnterListener.h"
#include "game/produce/IInventory.h"
#include "game/produce/Pickup.h"

namespace furrow {

class PickupManager : public Component {
public:
    virtual void AbsorbPickup(Pickup* pickup);
    virtual void OnAbsorbPickUpDone(Pickup* pickup);
    void OnPickupTriggerEnter(Collider* other);

    Tamarind::Inventory::IInventory* Inventory() const { return inventory; }
    const std::vector<Ref<Pickup>>& AbsorbingPickups() const { return absorbingPickups; }

    void Awake() override;
    // Pickups still in flight are collected at once, each exactly once.
    void OnDisable() override;
    void OnDestroy() override;

    // Editor values.
    float pickupAbsorbDuration = 0.3f;
    // Played for every pickup collected (optional).
    Ref<HyperAudioEvent> pickupSound;
    Ref<OnTriggerEnterListener> onTriggerEnterListener;

private:
    bool IsAbsorbing(const Pickup* pickup) const;

    Tamarind::Inventory::IInventory* inventory = nullptr;
    std::vector<Ref<Pickup>> absorbingPickups;
};

}  // namespace furrow
