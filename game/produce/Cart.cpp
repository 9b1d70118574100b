/*
 * Runs one pooled cart of the train: placing and joining it to an anchor body, showing the model
 * of the carried item, turning its wheels and flashing while the player's load is full. Enabling
 * subscribes to the player's resource count and disabling undoes that, along with the flash state
 * and the model, so the next use starts fresh. The flash repeats itself: its end schedules another
 * attempt, which does nothing once the load is no longer full.
 */
#include "game/produce/Cart.h"

#include "engine/animation/Animation.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/ComponentExtentions.h"
#include "game/core/GameResources.h"
#include "game/produce/Pickup.h"
#include "game/produce/PickupGraphics.h"
#include "game/produce/ScriptableInventoryItem.h"
#include "game/splash/MaterialPropertyLerper_Color.h"
#include "game/vehicle/TireManager.h"

namespace furrow {

namespace {

// Both resource objects are checked first, so the fullness test runs only when count and capacity
// exist.
bool IsLoadFull() {
    return PlayerResourceCount::HasResourceObject() && PlayerMaxCapacity::HasResourceObject() &&
           PlayerResourceCount::IsResourceFull();
}

}  // namespace

Cart* Cart::Create(Cart* prefab, Transform* parent, const Vector3& position,
                   const Quaternion& rotation, furrow::Rigidbody* anchor,
                   const Vector3& connectPoint) {
    if (!prefab) return nullptr;
    Cart* cart = prefab->Get<Cart>(true);
    if (!cart) return nullptr;
    furrow::Rigidbody* body = cart->Rigidbody();
    ConfigurableJoint* joint = cart->Joint();
    // The body is put to sleep and the joint released before the move, so the joint does not pull
    // on a cart being placed elsewhere. The body sleeps again after the move, and the new anchor
    // is connected last, once position and connection point are set.
    if (body) body->Sleep();
    if (joint) joint->SetConnectedBody(nullptr);
    Transform* t = cart->transform();
    t->SetParent(parent, true);
    t->SetPosition(position);
    t->SetRotation(rotation);
    if (body) body->Sleep();
    if (joint) {
        joint->SetConnectedAnchor(connectPoint);
        joint->SetConnectedBody(anchor);
    }
    // Listeners run with the cart placed and joined, but before its scale is reset to 1.
    cart->Created.Invoke();
    t->SetLocalScale(Vector3(1.0f));
    return cart;
}

void Cart::Awake() {
    joint = GetComponent<ConfigurableJoint>();
    rigidbody_ = GetComponent<furrow::Rigidbody>();
    // Here, while the wheels are active: a lookup in the disable hook finds none of them.
    tireManagers.clear();
    for (TireManager* tire : gameObject()->GetComponentsInChildren<TireManager>(true))
        tireManagers.emplace_back(tire);
}

void Cart::OnEnable() {
    PlayerResourceCount::OnResourceGetFull.Add(this, &Cart::PlayCartFullEffect);
    if (PlayerResourceCount::HasResourceObject())
        PlayerResourceCount::Register(this, &Cart::OnPlayerCountChanged);
    if (Animation* animation = cartAnimation.Get()) animation->Play("Cart_Show");
    // Before the frame after each take from the pool, not only the first: a cart added to a
    // full train starts flashing.
    ComponentExtentions::Invoke(this, [this] {
        if (!hasCartEffectPlayed) HideEffect();
        PlayCartFullEffect();
    });
}

void Cart::OnDisable() {
    PooledMonobehaviour::OnDisable();
    PlayerResourceCount::OnResourceGetFull.Remove(this, &Cart::PlayCartFullEffect);
    if (PlayerResourceCount::HasResourceObject())
        PlayerResourceCount::UnRegister(this, &Cart::OnPlayerCountChanged);
    // All end listeners are dropped before the effect is hidden, so a flash cut off here cannot
    // schedule a repeat for a cart back in its pool.
    if (MaterialPropertyLerper_Color* effect = cartEffect.Get()) effect->OnLerpEnds.Clear();
    hasCartEffectPlayed = false;
    repeatPending_ = false;
    HideEffect();
    // Switches the borrowed model off and forgets it; otherwise the cart could come back showing
    // its previous item.
    SetGraphics(nullptr);
}

// Passing null empties the cart. The old model is released before the new one is looked up, so an
// item without a pickup prefab or graphics also leaves it empty.
void Cart::SetGraphics(ScriptableInventoryItem* item) {
    // The same kind keeps its model: the train is refreshed on every pickup.
    if (item && item == graphicsItem_.Get() && graphics && graphics->gameObject()->ActiveSelf())
        return;
    if (PickupGraphics* current = graphics.Get()) current->gameObject()->SetActive(false);
    graphics = nullptr;
    graphicsItem_ = nullptr;
    if (!item || !item->PickupPrefab()) return;
    Pickup* pickup = item->PickupPrefab()->GetComponent<Pickup>();
    PickupGraphics* model = pickup ? pickup->Graphics() : nullptr;
    if (!model) return;
    PickupGraphics* shown = model->Get<PickupGraphics>(true);
    if (!shown) return;
    Transform* t = shown->transform();
    // Parented without keeping the world placement, then all local values are reset, because a
    // pooled model may still carry those of its last holder.
    t->SetParent(graphicsHolder.Get(), false);
    t->SetLocalPosition(Vector3(0.0f));
    t->SetLocalScale(Vector3(1.0f));
    t->SetLocalRotation(QuatIdentity());
    graphics = shown;
    graphicsItem_ = item;
}

void Cart::HandleTires(float speed, const Vector3& forward, const Vector3& direction,
                       const Vector3& up) {
    for (const Ref<TireManager>& tire : tireManagers)
        if (TireManager* t = tire.Get()) t->Roll(speed, forward, direction, up);
}

void Cart::Disable() {
    Animation* animation = cartAnimation.Get();
    // Switched off directly only when there is no animation or the hide clip does not start;
    // otherwise the cart stays active so that the clip can be seen.
    if (!animation || !animation->Play("Cart_Hide")) gameObject()->SetActive(false);
}

void Cart::PlayCartFullEffect() {
    // The flag means a flash is under way, not that one has ever played; it is cleared when the
    // flash ends, so a full load can flash again.
    if (!IsLoadFull() || hasCartEffectPlayed) return;
    MaterialPropertyLerper_Color* effect = cartEffect.Get();
    if (!effect || !gameObject()->ActiveInHierarchy()) return;
    hasCartEffectPlayed = true;
    effect->gameObject()->SetActive(true);
    effect->OnLerpEnds.Add(this, &Cart::OnCartEffectEnds);
    effect->StartLerp();
}

void Cart::OnCartEffectEnds() {
    hasCartEffectPlayed = false;
    if (MaterialPropertyLerper_Color* effect = cartEffect.Get())
        effect->OnLerpEnds.Remove(this, &Cart::OnCartEffectEnds);
    HideEffect();
    // At most one repeat waits at a time. The flag is cleared as the delayed call runs, before it
    // tries the flash, so that flash can schedule the next one when it ends.
    if (repeatPending_) return;
    repeatPending_ = true;
    ComponentExtentions::Invoke(
        this,
        [this] {
            repeatPending_ = false;
            PlayCartFullEffect();
        },
        kFlashRepeatDelay);
}

void Cart::OnPlayerCountChanged(int) {
    // A change that leaves the load full does not interrupt the running flash.
    if (IsLoadFull()) return;
    // Hiding the effect cancels its fade without its end: the flash is over, so that the
    // next full load flashes again.
    HideEffect();
    hasCartEffectPlayed = false;
}

void Cart::HideEffect() {
    if (MaterialPropertyLerper_Color* effect = cartEffect.Get())
        effect->gameObject()->SetActive(false);
}

}  // namespace furrow
