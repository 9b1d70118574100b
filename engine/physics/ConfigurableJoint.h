#pragma once
// Ties this object's Rigidbody to connectedBody: the anchor point (this object's local space)
// stays on the connected anchor (the connected body's local space), while rotation is free
// apart from the angular drives, which pull toward the relative rotation the two bodies had
// when they were connected (x: twist about the local x axis; yz: the swing axes).
//
// Without a connected body, or without a Rigidbody on this object, the joint is inactive:
// both bodies move as if it were not there. Setting connectedBody (or an anchor) rebuilds the
// joint from the bodies' current poses, which become its rest pose; drives written through
// the setters act on the live joint at once. Takes part while active and enabled.
//
// The angles are measured z, x, y in this object's local axes: turns about x (pitch for an
// upright cart) should stay within ±90°, turns about y and z are unrestricted.
#include "engine/math/Math.h"
#include "engine/physics/JointDrive.h"
#include "engine/scene/Component.h"

namespace furrow {

class Rigidbody;

namespace physics_detail {
struct JointRecord;
}

class ConfigurableJoint final : public Component {
public:
    ~ConfigurableJoint() override;

    Rigidbody* ConnectedBody() const { return connectedBody_.Get(); }
    void SetConnectedBody(Rigidbody* body);
    Vector3 Anchor() const { return anchor_; }
    void SetAnchor(const Vector3& anchor);
    Vector3 ConnectedAnchor() const { return connectedAnchor_; }
    void SetConnectedAnchor(const Vector3& anchor);
    JointDrive AngularXDrive() const { return angularXDrive_; }
    void SetAngularXDrive(const JointDrive& drive);
    JointDrive AngularYZDrive() const { return angularYZDrive_; }
    void SetAngularYZDrive(const JointDrive& drive);

    // Whether the constraint is live in the simulation right now.
    bool IsActive() const;

    void OnEnable() final;
    void OnDisable() final;

private:
    friend class PhysicsSystem;
    friend void RegisterPhysicsTypes();
    void Changed(bool rebuild);

    Ref<Rigidbody> connectedBody_;
    Vector3 anchor_{0.0f};
    Vector3 connectedAnchor_{0.0f};
    JointDrive angularXDrive_;
    JointDrive angularYZDrive_;
    physics_detail::JointRecord* record_ = nullptr;
};

}  // namespace furrow
