/*
 * Sets up what the effects tests share and gives them short helpers. Each test gets a fresh engine
 * with physics, registered game types, the pool, a seeded random generator, an empty level and a
 * camera tagged as main. Tests then build objects through the helpers and advance time in whole
 * frames.
 */
#pragma once
// A headless level with a main camera looking along +z from the origin; frames of 1/64 s.
#include <string>

#include "engine/math/Random.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "game/GameTypes.h"
#include "game/core/Pool.h"
#include "support/EngineFixture.h"

namespace furrow::testing {

// A power of two, so whole frames add up without rounding: 32 frames are exactly 0.5 s.
constexpr float kFrame = 1.0f / 64.0f;

class EffectsTest : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        physics = PhysicsSystem::Install(*engine);
        RegisterGameTypes();
        Pool::InitPool();
        // The fixed seed makes each test's random draws repeat from run to run.
        Random::InitState(7);
        LoadScenes({{"level", [](Scene&) {}}});
        GameObject* cam = GameObject::Create("Camera");
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<Camera>();
    }
    // Physics is released after the base teardown, so it still exists while the engine shuts down.
    void TearDown() override {
        EngineTest::TearDown();
        physics.reset();
    }
    void Steps(int n) { engine->RunFrames(n, kFrame); }

    GameObject* Make(const std::string& name, const Vector3& position = Vector3(0.0f)) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        return go;
    }
    MeshRenderer* Box(const std::string& name, const Vector3& position, Material* material) {
        GameObject* go = Make(name, position);
        go->AddComponent<MeshFilter>();
        MeshRenderer* r = go->AddComponent<MeshRenderer>();
        r->sharedMaterials = {Ref<Material>(material)};
        return r;
    }

    Camera* camera = nullptr;
    std::unique_ptr<PhysicsSystem> physics;
};

}  // namespace furrow::testing
