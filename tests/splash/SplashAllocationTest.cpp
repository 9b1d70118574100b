// This program counts heap allocations (COUNTS_ALLOCATIONS): pickups start splashes every
// frame, so a steady stream of them must settle into allocating nothing.
#include <memory>

#include "game/splash/SplashPosition_Vector3.h"
#include "game/splash/SplashRotation_Vector3.h"
#include "splash/SplashFixture.h"
#include "support/AllocationCounter.h"

namespace furrow {
namespace {

using Tamarind::Splash::MakeLerper;

// Counts the ends it hears, as a pickup listens to its flights.
class EndListener : public Component {
public:
    void OnFlightEnd() { ++ends; }
    void OnFlightStep(float) { ++steps; }
    int ends = 0;
    int steps = 0;
};

class SplashAllocationTest : public testing::SplashSceneTest {
public:
    void SetUp() override {
        SplashSceneTest::SetUp();
        // Curves drawn per run, as the content's splashes have them.
        data.lerpCurves = {Curve::EaseInOut(0, 0, 1, 1), Curve::Linear(0, 0, 1, 1)};
        data.lerpOffset.YAxis.offsetMultiplier = Vector2(1.5f, 2.5f);
        data.lerpOffset.YAxis.offsetCurve = {
            Curve({{0.0f, 0.0f, 4.0f, 4.0f}, {0.5f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, -4.0f, -4.0f}})};
        data.SetGraphic(GameObject::Create("Produce"));
        listener = GameObject::Create("Listener")->AddComponent<EndListener>();
    }

    // Two flights every frame, each on its own pooled carrier with a position and a spin,
    // the position heard by a member listener; each lasts three frames.
    void Frame() {
        for (int i = 0; i < 2; ++i) {
            SplashObject3D* object = handler->Get3DSplashObject(&data);
            auto position = MakeLerper<SplashPosition_Vector3>(
                Vector3(0.0f), Vector3(1, 0, 0), 0.3f, object->transform(), &data);
            position->SplashEndEvent().Add(listener, &EndListener::OnFlightEnd);
            position->SplashLoopEvent().Add(listener, &EndListener::OnFlightStep);
            auto spin = MakeLerper<SplashRotation_Vector3>(Vector3(0.0f), Vector3(360.0f), 0.3f,
                                                           object->transform(), &data);
            handler->StartSplash(std::move(position), object);
            handler->StartSplash(std::move(spin), object);
        }
        Steps(1);
    }

    SplashData3D data;
    EndListener* listener = nullptr;
};

TEST_F(SplashAllocationTest, ASteadyStreamOfPooledSplashesAllocatesNothing) {
    // Warm-up: the carriers' pool, the splasher's slots and the block pool fill.
    for (int i = 0; i < 100; ++i) Frame();
    const int endsBefore = listener->ends;
    const long before = test::AllocationCount();
    for (int i = 0; i < 200; ++i) Frame();
    EXPECT_EQ(test::AllocationCount() - before, 0);
    EXPECT_EQ(listener->ends - endsBefore, 400) << "every flight still ran to its end";
    EXPECT_GT(listener->steps, 0);
}

}  // namespace
}  // namespace furrow
