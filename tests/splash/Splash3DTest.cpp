/*
 * Checks 3D splash objects, which carry a graphic through the world and go back to a pool
 * afterwards. The data holds both the graphic to carry and the offset added to the straight path,
 * so SetGraphic must come before the request for a carrier. One test lets a flight finish and the
 * other switches the carrier off halfway; in both, asking the handler again and getting the same
 * carrier proves its return.
 */
#include <memory>

#include "game/splash/SplashPosition_Vector3.h"
#include "splash/SplashFixture.h"

namespace furrow {
namespace {

class Splash3DTest : public testing::SplashSceneTest {
public:
    void SetUp() override {
        SplashSceneTest::SetUp();
        // The curve climbs from 0 to 1 at half time and falls back to 0, so the offset vanishes at
        // both ends. The multiplier is a range, which puts the top of the arc between 1.5 and 2.5.
        data.lerpOffset.YAxis.offsetMultiplier = Vector2(1.5f, 2.5f);
        data.lerpOffset.YAxis.offsetCurve = {Curve(
            {{0.0f, 0.0f, 4.0f, 4.0f}, {0.5f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, -4.0f, -4.0f}})};
    }
    // A pickup-like graphic, turned and scaled, somewhere in the world.
    GameObject* Graphic(const char* name) {
        GameObject* go = GameObject::Create(name);
        // None of these values is neutral, so the checks can see that the carrier resets the
        // graphic's position, turn and scale.
        go->transform()->SetPosition(Vector3(9, 9, 9));
        go->transform()->SetEulerAngles(Vector3(0, 45, 0));
        go->transform()->SetLocalScale(Vector3(3.0f));
        return go;
    }
    SplashData3D data;
};

TEST_F(Splash3DTest, ASplashObjectCarriesItsGraphicAndLeavesItBehindInactiveAtTheEnd) {
    GameObject* produce = Graphic("Produce");
    data.SetGraphic(produce);
    Transform* plant = GameObject::Create("Plant")->transform();
    plant->SetPosition(Vector3(4, 0, 4));

    SplashObject3D* object = handler->Get3DSplashObject(&data, plant);
    EXPECT_TRUE(object->gameObject()->ActiveSelf());
    EXPECT_EQ(object->transform()->Parent(), plant);
    EXPECT_EQ(object->transform()->LocalPosition(), Vector3(0, 1, 0)) << "its local values kept";
    EXPECT_EQ(object->Graphic(), produce);
    EXPECT_EQ(produce->transform()->Parent(), object->transform());
    EXPECT_EQ(produce->transform()->LocalPosition(), Vector3(0.0f));
    EXPECT_EQ(produce->transform()->LocalScale(), Vector3(1.0f));
    EXPECT_NEAR(std::abs(Dot(produce->transform()->LocalRotation(), QuatIdentity())), 1.0f, 1e-6f);

    // Pop out of the plant: up in an arc, down beside it.
    const Vector3 from = plant->Position(), to = from + Vector3(1, 0, 0);
    handler->StartSplash(
        std::make_shared<SplashPosition_Vector3>(from, to, 0.4f, object->transform(), &data),
        object);
    // Two steps of 0.1 are half of the 0.4 seconds, where the curve is 1. Both endpoints have y =
    // 0, so the height is the multiplier itself.
    Steps(2);
    const float arcHeight = object->transform()->Position().y;
    EXPECT_TRUE(arcHeight >= 1.5f && arcHeight <= 2.5f) << arcHeight;
    EXPECT_NEAR(produce->transform()->Position().y, arcHeight, 1e-5f) << "the graphic goes along";
    Steps(2);
    EXPECT_NEAR(Distance(object->transform()->Position(), to), 0.0f, 1e-4f);

    Steps(1);
    EXPECT_FALSE(object->gameObject()->ActiveSelf());
    EXPECT_EQ(object->Graphic(), nullptr);
    // The carrier lets go of its reference, but the graphic remains its child and is hidden
    // because the carrier is switched off.
    EXPECT_EQ(produce->transform()->Parent(), object->transform());
    EXPECT_FALSE(produce->ActiveInHierarchy());

    // The pool hands the carrier out again for the next graphic.
    GameObject* coin = Graphic("Coin");
    data.SetGraphic(coin);
    EXPECT_EQ(handler->Get3DSplashObject(&data), object);
    EXPECT_EQ(object->transform()->Parent(), nullptr) << "no parent: the scene root";
    EXPECT_EQ(object->Graphic(), coin);
}

TEST_F(Splash3DTest, ASplashObjectTakenOffMidFlightStopsItsSplashesAndGoesBackToItsPool) {
    data.SetGraphic(Graphic("Produce"));
    SplashObject3D* object = handler->Get3DSplashObject(&data);
    auto lerper = std::make_shared<SplashPosition_Vector3>(Vector3(0.0f), Vector3(5, 0, 0), 1.0f,
                                                           object->transform(), &data);
    bool ended = false;
    lerper->SplashEndEvent().Add(DelegateKey::Tagged(this, 1), [&] { ended = true; });
    handler->StartSplash(lerper, object);
    Steps(3);

    // Nothing else stops the flight: switching the object off has to end its splashes by itself.
    object->gameObject()->SetActive(false);
    EXPECT_TRUE(object->SplashIndexes().empty());
    EXPECT_EQ(handler->RunningSplashCount(), 0u);
    // With the three steps before, this is well past the splash's one second, so a flight still
    // running would have reported its end by now.
    Steps(10);
    EXPECT_FALSE(ended);
    EXPECT_EQ(handler->Get3DSplashObject(&data), object);
}

}  // namespace
}  // namespace furrow
