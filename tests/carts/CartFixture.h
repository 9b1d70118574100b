/*
 * Builds a world where a train of carts can run with no content files. SetUp puts physics and
 * animation on the engine, fills the load values and makes the templates in the prototype scene;
 * BuildTrain then makes the live body that tows the carts. Templates and train refer to the clips,
 * items and load values by address, and those are members here, so they last as long as the test
 * does. The helpers that read the train go through the manager pointer, so BuildTrain has to come
 * before them.
 */
#pragma once
// A cart template built in code (joint, wheels, flash, show and hide clips), produce items
// whose pickups lend their models, the stored load values, and a towing body with a plain
// inventory and a train of type M.
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "game/GameTypes.h"
#include "game/core/GameResourceManager.h"
#include "game/core/GameResources.h"
#include "game/produce/Cart.h"
#include "game/produce/CartManager.h"
#include "game/produce/Inventory.h"
#include "game/produce/Pickup.h"
#include "game/produce/PickupGraphics.h"
#include "game/produce/ResourceDisplayer_Cart.h"
#include "game/produce/ScriptableInventoryItem.h"
#include "game/produce/TireManager_Cart.h"
#include "game/splash/MaterialPropertyLerper_Color.h"
#include "game/splash/Tweener_Color.h"
#include "game/splash/Tweener_Float.h"
#include "game/vehicle/ObjectSpinner.h"
#include "support/EngineFixture.h"

namespace furrow::testing {

class CartTest : public EngineTest {
public:
    static constexpr float kFlashTime = 0.5f;
    // Serves as the hide clip's length and as the time of its last keys, so a test that waits a
    // little longer than this finds the cart switched off.
    static constexpr float kHideTime = 0.25f;

    void SetUp() override {
        EngineTest::SetUp();
        RegisterGameTypes();  // templates are cloned through the registry
        physics = PhysicsSystem::Install(*engine);
        animations = std::make_unique<AnimationSystem>(*engine);
        // The load counts as full at 20: the tests set the count to 20 to start the flash and to
        // 19 to end it.
        capacity.defaultValue = 20;
        GameObject* values = GameObject::Create("Values");
        // The object stays inactive until both values are assigned, so whatever the registry does
        // on activation already finds them.
        values->SetActive(false);
        auto* registry = values->AddComponent<GameResourceManager>();
        registry->playerMaxCapacity = &capacity;
        registry->playerResourceCount = &count;
        values->SetActive(true);

        show.SetName("Cart_Show");
        show.length = 0.3f;
        show.tracks.push_back(
            AnimationTrack::Make("Model", "localScale.x", Curve::Linear(0, 0, 0.3f, 1)));
        hide.SetName("Cart_Hide");
        hide.length = kHideTime;
        hide.tracks.push_back(
            AnimationTrack::Make("Model", "localScale.x", Curve::Linear(0, 1, kHideTime, 0)));
        // Two keys at the same time make a step: the value holds at 1 while the model shrinks and
        // drops to 0 at the end. The cart therefore stays active through the whole clip and goes
        // off with its last moment.
        hide.tracks.push_back(
            AnimationTrack::Make("", "active", Curve({{0, 1}, {kHideTime, 1}, {kHideTime, 0}})));
        // The first pair is written out to fix the element type for the two after it. Cash gets an
        // id and a pickup like the others, but BuildTrain leaves it out of the valid items, which
        // gives the tests an item that makes no cart.
        for (auto [item, id] : {std::pair{&wheat, "wheat"}, {&corn, "corn"}, {&cash, "cash"}}) {
            item->id = id;
            item->pickupPrefab = PickupTemplate(std::string("Pickup_") + id);
        }
        colorTweener = Proto("Tweener_Color")->AddComponent<Tweener_Color>();
        floatTweener = Proto("Tweener_Float")->AddComponent<Tweener_Float>();
        // Comes last because the cart template takes the colour tweener made just above; built
        // earlier, it would copy a null pointer into the flash effect.
        cartPrefab = CartTemplate();
    }
    void TearDown() override {
        animations.reset();  // before the engine it is part of
        EngineTest::TearDown();
        physics.reset();
    }

    // Templates go in the prototype scene, apart from the live objects that GameObject::Create
    // makes.
    GameObject* Proto(const std::string& name) {
        return world().PrototypeScene().CreateObject(name);
    }
    GameObject* ProtoChild(GameObject* parent, const std::string& name) {
        GameObject* go = Proto(name);
        go->transform()->SetParent(parent->transform(), false);
        return go;
    }

    GameObject* PickupTemplate(const std::string& name) {
        GameObject* go = Proto(name);
        auto* pickup = go->AddComponent<Pickup>();
        // The graphics sit on a child of their own, so the model a cart borrows is separate from
        // the pickup itself.
        pickup->graphics = ProtoChild(go, "Graphics")->AddComponent<PickupGraphics>();
        return go;
    }

