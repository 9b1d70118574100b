/*
 * Binds the private fields of the physics components to the string names the type registry knows
 * them by. RegisterPhysicsTypes runs one chain of calls per component, and each concrete collider
 * pulls in the entries of Collider through Inherit, so isTrigger is named in one place. JointDrive
 * is not registered as a component; it describes its own members to a fields object that the
 * caller supplies.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/content/FieldTraits.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/HeightFieldCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace furrow {

void JointDrive::Describe(StructFields<JointDrive>& fields) {
    fields.Field("positionSpring", &JointDrive::positionSpring)
        .Field("positionDamper", &JointDrive::positionDamper)
        .Field("maximumForce", &JointDrive::maximumForce);
}

void RegisterPhysicsTypes() {
    // Repeat calls return at once, so more than one place may ask for the registration. The flag
    // is a plain bool set before the work begins, so the first call must not race with another
    // thread.
    static bool done = false;
    if (done) return;
    done = true;
    // The names bind to the members and not to the setters, so a value stored this way passes
    // neither the clamp in SetMass nor SettingsChanged. The velocities and record_ are run-time
    // state and have no entry.
    RegisterComponent<Rigidbody>("Rigidbody")
        .Field("mass", &Rigidbody::mass_)
        .Field("drag", &Rigidbody::drag_)
        .Field("angularDrag", &Rigidbody::angularDrag_)
        .Field("useGravity", &Rigidbody::useGravity_)
        .Field("isKinematic", &Rigidbody::isKinematic_)
        .Field("freezeRotationX", &Rigidbody::freezeRotationX_)
        .Field("freezeRotationY", &Rigidbody::freezeRotationY_)
        .Field("freezeRotationZ", &Rigidbody::freezeRotationZ_)
        .Method("Sleep", &Rigidbody::Sleep)
        .Method("WakeUp", &Rigidbody::WakeUp);
    // Comes ahead of the concrete colliders, whose Inherit calls refer to it.
    RegisterComponent<Collider>("Collider").Field("isTrigger", &Collider::isTrigger_);
    RegisterComponent<BoxCollider>("BoxCollider")
        .Inherit<Collider>()
        .Field("center", &BoxCollider::center_)
        .Field("size", &BoxCollider::size_);
    RegisterComponent<SphereCollider>("SphereCollider")
        .Inherit<Collider>()
        .Field("center", &SphereCollider::center_)
        .Field("radius", &SphereCollider::radius_);
    RegisterComponent<CapsuleCollider>("CapsuleCollider")
        .Inherit<Collider>()
        .Field("center", &CapsuleCollider::center_)
        .Field("radius", &CapsuleCollider::radius_)
        .Field("height", &CapsuleCollider::height_)
        .Field("direction", &CapsuleCollider::direction_);
    RegisterComponent<MeshCollider>("MeshCollider")
        .Inherit<Collider>()
        .Field("vertices", &MeshCollider::vertices_)
        .Field("triangles", &MeshCollider::triangles_);
    RegisterComponent<HeightFieldCollider>("HeightFieldCollider")
        .Inherit<Collider>()
        .Field("center", &HeightFieldCollider::center_)
        .Field("width", &HeightFieldCollider::width_)
        .Field("depth", &HeightFieldCollider::depth_)
        .Field("spacing", &HeightFieldCollider::spacing_)
        .Field("heights", &HeightFieldCollider::heights_);
    RegisterComponent<ConfigurableJoint>("ConfigurableJoint")
        .Field("connectedBody", &ConfigurableJoint::connectedBody_)
        .Field("anchor", &ConfigurableJoint::anchor_)
        .Field("connectedAnchor", &ConfigurableJoint::connectedAnchor_)
        .Field("angularXDrive", &ConfigurableJoint::angularXDrive_)
        .Field("angularYZDrive", &ConfigurableJoint::angularYZDrive_);
}

}  // namespace furrow
