/*
 * Gives physics tests an engine with a physics system installed, plus static helpers that create
 * objects, colliders and bodies. SetUp starts the engine before the system is installed on it.
 * Tests may change process-wide settings, which TearDown puts back for the next test.
 */
#pragma once
// A headless engine with a physics system and a few builders for bodies and colliders.
#include <memory>
#include <string>

#include "engine/content/ProjectSettings.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/EngineFixture.h"

namespace furrow::testing {

class PhysicsTest : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        physics = PhysicsSystem::Install(*engine);
    }
    void TearDown() override {
        // The engine goes down while the physics system still exists; the system is released
        // afterwards.
        EngineTest::TearDown();
        physics.reset();
        // All bits set means that all layers meet, which undoes any Separate call.
        ProjectSettings::Current().collisionMasks.fill(0xFFFFFFFFu);
        Physics::queriesHitTriggers = true;
    }

    static GameObject* Make(const std::string& name, const Vector3& position, int layer = 0) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->transform()->SetPosition(position);
        return go;
    }
    static BoxCollider* AddBox(GameObject* go, const Vector3& size, bool trigger = false) {
        auto* box = go->AddComponent<BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return box;
    }
    static SphereCollider* AddSphere(GameObject* go, float radius, bool trigger = false) {
        auto* sphere = go->AddComponent<SphereCollider>();
        sphere->SetRadius(radius);
        sphere->SetIsTrigger(trigger);
        return sphere;
    }
    static Rigidbody* AddBody(GameObject* go, bool kinematic, bool gravity = false) {
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetIsKinematic(kinematic);
        rb->SetUseGravity(gravity);
        return rb;
    }
    // Layers a and b stop meeting.
    static void Separate(int a, int b) {
        auto& m = ProjectSettings::Current().collisionMasks;
        // Both rows change so that the answer is the same whichever layer is looked up:
        // Separate(0, 9) clears bit 9 of row 0 and bit 0 of row 9. Layers must lie in 0..31, the
        // width of a mask.
        m[static_cast<size_t>(a)] &= ~(1u << b);
        m[static_cast<size_t>(b)] &= ~(1u << a);
    }

    std::unique_ptr<PhysicsSystem> physics;
};

}  // namespace furrow::testing
