#pragma once
// One cart of a towed train: a pooled rigid body hung by its joint on the body in front, one
// produce model in its bed, wheels that roll with the towing vehicle, and a colour flash that
// repeats every 2 s while the player's load is full.
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Delegate.h"
#include "game/core/PooledMonobehaviour.h"

namespace furrow {

class Animation;
class ConfigurableJoint;
class MaterialPropertyLerper_Color;
class PickupGraphics;
class Rigidbody;
class ScriptableInventoryItem;
class TireManager;
class Transform;

class Cart : public PooledMonobehaviour {
public:
    static constexpr float kFlashRepeatDelay = 2.0f;

    // Raised once the cart has been placed and connected.
    Delegate<> Created;

    // Editor values.
    Ref<Transform> graphicsHolder;
    Ref<MaterialPropertyLerper_Color> cartEffect;
    Ref<Animation> cartAnimation;  // plays "Cart_Show" and "Cart_Hide"

    // A cart from prefab's pool under parent at the given world placement, its joint
    // connected to anchor at connectPoint (in the anchor's local space).
    static Cart* Create(Cart* prefab, Transform* parent, const Vector3& position,
                        const Quaternion& rotation, furrow::Rigidbody* anchor,
                        const Vector3& connectPoint);

    // Shows the item's pickup model; none leaves the cart empty.
    void SetGraphics(ScriptableInventoryItem* item);
    void HandleTires(float speed, const Vector3& forward, const Vector3& direction,
                     const Vector3& up);
    // Plays the hide clip, which ends by deactivating the cart (back to its pool).
    void Disable();
    void PlayCartFullEffect();

    furrow::Rigidbody* Rigidbody() const { return rigidbody_.Get(); }
    ConfigurableJoint* Joint() const { return joint.Get(); }
    PickupGraphics* Graphics() const { return graphics.Get(); }
    ScriptableInventoryItem* GraphicsItem() const { return graphicsItem_.Get(); }
    const std::vector<Ref<TireManager>>& TireManagers() const { return tireManagers; }
    bool HasCartEffectPlayed() const { return hasCartEffectPlayed; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnCartEffectEnds();
    void OnPlayerCountChanged(int count);
    void HideEffect();

    Ref<PickupGraphics> graphics;
    Ref<ScriptableInventoryItem> graphicsItem_;
    Ref<ConfigurableJoint> joint;
    std::vector<Ref<TireManager>> tireManagers;
    bool hasCartEffectPlayed = false;
    // One repetition of the flash waits at a time, however often the load fills up again.
    bool repeatPending_ = false;
    Ref<furrow::Rigidbody> rigidbody_;
};

}  // namespace furrow
