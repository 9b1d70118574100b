/*
 * Hitches carts to the player's train and eases the follow camera's zoom to suit the new cart
 * count. Both overrides let the base change the train, then call UpdateZoom, which cancels a tween
 * still running and starts another from the zoom reached so far.
 */
#include "game/produce/PlayerCartManager.h"

#include "engine/scene/GameObject.h"
#include "game/splash/Tweener_Float.h"
#include "game/vehicle/CameraFollow.h"

namespace furrow {

void PlayerCartManager::AddCart() {
    // Chosen while Carts() does not yet hold the new cart: the first gets z -1.3, later ones
    // -2.25.
    connectPoint = Carts().empty() ? Vector3(0.0f, 1.29f, -1.3f) : Vector3(0.0f, 1.29f, -2.25f);
    CartManager::AddCart();
    UpdateZoom();
}

void PlayerCartManager::RemoveCart() {
    CartManager::RemoveCart();
    UpdateZoom();
}

void PlayerCartManager::UpdateZoom() {
    if (Tweener_Float* running = tweener_FloatObject.Get()) {
        if (running->gameObject()->ActiveSelf()) running->Cancell();
        tweener_FloatObject = nullptr;
    }
    CameraFollow* follow = CameraFollow::Instance();
    if (!follow) return;
    const float target = cartZoomDiff.Evaluate(static_cast<float>(Carts().size()));
    Tweener_Float* tweener =
        tweener_FloatPrefab ? Tweener_Float::Create(tweener_FloatPrefab.Get()) : nullptr;
    if (!tweener) {
        follow->SetZoom(target);
        return;
    }
    tweener_FloatObject = tweener;
    // A finish callback from an older tween carries a smaller generation, so it cannot clear the
    // reference to the newer one.
    const uint64_t generation = ++zoomGeneration_;
    Ref<CameraFollow> camera(follow);
    Ref<PlayerCartManager> self(this);
    tweener->Tween(TweenValueHelper<float>(
        follow->Zoom(), target, kZoomTime, false, zoomCurve,
        [camera](float value) {
            if (CameraFollow* c = camera.Get()) c->SetZoom(value);
        },
        [self, generation] {
            PlayerCartManager* manager = self.Get();
            if (manager && manager->zoomGeneration_ == generation)
                manager->tweener_FloatObject = nullptr;
        }));
}

}  // namespace furrow
