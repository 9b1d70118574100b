/*
 * Builds a vehicle rig and a camera rig from JSON and checks that the live copies carry the values
 * and references written there. Assets and templates go into a content library, references are
 * resolved once everything is added, and only then are the templates instantiated. The last part
 * runs the copies: input is connected and the scale set through methods looked up by name in the
 * type registry, and one frame lets the vehicle report itself and drive the body joint.
 */
#include <nlohmann/json.hpp>

#include "engine/content/ContentLibrary.h"
#include "engine/content/Instantiate.h"
#include "engine/content/TypeRegistry.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/render/Camera.h"
#include "game/GameTypes.h"
#include "game/vehicle/BodyRollManager.h"
#include "game/vehicle/CameraFollow.h"
#include "game/vehicle/CameraTarget.h"
#include "game/vehicle/Movement_NavMesh.h"
#include "game/vehicle/PlayerScaler.h"
#include "vehicle/VehicleFixture.h"

namespace furrow {
namespace {

// The names are what the "asset:Drag" and "asset:Player" references in the player's JSON look up.
const char* kAssets = R"({"assets": [{"type": "DragInputProvider", "name": "Drag"},
                                      {"type": "PlayerProvider", "name": "Player"}]})";

// References inside a rig are written as an object path, a colon and a component type, so
// "Player/Body:ConfigurableJoint" is the joint on the child Body. They start from the template's
// root name, which has to match the object's own name.
const char* kPlayer = R"({"name": "Player", "components": [
  {"type": "Rigidbody", "useGravity": false},
  {"type": "VehicleMovement", "linearSpeed": 5, "angularSpeed": 120, "radius": 1.5,
   "groundLayerMask": 512, "stayOnGroundStep": 10, "stayOnGroundMaxAngle": 80,
   "inputProvider": "asset:Drag", "playerProvider": "asset:Player"},
  {"type": "BodyRollManager", "movement": "Player:VehicleMovement",
   "joint": "Player/Body:ConfigurableJoint",
   "xDrivePerUnitSpeed": {"spring": 10, "damper": 2}, "yzDrivePerUnitSpeed": {"spring": 20, "damper": 4}}],
 "children": [
  {"name": "Body", "components": [{"type": "Rigidbody", "useGravity": false},
     {"type": "ConfigurableJoint", "connectedBody": "Player:Rigidbody",
      "angularXDrive": {"maximumForce": 500}}]},
  {"name": "Wheel", "components": [{"type": "TireManager", "rotationPerUnitSpeed": [360, 0, 0],
     "maxSteeringAngle": 30, "angleMultiplier": 1.5, "smoothTime": 0.1}],
   "children": [{"name": "Mesh", "components": [
     {"type": "ObjectSpinner", "rotation": [0, 0, 0], "space": "World", "useUnscaledTime": true}]}]},
  {"name": "Worker", "components": [{"type": "Movement_NavMesh", "linearSpeed": 2,
     "avoidancePriorityRange": {"min": 10, "max": 20}}]}]})";

// The follow component's default view and the target's own properties use the same keys with
// different values, so a mix-up between the two would show in the checks.
const char* kCamera = R"({"name": "CameraRig", "components": [
  {"type": "Camera"},
  {"type": "CameraFollow", "camera": "CameraRig:Camera", "zoom": 1.5,
   "defaultProperties": {"positionSpace": "World", "positionOffset": [0, 10, -8],
     "rotationSpace": "Self", "rotation": [45, 0, 0], "fov": 50, "smoothTime": 0.2}},
  {"type": "CameraTarget", "properties": {"positionSpace": "Self", "fov": 70}},
  {"type": "CameraManager", "chaseLerpSpeed": 0.25},
  {"type": "PlayerScaler"}]})";

class VehicleContentTest : public testing::VehicleTest {
protected:
    // The game's types are registered before any JSON is read, since the library has to turn type
    // names such as "VehicleMovement" into components. The library is made last because it works
    // on the world that the base set-up creates.
    void SetUp() override {
        VehicleTest::SetUp();
        RegisterGameTypes();
        library = std::make_unique<ContentLibrary>(world());
    }
    // Reverse order of SetUp: the library refers to the world, so it goes before the base class
    // takes the engine down.
    void TearDown() override {
        library.reset();
        VehicleTest::TearDown();
    }
    std::unique_ptr<ContentLibrary> library;
};

