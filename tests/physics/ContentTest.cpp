/*
 * Builds physics objects from JSON templates and checks the copies made from them, first field by
 * field and then in a running simulation. The order matters: types are registered, the template is
 * added, its references are resolved, and only then is it instantiated and stepped.
 */
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/content/ContentLibrary.h"
#include "engine/content/EngineTypes.h"
#include "engine/content/Instantiate.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/PhysicsTypes.h"
#include "physics/PhysicsFixture.h"

namespace furrow {
namespace {

// A cart template as content writes it: a body with a trigger box, hitched by a joint to a
// kinematic child. Cloning it must carry every field and remap the joint to the copy's hitch.
const char* kCart = R"({
  "name": "Cart",
  "components": [
    {"type": "Rigidbody", "mass": 2.5, "useGravity": false, "freezeRotationY": true, "drag": 0.5},
    {"type": "BoxCollider", "center": [0, 0.25, 0], "size": [1, 0.5, 2], "isTrigger": true},
    {"type": "ConfigurableJoint", "connectedBody": "Cart/Hitch", "anchor": [0, 0, 1],
     "connectedAnchor": [0, 0, -0.5],
     "angularYZDrive": {"positionSpring": 40, "positionDamper": 8, "maximumForce": 100}}],
  "children": [{"name": "Hitch", "position": [0, 0, 1.5], "components": [
    {"type": "Rigidbody", "isKinematic": true},
    {"type": "CapsuleCollider", "radius": 0.2, "height": 1, "direction": 2}]}]
})";

class PhysicsContentTest : public testing::PhysicsTest {};

TEST_F(PhysicsContentTest, TemplatesConfigureAndCloneThePhysicsComponents) {
    RegisterEngineTypes();
    RegisterPhysicsTypes();
    auto library = std::make_unique<ContentLibrary>(world());
    GameObject* proto = library->AddTemplate("Cart", nlohmann::json::parse(kCart), "Cart.json");
    // The joint names its body by the path "Cart/Hitch". Resolving comes before Instantiate so
    // that the template holds a real reference for the clone to remap.
    library->ResolveReferences();

    GameObject* cart = Instantiate(proto, Vector3(3, 0, 0), QuatIdentity());
    auto* rb = cart->GetComponent<Rigidbody>();
    auto* box = cart->GetComponent<BoxCollider>();
    auto* joint = cart->GetComponent<ConfigurableJoint>();
    Transform* hitch = cart->transform()->Find("Hitch");
    // Fatal on purpose, because the checks below dereference these pointers.
    ASSERT_TRUE(rb && box && joint && hitch);
    EXPECT_EQ(rb->Mass(), 2.5f);
    EXPECT_FALSE(rb->UseGravity());
    EXPECT_TRUE(rb->FreezeRotationY());
    EXPECT_EQ(rb->Drag(), 0.5f);
    EXPECT_TRUE(box->IsTrigger());
    EXPECT_EQ(box->Size(), Vector3(1, 0.5f, 2));
    EXPECT_EQ(box->Center(), Vector3(0, 0.25f, 0));
    // Compared with the body under the copy's own child; a joint still tied to the template's
    // hitch would fail here.
    EXPECT_EQ(joint->ConnectedBody(), hitch->gameObject()->GetComponent<Rigidbody>());
    EXPECT_EQ(joint->Anchor(), Vector3(0, 0, 1));
    // Both anchors name the same point: 0 + 1 along z from the cart, and 1.5 - 0.5 from the hitch,
    // so the joint starts without any pull.
    EXPECT_EQ(joint->ConnectedAnchor(), Vector3(0, 0, -0.5f));
    EXPECT_EQ(joint->AngularYZDrive(), (JointDrive{40, 8, 100}));
    // The JSON leaves this drive out, so it has to keep its default value.
    EXPECT_EQ(joint->AngularXDrive(), JointDrive{});
    auto* capsule = hitch->gameObject()->GetComponent<CapsuleCollider>();
    ASSERT_NE(capsule, nullptr);
    EXPECT_EQ(capsule->Direction(), 2);
    EXPECT_EQ(capsule->AttachedRigidbody(), hitch->gameObject()->GetComponent<Rigidbody>());

    Frames(1);
    EXPECT_TRUE(joint->IsActive());
    // The template itself never takes part.
    EXPECT_EQ(physics->ColliderCount(), 2);
    RaycastHit hit;
    // The copy stands at x = 3 and its hitch at z = 1.5. The cart's box ends at z = 1, so this ray
    // can meet only the capsule.
    EXPECT_TRUE(Physics::Raycast(Vector3(3, 5, 1.5f), Vector3(0, -1, 0), hit));
    EXPECT_EQ(hit.collider, capsule);
}

// Content can write a mass the setter would refuse; the body must still fall as a dynamic body.
TEST_F(PhysicsContentTest, ZeroMassFromContentStaysDynamic) {
    RegisterEngineTypes();
    RegisterPhysicsTypes();
    auto library = std::make_unique<ContentLibrary>(world());
    GameObject* proto = library->AddTemplate(
        "Stone",
        nlohmann::json::parse(R"({"name": "Stone", "components": [{"type": "Rigidbody", "mass": 0},
                                 {"type": "SphereCollider", "radius": 0.5}]})"),
        "Stone.json");
    library->ResolveReferences();
    GameObject* stone = Instantiate(proto, Vector3(0, 5, 0), QuatIdentity());
    // Thirty frames are about half a second: at 9.81 m/s² that is a drop of about 1.2 m, to y =
    // 3.8, at 4.9 m/s. The JSON doesn't mention gravity, so the fall also relies on it being on by
    // default.
    Frames(30);
    EXPECT_LT(stone->transform()->Position().y, 4.0f);
    EXPECT_LT(stone->GetComponent<Rigidbody>()->Velocity().y, -3.0f);
}

}  // namespace
}  // namespace furrow
