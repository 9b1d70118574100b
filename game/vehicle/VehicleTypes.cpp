/*
 * Tells the type registry which vehicle components, assets, fields and methods exist and under
 * which names. The Describe functions list the fields of structs nested in components, while
 * RegisterVehicleTypes registers the types themselves in one pass. The strings are separate from
 * the C++ identifiers, so renaming a member does not rename its entry, and content that uses a
 * name has to match the string. A new editor value needs a line here as well as its member.
 */
#include "game/vehicle/VehicleTypes.h"

#include "engine/content/FieldTraits.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "game/core/OnTriggerEnterListener.h"
#include "game/core/OnTriggerExitListener.h"
#include "game/core/OnTriggerStayListener.h"
#include "game/splash/Tweener_Float.h"
#include "game/vehicle/BodyRollManager.h"
#include "game/vehicle/CameraFollow.h"
#include "game/vehicle/CameraManager.h"
#include "game/vehicle/CameraTarget.h"
#include "game/vehicle/DragInput.h"
#include "game/vehicle/Movement.h"
#include "game/vehicle/Movement_Directional.h"
#include "game/vehicle/Movement_NavMesh.h"
#include "game/vehicle/ObjectSpinner.h"
#include "game/vehicle/PlayerProvider.h"
#include "game/vehicle/PlayerScaler.h"
#include "game/vehicle/TireManager.h"
#include "game/vehicle/VehicleMovement.h"
#include "game/vehicle/VehicleSpeedManager.h"

namespace furrow {

// The range is a single field of Movement_NavMesh, so its two ends are named here and not in the
// component's own entry.
void Movement_NavMesh::IntRange::Describe(StructFields<IntRange>& fields) {
    fields.Field("min", &IntRange::min).Field("max", &IntRange::max);
}

void BodyRollManager::Drive::Describe(StructFields<Drive>& fields) {
    fields.Field("spring", &Drive::spring).Field("damper", &Drive::damper);
}

// These entries describe one set of camera values; CameraFollow and CameraTarget register their
// own fields separately below.
void CameraFollow::Properties::Describe(StructFields<Properties>& fields) {
    fields.Field("positionSpace", &Properties::positionSpace)
        .Field("positionOffset", &Properties::positionOffset)
        .Field("rotationSpace", &Properties::rotationSpace)
        .Field("rotation", &Properties::rotation)
        .Field("fov", &Properties::fov)
        .Field("smoothTime", &Properties::smoothTime);
}

// Repeated calls do nothing. The flag is set before the work, so a call made during registration
// returns at once too. It is a plain bool without a lock, so calls should come from one thread.
void RegisterVehicleTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    // ObjectSpinner has a field of this enum, so its two names are registered ahead of that
    // component.
    RegisterEnum<Space>({{"World", Space::World}, {"Self", Space::Self}});

    RegisterComponent<DragInput>("DragInput")
        .Field("radiusMultiplier", &DragInput::radiusMultiplier);
    RegisterAsset<DragInputProvider>("DragInputProvider")
        .Field("prefab", &DragInputProvider::prefab);