TEST_F(VehicleContentTest, TheVehicleAndCameraRigsReadFromContentAndRun) {
    library->AddAssets(nlohmann::json::parse(kAssets), "assets.json");
    GameObject* player =
        library->AddTemplate("Player", nlohmann::json::parse(kPlayer), "Player.json");
    GameObject* rig =
        library->AddTemplate("CameraRig", nlohmann::json::parse(kCamera), "CameraRig.json");
    // Has to follow all the adds, so that every name a reference uses is known, and precede
    // Instantiate, so that the copies start from templates whose references are filled in.
    library->ResolveReferences();
    GameObject* live = Instantiate(player);
    GameObject* camera = Instantiate(rig);

    auto* v = live->GetComponent<VehicleMovement>();
    EXPECT_FLOAT_EQ(v->linearSpeed, 5.0f);
    EXPECT_FLOAT_EQ(v->angularSpeed, 120.0f);
    EXPECT_FLOAT_EQ(v->radius, 1.5f);
    // 512 is 1 << 9, the fixture's ground layer.
    EXPECT_EQ(v->groundLayerMask.value, 512u);
    EXPECT_FLOAT_EQ(v->stayOnGroundStep, 10.0f);
    EXPECT_FLOAT_EQ(v->stayOnGroundMaxAngle, 80.0f);
    // Assets are shared, not cloned: the live vehicle must point at the very objects the library
    // returns, or input and player lookups would go to a different provider.
    auto* players = library->GetAsset<PlayerProvider>("Player");
    EXPECT_EQ(v->playerProvider.Get(), players);
    EXPECT_EQ(v->inputProvider.Get(), library->GetAsset<DragInputProvider>("Drag"));
    const auto* tire = live->transform()->Find("Wheel")->GetComponent<TireManager>();
    EXPECT_EQ(tire->rotationPerUnitSpeed, Vector3(360, 0, 0));
    EXPECT_FLOAT_EQ(tire->angleMultiplier, 1.5f);
    const auto* spinner = live->transform()->Find("Wheel/Mesh")->GetComponent<ObjectSpinner>();
    EXPECT_EQ(spinner->GetSpace(), Space::World);
    EXPECT_TRUE(spinner->UseUnscaledTime());
    EXPECT_EQ(live->transform()
                  ->Find("Worker")
                  ->GetComponent<Movement_NavMesh>()
                  ->avoidancePriorityRange.max,
              20);

    auto* follow = camera->GetComponent<CameraFollow>();
    // The reference was written against the template, yet the copy must follow its own Camera.
    // Comparing with the instance's component proves that it was remapped.
    EXPECT_EQ(follow->camera.Get(), camera->GetComponent<Camera>());
    EXPECT_FLOAT_EQ(follow->Zoom(), 1.5f);
    EXPECT_EQ(follow->DefaultProperties().RotationSpace(), Space::Self);
    EXPECT_EQ(follow->DefaultProperties().PositionOffset(), Vector3(0, 10, -8));
    EXPECT_FLOAT_EQ(follow->DefaultProperties().SmoothTime(), 0.2f);
    const auto& own = camera->GetComponent<CameraTarget>()->properties;
    EXPECT_EQ(own.PositionSpace(), Space::Self);
    EXPECT_FLOAT_EQ(own.Fov(), 70.0f);

    // The scene's set-up connects input through the registered call.
    TypeRegistry::Instance().Find("VehicleMovement")->FindMethod("GetOn")->invoke(*v, MethodArg{});
    EXPECT_TRUE(v->InputConnected());
    // One frame is enough for the vehicle to enter itself in the player provider and for the body
    // roll to set the joint drives checked below.
    Frames(1);
    EXPECT_EQ(players->PlayerMovement(), v);
    const auto* joint = live->transform()->Find("Body")->GetComponent<ConfigurableJoint>();
    // The drives scale with the vehicle's linearSpeed of 5: spring 10 × 5 = 50 and damper 2 × 5 =
    // 10. The maximum force of 500 comes from the joint's own JSON and must survive the update.
    // The yz spring is likewise 20 × 5 = 100.
    EXPECT_EQ(joint->AngularXDrive(), (JointDrive{50.0f, 10.0f, 500.0f}));
    EXPECT_EQ(joint->AngularYZDrive().positionSpring, 100.0f);
    TypeRegistry::Instance()
        .Find("PlayerScaler")
        ->FindMethod("SetScale")
        ->invoke(*camera->GetComponent<PlayerScaler>(), MethodArg{2.0f});
    // The single number passed by name becomes a uniform scale on all three axes.
    EXPECT_EQ(camera->transform()->LocalScale(), Vector3(2.0f));
}

}  // namespace
}  // namespace furrow
