/*
 * Checks the lerpers for position, rotation and scale, which blend a start into an end for a given
 * t and write the result to a target transform. The first two tests call OnSplashLoop directly
 * with chosen values of t, so no time passes in them. The later two hand lerpers to the splasher
 * and move its clock with Steps, where a step is a tenth of a second. There a splash reaches t = 1
 * on one step and reports its end on the next, and the expected counts rest on this.
 */
#include <functional>
#include <memory>
#include <string>

#include "game/splash/SplashPositionLerper_Transform.h"
#include "game/splash/SplashPositionLerper_Vector3.h"
#include "game/splash/SplashRotationLerper_Quaternioin.h"
#include "game/splash/SplashRotationLerper_Transform.h"
#include "game/splash/SplashRotationLerper_Vector3.h"
#include "game/splash/SplashScaleLerper_Transform.h"
#include "game/splash/SplashScaleLerper_Vector3.h"
#include "splash/SplashFixture.h"

namespace furrow {
namespace {

using namespace Tamarind::Splash;
using testing::RecordingObject;

class LerperTest : public testing::SplasherTest {
public:
    void SetUp() override {
        SplasherTest::SetUp();
        // Under a moved, turned and scaled parent, so world and local writes differ.
        GameObject* parent = GameObject::Create("Parent");
        parent->transform()->SetPosition(Vector3(5, 0, 0));
        parent->transform()->SetRotation(AngleAxis(30, Vector3(0, 1, 0)));
        parent->transform()->SetLocalScale(Vector3(2.0f));
        target = GameObject::Create("Target")->transform();
        target->SetParent(parent->transform(), false);
    }
    Transform* Endpoint(const std::string& name) { return GameObject::Create(name)->transform(); }