    // The base comes before the types that inherit from it. Its SetLinearSpeed is registered as a
    // method, so it can be called by name as well as set through the linearSpeed field.
    RegisterComponent<Movement>("Movement")
        .Field("linearSpeed", &Movement::linearSpeed)
        .Field("angularSpeed", &Movement::angularSpeed)
        .Method("SetLinearSpeed", &Movement::SetLinearSpeed);
    // Inherit refers to the Movement entry, so linearSpeed and angularSpeed are not listed again.
    // VehicleMovement builds on this entry in the same way, which makes a chain of three.
    RegisterComponent<Movement_Directional>("Movement_Directional")
        .Inherit<Movement>()
        .Field("radius", &Movement_Directional::radius)
        .Field("groundLayerMask", &Movement_Directional::groundLayerMask)
        .Field("stayOnGroundStep", &Movement_Directional::stayOnGroundStep)
        .Field("stayOnGroundMaxAngle", &Movement_Directional::stayOnGroundMaxAngle)
        .Field("obstacleLayerMask", &Movement_Directional::obstacleLayerMask)
        .Field("slideDistance", &Movement_Directional::slideDistance)
        .Field("slideProbeHalfWidth", &Movement_Directional::slideProbeHalfWidth)
        .Field("slideProbeHeight", &Movement_Directional::slideProbeHeight)
        .Field("bumpSlowdown", &Movement_Directional::bumpSlowdown)
        .Field("bumpRecoverTime", &Movement_Directional::bumpRecoverTime);
    RegisterComponent<Movement_NavMesh>("Movement_NavMesh")
        .Inherit<Movement>()
        .Field("avoidancePriorityRange", &Movement_NavMesh::avoidancePriorityRange);
    RegisterComponent<ObjectSpinner>("ObjectSpinner")
        .Field("rotation", &ObjectSpinner::rotation)
        .Field("useUnscaledTime", &ObjectSpinner::useUnscaledTime)
        .Field("space", &ObjectSpinner::space);
    // Only the settings are listed: the current steering angle, its damping velocity and the
    // spinner found in Awake are run-time state.
    RegisterComponent<TireManager>("TireManager")
        .Field("rotationPerUnitSpeed", &TireManager::rotationPerUnitSpeed)
        .Field("maxSteeringAngle", &TireManager::maxSteeringAngle)
        .Field("angleMultiplier", &TireManager::angleMultiplier)
        .Field("smoothTime", &TireManager::smoothTime);

    // No fields are listed, because the vehicle it holds is set by VehicleMovement::Start while
    // the game runs.
    RegisterAsset<PlayerProvider>("PlayerProvider");
    // GetOn and GetOff take no arguments and tolerate repeated calls, so they can be triggered by
    // name. The wheels and the cart train are left out because Start collects them.
    RegisterComponent<VehicleMovement>("VehicleMovement")
        .Inherit<Movement_Directional>()
        .Field("inputProvider", &VehicleMovement::inputProvider)
        .Field("playerProvider", &VehicleMovement::playerProvider)
        .Method("GetOn", &VehicleMovement::GetOn)
        .Method("GetOff", &VehicleMovement::GetOff);
    // The tweener prefab and the three listeners may stay empty: the manager checks each before
    // use, and without the prefab the speed changes at once.
    RegisterComponent<VehicleSpeedManager>("VehicleSpeedManager")
        .Field("speedChangeTime", &VehicleSpeedManager::speedChangeTime)
        .Field("speedChangeCurve", &VehicleSpeedManager::speedChangeCurve)
        .Field("tweener_FloatPrefab", &VehicleSpeedManager::tweener_FloatPrefab)
        .Field("onTriggerEnterListener", &VehicleSpeedManager::onTriggerEnterListener)
        .Field("onTriggerStayListener", &VehicleSpeedManager::onTriggerStayListener)
        .Field("onTriggerExitListener", &VehicleSpeedManager::onTriggerExitListener);
    RegisterComponent<BodyRollManager>("BodyRollManager")
        .Field("movement", &BodyRollManager::movement)
        .Field("joint", &BodyRollManager::joint)
        .Field("xDrivePerUnitSpeed", &BodyRollManager::xDrivePerUnitSpeed)
        .Field("yzDrivePerUnitSpeed", &BodyRollManager::yzDrivePerUnitSpeed);

    // The zoom is reachable both as a stored field and through SetZoom, which can be called by
    // name.
    RegisterComponent<CameraFollow>("CameraFollow")
        .Field("target", &CameraFollow::target)
        .Field("camera", &CameraFollow::camera)
        .Field("defaultProperties", &CameraFollow::defaultProperties)
        .Field("zoom", &CameraFollow::zoom)
        .Method("SetZoom", &CameraFollow::SetZoom);
    RegisterComponent<CameraTarget>("CameraTarget").Field("properties", &CameraTarget::properties);
    // With no fields of its own, this component is registered for its one callable method.
    RegisterComponent<PlayerScaler>("PlayerScaler").Method("SetScale", &PlayerScaler::SetScale);
    RegisterComponent<CameraManager>("CameraManager")
        .Field("cam", &CameraManager::cam)
        .Field("chaseLerpSpeed", &CameraManager::chaseLerpSpeed);
}

}  // namespace furrow
