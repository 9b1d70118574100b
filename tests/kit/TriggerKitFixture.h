/*
 * Gives trigger tests a ready scene in which Enter and Leave only move the visitor; the contact
 * events follow when a later frame runs a physics step.
 */
#pragma once
// A headless engine with physics and the game's types, a trigger zone and a kinematic
// visitor that code moves in and out of it.
#include <memory>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/GameTypes.h"
#include "support/EngineFixture.h"

namespace furrow::testing {

class TriggerKitTest : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterGameTypes();
        physics = PhysicsSystem::Install(*engine);
        zone = GameObject::Create("Zone");
        zoneBox = zone->AddComponent<BoxCollider>();
        zoneBox->SetSize(Vector3(2.0f));
        zoneBox->SetIsTrigger(true);
        visitor = GameObject::Create("Visitor");
        // The visitor is moved away before it gets its collider, so it never starts out
        // overlapping the zone at the origin.
        visitor->transform()->SetPosition(kOutside);
        visitorSphere = visitor->AddComponent<SphereCollider>();
        visitorSphere->SetRadius(0.25f);
        visitor->AddComponent<Rigidbody>()->SetIsKinematic(true);
    }
    void TearDown() override {
        // The engine is torn down while the physics system installed on it still exists; the
        // fixture owns that system and releases it last.
        EngineTest::TearDown();
        physics.reset();
    }
    void Enter() { visitor->transform()->SetPosition(Vector3(0.0f)); }
    void Leave() { visitor->transform()->SetPosition(kOutside); }

    // The zone reaches from -1 to 1 on each axis, and the visitor's sphere has radius 0.25, so at
    // x 10 it is well clear.
    static constexpr Vector3 kOutside{10.0f, 0.0f, 0.0f};
    std::unique_ptr<PhysicsSystem> physics;
    GameObject* zone = nullptr;
    BoxCollider* zoneBox = nullptr;
    GameObject* visitor = nullptr;
    SphereCollider* visitorSphere = nullptr;
};

}  // namespace furrow::testing
