/*
 * Binds the cart train and "max" sign components to string names, so that their listed fields and
 * methods can be reached by name. RegisterCartTypes is the single entry point: it runs the core
 * kit and vehicle registrations first, then adds its own entries, base before derived. Calling it
 * again does nothing.
 */
#include "game/produce/CartTypes.h"

#include "engine/animation/Animation.h"
#include "engine/content/FieldTraits.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"
#include "game/core/CoreKitTypes.h"
#include "game/produce/Cart.h"
#include "game/produce/CartManager.h"
#include "game/produce/PlayerCartManager.h"
#include "game/produce/ResourceDisplayer_Cart.h"
#include "game/produce/ScriptableInventoryItem.h"
#include "game/produce/TireManager_Cart.h"
#include "game/produce/WorkerCartManager.h"
#include "game/splash/MaterialPropertyLerper_Color.h"
#include "game/splash/Tweener_Float.h"
#include "game/unlocking/MaxSign.h"
#include "game/unlocking/MaxSignHandler.h"
#include "game/vehicle/VehicleTypes.h"

namespace furrow {

void RegisterCartTypes() {
    static bool done = false;
    if (done) return;
    // Set before the work starts, so a nested call from one of the registrations below returns at
    // once instead of registering twice.
    done = true;
    // Both run before the entries below, which name PooledMonobehaviour and TireManager as bases
    // without registering them here.
    RegisterCoreKitTypes();
    RegisterVehicleTypes();

    // Each string stands apart from the C++ identifier beside it: renaming a member leaves the
    // registered name as it was.
    RegisterComponent<Cart>("Cart")
        .Inherit<PooledMonobehaviour>()
        .Field("graphicsHolder", &Cart::graphicsHolder)
        .Field("cartEffect", &Cart::cartEffect)
        .Field("cartAnimation", &Cart::cartAnimation)
        .Method("Disable", &Cart::Disable)
        .Method("PlayCartFullEffect", &Cart::PlayCartFullEffect);
    // Comes before the player and worker managers, which inherit from it. AddCart and RemoveCart
    // are virtual, so a call through these member pointers reaches a subclass's override.
    // connectPoint has no entry and starts at zero.
    RegisterComponent<CartManager>("CartManager")
        .Field("cartPrefab", &CartManager::cartPrefab)
        .Field("cartParent", &CartManager::cartParent)
        .Field("firstConnectedBody", &CartManager::firstConnectedBody)
        .Method("AddCart", &CartManager::AddCart)
        .Method("RemoveCart", &CartManager::RemoveCart);
    RegisterComponent<PlayerCartManager>("PlayerCartManager")
        .Inherit<CartManager>()
        .Field("tweener_FloatPrefab", &PlayerCartManager::tweener_FloatPrefab)
        .Field("zoomCurve", &PlayerCartManager::zoomCurve)
        .Field("cartZoomDiff", &PlayerCartManager::cartZoomDiff);
    RegisterComponent<WorkerCartManager>("WorkerCartManager").Inherit<CartManager>();
    RegisterComponent<ResourceDisplayer_Cart>("ResourceDisplayer_Cart")
        .Field("validItems", &ResourceDisplayer_Cart::validItems)
        .Field("resourceCountPerCart", &ResourceDisplayer_Cart::resourceCountPerCart)
        .Field("maxCartCount", &ResourceDisplayer_Cart::maxCartCount)
        .Method("UpdateCarts", &ResourceDisplayer_Cart::UpdateCarts);
    RegisterComponent<TireManager_Cart>("TireManager_Cart").Inherit<TireManager>();

    RegisterComponent<MaxSign>("MaxSign")
        .Inherit<PooledMonobehaviour>()
        .Field("maxAnimation", &MaxSign::maxAnimation)
        .Field("speed", &MaxSign::speed)
        .Field("rotation", &MaxSign::rotation)
        .Method("OnMaxAnimDone", &MaxSign::OnMaxAnimDone);
    RegisterComponent<MaxSignHandler>("MaxSignHandler")
        .Inherit<PooledMonobehaviour>()
        .Field("maxSignPrefab", &MaxSignHandler::maxSignPrefab)
        .Method("OnBallCountChanged", &MaxSignHandler::OnBallCountChanged);
}

}  // namespace furrow