    // Placed 2.25 behind what it hangs on; hung from 1.29 above its own origin.
    Cart* CartTemplate() {
        GameObject* go = Proto("Cart");
        // Acts as an offset more than a place: the third cart of a train is expected at (0, 0,
        // -2.25) in the second cart's own space.
        go->transform()->SetPosition(Vector3(0.0f, 0.0f, -2.25f));
        auto* body = go->AddComponent<Rigidbody>();
        body->SetUseGravity(false);
        body->SetMass(0.25f);
        go->AddComponent<BoxCollider>()->SetSize(Vector3(1.0f, 0.5f, 1.5f));
        auto* joint = go->AddComponent<ConfigurableJoint>();
        // The player's train is expected to connect at this same height of 1.29, the worker's at
        // 2.3, so the two ends of the joint match in height for the player alone.
        joint->SetAnchor(Vector3(0.0f, 1.29f, 0.0f));
        joint->SetAngularXDrive({60.0f, 6.0f, 1000.0f});
        joint->SetAngularYZDrive({14.0f, 2.5f, 1000.0f});
        auto* animation = go->AddComponent<Animation>();
        animation->playAutomatically = false;
        animation->clips = {&show, &hide};
        auto* cart = go->AddComponent<Cart>();
        // Fewer than the five carts of the longest train, so a pool filled from this number alone
        // would have to grow.
        cart->initialPoolSize = 2;
        cart->cartAnimation = animation;
        // Both clips scale this child and not the root. Flash, load and wheels hang below it and
        // shrink with it, while the cart's own scale stays 1, as the joint test expects.
        GameObject* model = ProtoChild(go, "Model");
        GameObject* flash = ProtoChild(model, "Flash");
        // Flashing() reads this object's active state, so it has to start off; otherwise a cart
        // that never flashed would count as flashing.
        flash->SetActive(false);
        auto* effect = flash->AddComponent<MaterialPropertyLerper_Color>();
        effect->lerpTime = kFlashTime;
        effect->end = Color(1.0f, 0.3f, 0.3f, 1.0f);
        effect->tweener_ColorPrefab = colorTweener;
        cart->cartEffect = effect;
        cart->graphicsHolder = ProtoChild(model, "Load")->transform();
        for (const char* side : {"WheelL", "WheelR"}) {
            GameObject* wheel = ProtoChild(model, side);
            // Degrees of x turn per unit of speed: rolling at speed 3 gives the spinner 300.
            wheel->AddComponent<TireManager_Cart>()->rotationPerUnitSpeed = Vector3(100, 0, 0);
            ProtoChild(wheel, "Spin")->AddComponent<ObjectSpinner>();
        }
        return cart;
    }

    // The towing body at the origin with its inventory and a train of 10 a cart, at most 5,
    // of wheat then corn.
    template <class M>
    M* BuildTrain() {
        tower = GameObject::Create("Tower");
        // Kept inactive while the parts are added and wired, so no component wakes with its
        // prefab, body or item list still unset.
        tower->SetActive(false);
        towBody = tower->AddComponent<Rigidbody>();
        // A kinematic body is not moved by joint forces, so the carts cannot drag the tower from
        // the origin.
        towBody->SetIsKinematic(true);
        inventory = tower->AddComponent<Tamarind::Inventory::Inventory>();
        auto* train = tower->AddComponent<M>();
        train->cartPrefab = cartPrefab;
        train->firstConnectedBody = towBody;
        displayer = tower->AddComponent<ResourceDisplayer_Cart>();
        displayer->validItems = {&wheat, &corn};
        // The amounts of the valid items are added up before dividing: 3 wheat and 8 corn make 11,
        // so one cart. 57 wheat fill five carts, and 200 would need twenty but stop at the limit
        // of five.
        displayer->resourceCountPerCart = 10;
        displayer->maxCartCount = 5;
        manager = train;
        tower->SetActive(true);
        Frames(1);
        return train;
    }
    int CartCount() const { return static_cast<int>(manager->Carts().size()); }
    Cart* CartAt(size_t i) const { return manager->Carts().at(i).Get(); }
    // Lists the carts from the front of the train to the back. A cart without an item gives "-",
    // so the list keeps one entry per cart and a missing model shows up in the comparison.
    std::vector<std::string> Kinds() const {
        std::vector<std::string> kinds;
        for (const auto& c : manager->Carts())
            kinds.push_back(c->GraphicsItem() ? c->GraphicsItem()->id : "-");
        return kinds;
    }
    bool Flashing(Cart* c) const { return c->cartEffect->gameObject()->ActiveSelf(); }
    // Counts 60 frames to a second and rounds to the nearest frame: 0.35 s becomes 21 frames,
    // where plain truncation could lose one to float error.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

    std::unique_ptr<PhysicsSystem> physics;
    std::unique_ptr<AnimationSystem> animations;
    PlayerMaxCapacity capacity;
    PlayerResourceCount count;
    AnimationClip show, hide;
    ScriptableInventoryItem wheat, corn, cash;
    // The objects behind these pointers belong to the world, not to the fixture, so they are not
    // to be used after TearDown.
    Tweener_Color* colorTweener = nullptr;
    Tweener_Float* floatTweener = nullptr;
    Cart* cartPrefab = nullptr;
    GameObject* tower = nullptr;
    Rigidbody* towBody = nullptr;
    Tamarind::Inventory::Inventory* inventory = nullptr;
    ResourceDisplayer_Cart* displayer = nullptr;
    CartManager* manager = nullptr;
};

}  // namespace furrow::testing
