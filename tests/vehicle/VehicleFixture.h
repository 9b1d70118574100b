#pragma once
// A headless engine with physics and scripted pointer input on a 540 × 960 screen (drag
// radius 48 px), and builders for ground, bare movers and a four-wheeled vehicle. Builders
// configure objects while inactive and return them live.
#include <memory>
#include <vector>

#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Screen.h"
#include "game/vehicle/DragInput.h"
#include "game/vehicle/Movement_Directional.h"
#include "game/vehicle/ObjectSpinner.h"
#include "game/vehicle/PlayerProvider.h"
#include "game/vehicle/TireManager.h"
#include "game/vehicle/VehicleMovement.h"
#include "support/EngineFixture.h"

namespace furrow::testing {

inline constexpr int kGroundLayer = 9;
inline constexpr int kVehicleLayer = 8;
inline const Vector2 kScreenCentre(270.0f, 480.0f);

class VehicleTest : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetSize(540, 960);
        physics = PhysicsSystem::Install(*engine);
        engine->AddSystem(&input);
    }
    void TearDown() override {
        engine->RemoveSystem(&input);
        EngineTest::TearDown();
        physics.reset();
    }

    // A static box whose top face is at y = 0, on the ground layer.
    static GameObject* Ground(const Vector3& centre, const Vector3& size) {
        GameObject* go = GameObject::Create("Ground");
        go->SetLayer(kGroundLayer);
        go->transform()->SetPosition(centre - Vector3(0.0f, size.y * 0.5f, 0.0f));
        go->AddComponent<BoxCollider>()->SetSize(size);
        return go;
    }

    // An inactive object with a body and a small box collider, facing +z.
    static GameObject* BodyObject(const char* name, const Vector3& at, bool gravity) {
        GameObject* go = GameObject::Create(name);
        go->SetActive(false);
        go->SetLayer(kVehicleLayer);
        go->transform()->SetPosition(at);
        auto* body = go->AddComponent<Rigidbody>();
        body->SetUseGravity(gravity);
        body->SetFreezeRotation(true, false, true);
        go->AddComponent<BoxCollider>()->SetSize(Vector3(1.0f, 0.5f, 1.6f));
        return go;
    }

    static void SetUpMover(Movement_Directional* m, float speed, float turnRate) {
        m->linearSpeed = speed;
        m->angularSpeed = turnRate;
        m->radius = 1.0f;
        m->groundLayerMask = LayerMask{1u << kGroundLayer};
        m->stayOnGroundStep = 15.0f;
        m->stayOnGroundMaxAngle = 90.0f;
    }

    // A live directional mover without wheels; hovering unless gravity is asked for.
    static Movement_Directional* Mover(const Vector3& at, bool gravity = false, float speed = 4.0f,
                                       float turnRate = 90.0f) {
        GameObject* go = BodyObject("Mover", at, gravity);
        auto* m = go->AddComponent<Movement_Directional>();
        SetUpMover(m, speed, turnRate);
        go->SetActive(true);
        return m;
    }

    // A wheel under parent with a spinning mesh below it.
    static TireManager* Wheel(GameObject* parent, const Vector3& at, float maxSteering) {
        GameObject* wheel = GameObject::Create("Wheel");
        wheel->transform()->SetParent(parent->transform(), false);
        wheel->transform()->SetLocalPosition(at);
        auto* tire = wheel->AddComponent<TireManager>();
        tire->rotationPerUnitSpeed = Vector3(360.0f, 0.0f, 0.0f);
        tire->maxSteeringAngle = maxSteering;
        tire->angleMultiplier = 1.0f;
        tire->smoothTime = 0.1f;
        GameObject* mesh = GameObject::Create("Mesh");
        mesh->transform()->SetParent(wheel->transform(), false);
        mesh->AddComponent<ObjectSpinner>();
        return tire;
    }

    // The player's vehicle: hovering (so velocities read back exactly as set) over whatever
    // ground the test lays, steering front wheels, fixed rear wheels, input connected.
    VehicleMovement* Vehicle(const Vector3& at = Vector3(0.0f, 1.0f, 0.0f), bool withWheels = true,
                             bool gravity = false) {
        if (!drag) drag = GameObject::Create("DragInput")->AddComponent<DragInput>();
        GameObject* go = BodyObject("Vehicle", at, gravity);
        if (withWheels) {
            front = {Wheel(go, {-0.5f, 0.0f, 0.6f}, 30.0f), Wheel(go, {0.5f, 0.0f, 0.6f}, 30.0f)};
            rear = {Wheel(go, {-0.5f, 0.0f, -0.6f}, 0.0f), Wheel(go, {0.5f, 0.0f, -0.6f}, 0.0f)};
        }
        auto* v = go->AddComponent<VehicleMovement>();
        SetUpMover(v, 4.0f, 90.0f);
        v->inputProvider = &dragProvider;
        v->playerProvider = &players;
        go->SetActive(true);
        v->GetOn();
        return v;
    }

    void Press(Vector2 at) {
        pointer = at;
        input.PointerDown(at);
        Frames(1);
    }
    void MoveTo(Vector2 at) {
        pointer = at;
        input.PointerMove(at);
        Frames(1);
    }
    void Release() {
        input.PointerUp(pointer);
        Frames(1);
    }

    static Vector3 Horizontal(const Vector3& v) { return Vector3(v.x, 0.0f, v.z); }

    std::unique_ptr<PhysicsSystem> physics;
    InputSystem input;
    DragInputProvider dragProvider;
    PlayerProvider players;
    DragInput* drag = nullptr;
    std::vector<TireManager*> front, rear;
    Vector2 pointer{0.0f};
};

}  // namespace furrow::testing
