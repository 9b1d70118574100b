// Figures for the player's vehicle on a farm-sized world (ground, 2,000 small static plant
// colliders): its physics step (ground search, velocity, turn), its late step (four wheels)
// and the follow camera's late step, per frame; and a whole headless frame with it driving.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Engine.h"
#include "game/vehicle/CameraFollow.h"
#include "game/vehicle/ObjectSpinner.h"
#include "game/vehicle/TireManager.h"
#include "game/vehicle/VehicleMovement.h"

namespace furrow {
namespace {

constexpr int kGroundLayer = 9;
constexpr int kPlantLayer = 10;

struct VehicleWorld {
    // alongEdge: the vehicle stands at the ground's edge wanting to drive off it, so the ground
    // search tries a dozen deflections before one hits.
    explicit VehicleWorld(bool alongEdge) : alongEdge(alongEdge) {
        physics = PhysicsSystem::Install(engine);
        engine.GetWorld().SetBuildList({{"farm", nullptr}});
        engine.GetWorld().LoadSceneNow(0);

        GameObject* ground = GameObject::Create("Ground");
        ground->SetLayer(kGroundLayer);
        ground->transform()->SetPosition(Vector3(-30.0f, -0.5f, 0.0f));
        ground->AddComponent<BoxCollider>()->SetSize(Vector3(60, 1, 120));  // x up to 0
        for (int x = 0; x < 50; ++x)
            for (int z = 0; z < 40; ++z) {
                GameObject* plant = GameObject::Create("Plant");
                plant->SetLayer(kPlantLayer);
                plant->transform()->SetPosition(
                    Vector3(-58.0f + x * 1.1f, 0.2f, -24.0f + z * 1.2f));
                plant->AddComponent<SphereCollider>()->SetRadius(0.2f);
            }

        GameObject* go = GameObject::Create("Vehicle");
        go->SetActive(false);
        go->AddComponent<Rigidbody>()->SetFreezeRotation(true, false, true);
        go->AddComponent<BoxCollider>()->SetSize(Vector3(1.0f, 0.5f, 1.6f));
        for (int i = 0; i < 4; ++i) {
            GameObject* wheel = GameObject::Create("Wheel");
            wheel->transform()->SetParent(go->transform(), false);
            wheel->transform()->SetLocalPosition(
                Vector3(i % 2 ? 0.5f : -0.5f, 0.0f, i < 2 ? 0.6f : -0.6f));
            auto* tire = wheel->AddComponent<TireManager>();
            tire->rotationPerUnitSpeed = Vector3(360.0f, 0.0f, 0.0f);
            tire->maxSteeringAngle = i < 2 ? 30.0f : 0.0f;
            tire->smoothTime = 0.1f;
            GameObject* mesh = GameObject::Create("Mesh");
            mesh->transform()->SetParent(wheel->transform(), false);
            mesh->AddComponent<ObjectSpinner>();
        }
        vehicle = go->AddComponent<VehicleMovement>();
        vehicle->linearSpeed = 5.0f;
        vehicle->angularSpeed = 180.0f;
        vehicle->radius = 1.0f;
        vehicle->groundLayerMask = LayerMask{1u << kGroundLayer};
        vehicle->stayOnGroundStep = 10.0f;
        vehicle->stayOnGroundMaxAngle = 90.0f;
        go->SetActive(true);

        GameObject* rig = GameObject::Create("CameraRig");
        follow = rig->AddComponent<CameraFollow>();
        follow->camera = rig->AddComponent<Camera>();
        follow->target = go->transform();
        follow->defaultProperties.positionOffset = Vector3(0.0f, 10.0f, -8.0f);
        follow->defaultProperties.rotation = Vector3(45.0f, 0.0f, 0.0f);
        follow->defaultProperties.smoothTime = 0.2f;
        Place();
        engine.RunFrames(10);
    }

    void Place() {
        vehicle->MyRigidbody()->SetPosition(Vector3(alongEdge ? -0.5f : -30.0f, 1.0f, 0.0f));
        vehicle->MyRigidbody()->SetVelocity(Vector3(0.0f));
    }

    // Wants a direction that sweeps round, so the wheels steer and the body turns every frame.
    void Steer() {
        float a = static_cast<float>(frame++) * 0.02f;
        vehicle->MovementDirection =
            alongEdge ? Vector3(1.0f, 0.0f, 0.0f) : Vector3(std::sin(a), 0.0f, std::cos(a));
        if (frame % 60 == 0) Place();
    }

    Engine engine;
    std::unique_ptr<PhysicsSystem> physics;
    VehicleMovement* vehicle = nullptr;
    CameraFollow* follow = nullptr;
    bool alongEdge;
    long frame = 0;
};

// The vehicle's physics step and late step plus the camera's late step, as one frame runs
// them; the frame around them (Bullet, spinners) is not counted. The first ground ray of the
// step also pays for bringing in the transforms the previous frame moved (wheel meshes,
// camera), as in the game; with presynced that is done beforehand, untimed, which leaves the
// vehicle's own cost.
void BM_VehicleStepsPerFrame(benchmark::State& state) {
    VehicleWorld w(state.range(0) != 0);
    const bool presynced = state.range(1) != 0;
    using Clock = std::chrono::steady_clock;
    double physicsStep = 0, lateStep = 0, camera = 0;
    for (auto _ : state) {
        w.Steer();
        w.engine.Frame(1.0f / 60.0f);
        if (presynced) Physics::SyncTransforms();
        auto t0 = Clock::now();
        w.vehicle->FixedUpdate();
        auto t1 = Clock::now();
        w.vehicle->LateUpdate();
        auto t2 = Clock::now();
        w.follow->LateUpdate();
        auto t3 = Clock::now();
        physicsStep += std::chrono::duration<double, std::micro>(t1 - t0).count();
        lateStep += std::chrono::duration<double, std::micro>(t2 - t1).count();
        camera += std::chrono::duration<double, std::micro>(t3 - t2).count();
        state.SetIterationTime(std::chrono::duration<double>(t3 - t0).count());
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["physicsStepUs"] = physicsStep / n;
    state.counters["vehicleLateStepUs"] = lateStep / n;
    state.counters["cameraLateStepUs"] = camera / n;
}
BENCHMARK(BM_VehicleStepsPerFrame)
    ->ArgNames({"alongEdge", "presynced"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// A whole headless frame with the vehicle driving: one physics step (the vehicle, Bullet),
// spinners, wheels, camera.
void BM_FrameWithVehicleDriving(benchmark::State& state) {
    VehicleWorld w(false);
    for (auto _ : state) {
        w.Steer();
        w.engine.Frame(1.0f / 60.0f);
    }
}
BENCHMARK(BM_FrameWithVehicleDriving)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace furrow
