#pragma once
// A level with the splash handler and a farm of wheat, standing in for harvests by dropping
// directly; the pickups' parts come from the kit. Frames are 0.1 s.
#include <memory>
#include <vector>

#include "PickupKit.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "game/farming/Farm.h"
#include "game/farming/FarmDataContainer.h"
#include "game/produce/FarmPickupDropper.h"
#include "splash/SplashFixture.h"

namespace furrow::testing {

class PickupTest : public SplashSceneTest, public PickupKit {
public:
    void SetUp() override {
        SplashSceneTest::SetUp();
        physics = PhysicsSystem::Install(*engine);
        animations = std::make_unique<AnimationSystem>(*engine);
        // The installed dropper, also telling the test which pickup each drop made.
        Farm::PickupDropper = [this](Farm* f, const Vector3& from, int value) {
            if (ResourcePickup* p = FarmPickupDropper::Drop(f, from, value)) {
                dropped.push_back(p);
                p->PickUpEvent.Add(DelegateKey::Tagged(this, dropped.size()),
                                   [this](Pickup* picked) { events.push_back(picked); });
            }
        };

        BuildKit(world());

        GameObject* farmObject = GameObject::Create("Farm");
        farmObject->SetActive(false);
        auto* data = farmObject->AddComponent<FarmDataContainer>();
        data->inventoryItem = &item;
        farm = farmObject->AddComponent<Farm>();
        farm->data = data;
        farm->SetEnabled(false);  // only its counts take part here
        farmObject->SetActive(true);
        farm->onResourcesPicked.Add(DelegateKey::Tagged(this, 1), [this] { ++farmEmptied; });
    }
    void TearDown() override {
        Farm::PickupDropper = nullptr;
        animations.reset();
        SplashSceneTest::TearDown();
        physics.reset();
    }

    // One harvest drop from the origin.
    Pickup* DropOne(int value = 1) {
        const size_t before = dropped.size();
        farm->DropResource(Vector3(0.0f), value);
        return dropped.size() > before ? dropped.back() : nullptr;
    }

    std::unique_ptr<PhysicsSystem> physics;
    std::unique_ptr<AnimationSystem> animations;
    Farm* farm = nullptr;
    int farmEmptied = 0;
    std::vector<Pickup*> dropped;
    std::vector<Pickup*> events;  // every PickUpEvent raised, in order
};

}  // namespace furrow::testing