    Transform* target = nullptr;
};

// The tolerance bounds the length of the whole difference, not each component by itself.
void ExpectNear(const Vector3& got, const Vector3& want, float tolerance = 1e-3f) {
    EXPECT_NEAR(Distance(got, want), 0.0f, tolerance)
        << FormatVector3(got) << " vs " << FormatVector3(want);
}
// A quaternion and its negation describe the same rotation, so the dot product of two equal
// rotations is 1 or -1. Taking the absolute value accepts both signs.
void ExpectSameRotation(const Quaternion& got, const Quaternion& want) {
    EXPECT_NEAR(std::abs(Dot(got, want)), 1.0f, 1e-5f);
}

TEST_F(LerperTest, VectorLerpersBlendLinearlyWithTLimitedAndWriteTheRightValue) {
    const Vector3 a(10, 20, 30), b(30, 60, 80);
    // One row of the table: how to build a lerper for a target, how to read the value it holds,
    // and how to read what it wrote to the transform. The maker is a function because each row
    // needs two lerpers, one with a target and one without.
    struct Case {
        const char* name;
        std::function<std::shared_ptr<SplashLerper>(Transform* target)> make;
        std::function<Vector3(const SplashLerper&)> current;
        std::function<Vector3(const Transform&)> written;
    };
    // The cast is not checked at run time, so a row must pair its lerper with the reader for its
    // own base type: vectorValue for fixed endpoints, transformValue for endpoints taken from
    // transforms.
    auto vectorValue = [](const SplashLerper& l) {
        return static_cast<const SplashLerper_Vector3&>(l).CurrentValue();
    };
    auto transformValue = [](const SplashLerper& l) {
        return static_cast<const SplashLerper_Transform<Vector3>&>(l).CurrentValue();
    };
    Transform* from = Endpoint("From");
    Transform* to = Endpoint("To");
    from->SetPosition(a);
    to->SetPosition(b);
    // The scale rows need transforms of their own, since they blend the endpoints' local scales
    // while the position rows blend their positions.
    Transform* small = Endpoint("Small");
    Transform* large = Endpoint("Large");
    small->SetLocalScale(a);
    large->SetLocalScale(b);
    // Position is read in world space and scale in local space. Under the parent set up above, a
    // lerper that wrote to the other space would give different numbers. The Euler row reuses the
    // same vectors as degrees; they stay between 10 and 80, so the angles read back from the
    // rotation are the same three numbers.
    const Case cases[] = {
        {"position",
         [&](Transform* t) {
             return std::make_shared<SplashPositionLerper_Vector3>(a, b, 1.0f, t);
         },
         vectorValue, [](const Transform& t) { return t.Position(); }},
        {"position between transforms",
         [&](Transform* t) {
             return std::make_shared<SplashPositionLerper_Transform>(from, to, 1.0f, t);
         },
         transformValue, [](const Transform& t) { return t.Position(); }},
        {"Euler angles",
         [&](Transform* t) {
             return std::make_shared<SplashRotationLerper_Vector3>(a, b, 1.0f, t);
         },
         vectorValue, [](const Transform& t) { return t.EulerAngles(); }},
        {"scale",
         [&](Transform* t) { return std::make_shared<SplashScaleLerper_Vector3>(a, b, 1.0f, t); },
         vectorValue, [](const Transform& t) { return t.LocalScale(); }},
        {"scale between transforms",
         [&](Transform* t) {
             return std::make_shared<SplashScaleLerper_Transform>(small, large, 1.0f, t);
         },
         transformValue, [](const Transform& t) { return t.LocalScale(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto lerper = c.make(target);
        EXPECT_EQ(lerper->Duratrion(), 1.0f);
        for (float t : {-0.5f, 0.0f, 0.25f, 1.0f, 1.5f}) {
            SCOPED_TRACE(t);
            // For t = 0.25 this gives (10, 20, 30) + (20, 40, 50) * 0.25 = (15, 30, 42.5). The
            // values -0.5 and 1.5 lie outside the range and must give exactly a and b.
            const Vector3 want = a + (b - a) * Clamp01(t);
            lerper->OnSplashLoop(t);
            ExpectNear(c.current(*lerper), want);
            ExpectNear(c.written(*target), want);
        }
        // Without a target the value is still computed.
        auto untargeted = c.make(nullptr);
        untargeted->OnSplashLoop(0.5f);
        ExpectNear(c.current(*untargeted), (a + b) * 0.5f);
    }
}

TEST_F(LerperTest, RotationLerpersTakeTheShorterArc) {
    // 270 degrees one way is 90 the other: halfway is a 45 degree turn back.
    const Quaternion start = QuatIdentity();
    const Quaternion end = AngleAxis(270, Vector3(0, 1, 0));
    Transform* from = Endpoint("From");
    Transform* to = Endpoint("To");
    from->SetRotation(start);
    to->SetRotation(end);
    auto byValue = std::make_shared<SplashRotationLerper_Quaternioin>(start, end, 1.0f, target);
    auto byTransform = std::make_shared<SplashRotationLerper_Transform>(from, to, 1.0f, target);
    // The casts give both list entries one pointer type, without which the loop's list could not
    // be deduced.
    for (SplashLerper* lerper : {static_cast<SplashLerper*>(byValue.get()),
                                 static_cast<SplashLerper*>(byTransform.get())}) {
        lerper->OnSplashLoop(0.5f);
        // Blending the angle itself would give 135 degrees here, the middle of the long way round.
        ExpectSameRotation(target->Rotation(), AngleAxis(-45, Vector3(0, 1, 0)));
        // A t above 1 is held at 1, so the rotation stops at the end and does not turn past it.
        lerper->OnSplashLoop(2.0f);
        ExpectSameRotation(target->Rotation(), end);
    }
    ExpectSameRotation(byValue->CurrentValue(), end);
    ExpectSameRotation(byTransform->CurrentValue(), end);
}

TEST_F(LerperTest, TransformEndpointsAreFollowedAndADestroyedOneHoldsItsLastValue) {
    RecordingObject* object = Object();
    Transform* from = Endpoint("From");
    // The end is held in a Ref because it is destroyed below, and a Ref can then be tested where a
    // plain pointer would dangle.
    Ref<Transform> to = Endpoint("To");
    to->SetPosition(Vector3(10, 0, 0));
    auto lerper = std::make_shared<SplashPositionLerper_Transform>(from, to.Get(), 1.0f, target);
    splasher->StartSplash(lerper, object);
    Steps(5);  // t = 0.5
    ExpectNear(target->Position(), Vector3(5, 0, 0));

    to->SetPosition(Vector3(0, 0, 20));
    Steps(1);  // t = 0.6
    // The start is still at the origin, so 0.6 of the way to the moved end is 20 * 0.6 = 12. A
    // lerper that had copied the end when it was made would still be on the x axis.
    ExpectNear(target->Position(), Vector3(0, 0, 12));

    World::Current().DestroyImmediate(to->gameObject());
    ASSERT_FALSE(to);
    Steps(4);  // t = 1
    // The step that reaches t = 1 writes the final value but does not report the end yet.
    EXPECT_EQ(object->ends, 0);
    ExpectNear(target->Position(), Vector3(0, 0, 20));
    Steps(1);
    EXPECT_EQ(object->ends, 1) << "the splash still ends";
}

TEST_F(LerperTest, AnArrayStartAnimatesPositionRotationAndScaleTogether) {
    RecordingObject* object = Object();
    const std::vector<std::shared_ptr<ISplashLerper>> lerpers{
        std::make_shared<SplashPositionLerper_Vector3>(Vector3(0.0f), Vector3(1, 2, 3), 0.2f,
                                                       target),
        std::make_shared<SplashRotationLerper_Quaternioin>(
            QuatIdentity(), AngleAxis(90, Vector3(1, 0, 0)), 0.4f, target),
        std::make_shared<SplashScaleLerper_Vector3>(Vector3(1.0f), Vector3(3.0f), 0.6f, target),
    };
    EXPECT_EQ(splasher->StartSplash(lerpers, object), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(object->SplashIndexes(), (std::vector<int>{0, 1, 2}));

    // The durations 0.2, 0.4 and 0.6 take two, four and six steps, and each end comes one step
    // later: after three, five and seven steps in total.
    Steps(3);
    EXPECT_EQ(object->SplashIndexes(), (std::vector<int>{1, 2}));
    // The position keeps its final value after its own splash has ended, while the other two still
    // run.
    ExpectNear(target->Position(), Vector3(1, 2, 3));
    Steps(2);
    EXPECT_EQ(object->SplashIndexes(), std::vector<int>{2});
    ExpectSameRotation(target->Rotation(), AngleAxis(90, Vector3(1, 0, 0)));
    Steps(2);
    EXPECT_TRUE(object->SplashIndexes().empty());
    EXPECT_EQ(object->ends, 3);
    ExpectNear(target->LocalScale(), Vector3(3.0f));
}

}  // namespace
}  // namespace furrow
