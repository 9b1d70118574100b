#pragma once
// A headless engine with a navigation system and helpers that place boxes and agents.
#include <memory>

#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/scene/Scene.h"
#include "support/EngineFixture.h"

namespace furrow::testing {

class NavTest : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        nav = std::make_unique<NavigationSystem>(*engine);
    }
    void TearDown() override {
        nav.reset();
        EngineTest::TearDown();
    }

    // A box of the given size whose top face is at top.y, centred on top.x/top.z.
    static GameObject* Box(Scene& scene, const Vector3& top, const Vector3& size,
                           NavMeshSource::Kind kind) {
        GameObject* go =
            scene.CreateObject(kind == NavMeshSource::Kind::Walkable ? "Ground" : "Wall");
        go->transform()->SetPosition(top - Vector3(0.0f, size.y * 0.5f, 0.0f));
        auto* s = go->AddComponent<NavMeshSource>();
        s->kind = kind;
        s->size = size;
        return go;
    }
    static GameObject* Ground(Scene& scene, float width, float depth) {
        return Box(scene, Vector3(0.0f), Vector3(width, 0.5f, depth),
                   NavMeshSource::Kind::Walkable);
    }
    static GameObject* Wall(Scene& scene, const Vector3& base, const Vector3& size) {
        return Box(scene, base + Vector3(0.0f, size.y, 0.0f), size, NavMeshSource::Kind::Obstacle);
    }
    static NavMeshAgent* Agent(Scene& scene, const Vector3& at, const char* name = "Agent") {
        GameObject* go = scene.CreateObject(name);
        go->transform()->SetPosition(at);
        return go->AddComponent<NavMeshAgent>();
    }
    Scene& Active() { return *world().ActiveScene(); }

    // Steps frames until done() or the frame budget runs out; true when done.
    template <class F>
    bool RunUntil(int maxFrames, F&& done) {
        for (int i = 0; i < maxFrames; ++i) {
            Frames(1);
            if (done()) return true;
        }
        return false;
    }
    static bool Arrived(const NavMeshAgent* a) {
        return !a->PathPending() && !a->HasPath() &&
               SqrMagnitude(a->transform()->Position() - a->Destination()) <= 1e-10f;
    }

    std::unique_ptr<NavigationSystem> nav;
};

}  // namespace furrow::testing
