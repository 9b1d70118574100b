/*
 * Checks how the random data in SplashData3D shapes a splash, by calling the lerpers directly with
 * no splasher running them. A test fills data, builds a lerper or a SplashHelper on it, calls
 * OnSplashStart and then OnSplashLoop with a progress from 0 to 1, and reads the result off the
 * target transform. The start has to come first, since each run takes its random draws anew. Where
 * an exact result is needed, a range is given equal ends, or a second generator with the same seed
 * replays the draws.
 */
#include <functional>
#include <memory>
#include <vector>

#include "engine/math/Random.h"
#include "game/splash/SplashHelper.h"
#include "game/splash/SplashPositionLerper_Transform.h"
#include "game/splash/SplashPositionLerper_Vector3.h"
#include "game/splash/SplashPosition_Transform.h"
#include "game/splash/SplashPosition_Vector3.h"
#include "game/splash/SplashRotationLerper_Quaternioin.h"
#include "game/splash/SplashRotationLerper_Transform.h"
#include "game/splash/SplashRotationLerper_Vector3.h"
#include "game/splash/SplashRotation_Quaternioin.h"
#include "game/splash/SplashRotation_Transform.h"
#include "game/splash/SplashRotation_Vector3.h"
#include "game/splash/SplashScaleLerper_Transform.h"
#include "game/splash/SplashScaleLerper_Vector3.h"
#include "game/splash/SplashScale_Transform.h"
#include "game/splash/SplashScale_Vector3.h"
#include "splash/SplashFixture.h"

namespace furrow {
namespace {

using namespace Tamarind::Splash;

// GoogleTest builds a new fixture object for each test, so data begins at its defaults every time.
// The lerpers get its address, and as locals of the test body they are gone before it is.
class SplashDataTest : public testing::EngineTest {
public:
    Transform* Make(const std::string& name) { return GameObject::Create(name)->transform(); }
    SplashData3D data;
};

// A hump: 0 at both ends, 1 in the middle.
Curve Hump() {
    // The slopes 4, 0 and -4 are those of the parabola 4t(1 - t), which is 0.75 at a quarter of
    // the way and flat at its top.
    return Curve({{0.0f, 0.0f, 4.0f, 4.0f}, {0.5f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, -4.0f, -4.0f}});
}

// Runs each game lerper beside its plain counterpart, with the same end points but a target of its
// own, and compares what the two targets show. With data left at its defaults the random layer
// must add nothing, so a difference points at the game lerper's own blending.
TEST_F(SplashDataTest, WithoutCurvesOrOffsetsEveryGameLerperMatchesItsPlainLerper) {
    const Vector3 a(10, 20, 30), b(30, 50, 80);
    // The same two vectors serve as positions, Euler angles and scales, and the quaternions are
    // made from them, so all seven cases share one pair of end points.
    const Quaternion qa = FromEuler(a), qb = FromEuler(b);
    Transform* from = Make("From");
    Transform* to = Make("To");
    from->SetPositionAndRotation(a, qa);
    from->SetLocalScale(a);
    to->SetPositionAndRotation(b, qb);
    to->SetLocalScale(b);
    Transform* plainTarget = Make("Plain");
    Transform* gameTarget = Make("Game");

    using Pair = std::pair<std::shared_ptr<SplashLerper>, std::shared_ptr<SplashLerper>>;
    struct Case {
        const char* name;
        Pair lerpers;
        // Picks out of a target the one property its case moves, reduced to a vector so that a
        // single distance check fits positions, rotations and scales.
        std::function<Vector3(const Transform&)> read;
    };
    auto position = [](const Transform& t) { return t.Position(); };
    // A turned probe shows the whole rotation, roll included.
    auto turned = [](const Transform& t) { return t.Rotation() * Vector3(1, 2, 3); };
    auto scale = [](const Transform& t) { return t.LocalScale(); };
    const Case cases[] = {
        {"position",
         {std::make_shared<SplashPositionLerper_Vector3>(a, b, 1.0f, plainTarget),
          std::make_shared<SplashPosition_Vector3>(a, b, 1.0f, gameTarget, &data)},
         position},
        {"position between transforms",
         {std::make_shared<SplashPositionLerper_Transform>(from, to, 1.0f, plainTarget),
          std::make_shared<SplashPosition_Transform>(from, to, 1.0f, gameTarget, &data)},
         position},
        {"Euler angles",
         {std::make_shared<SplashRotationLerper_Vector3>(a, b, 1.0f, plainTarget),
          std::make_shared<SplashRotation_Vector3>(a, b, 1.0f, gameTarget, &data)},
         turned},
        {"rotation",
         {std::make_shared<SplashRotationLerper_Quaternioin>(qa, qb, 1.0f, plainTarget),
          std::make_shared<SplashRotation_Quaternioin>(qa, qb, 1.0f, gameTarget, &data)},
         turned},
        {"rotation between transforms",
         {std::make_shared<SplashRotationLerper_Transform>(from, to, 1.0f, plainTarget),
          std::make_shared<SplashRotation_Transform>(from, to, 1.0f, gameTarget, &data)},
         turned},
        {"scale",
         {std::make_shared<SplashScaleLerper_Vector3>(a, b, 1.0f, plainTarget),
          std::make_shared<SplashScale_Vector3>(a, b, 1.0f, gameTarget, &data)},
         scale},
        {"scale between transforms",
         {std::make_shared<SplashScaleLerper_Transform>(from, to, 1.0f, plainTarget),
          std::make_shared<SplashScale_Transform>(from, to, 1.0f, gameTarget, &data)},
         scale},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& [plain, game] = c.lerpers;
        plain->OnSplashStart();
        game->OnSplashStart();
        // Both ends are included along with two uneven points inside, where a different easing
        // would show; a linear and a symmetric curve would still agree at 0.5.
        for (float t : {0.0f, 0.3f, 0.7f, 1.0f}) {
            plain->OnSplashLoop(t);
            game->OnSplashLoop(t);
            EXPECT_NEAR(Distance(c.read(*plainTarget), c.read(*gameTarget)), 0.0f, 1e-4f) << t;
        }
    }
}

// Pins the order in which SplashHelper uses up random numbers. A generator with the same seed
// repeats the expected draws one by one, so swapping, adding or dropping a draw in the helper
// changes the values compared here.
TEST_F(SplashDataTest, ARunDrawsItsValuesInOrderCurveWobbleAxisByAxisThenStartThenEnd) {
    data.lerpCurves = {Curve::Constant(0.1f), Curve::Constant(0.2f), Curve::Constant(0.3f)};
    const std::vector<Curve> wobbleCurves{Curve::Constant(1.0f), Curve::Constant(2.0f)};
    SingleAxisDynamicOffsetData* wobble[] = {&data.lerpOffset.XAxis, &data.lerpOffset.YAxis,
                                             &data.lerpOffset.ZAxis};
    // Each axis gets a multiplier range of its own, 1 to 2 for x, 2 to 3 for y and 3 to 4 for z,
    // so a value given to the wrong axis does not match.
    for (int i = 0; i < 3; ++i) {
        wobble[i]->offsetMultiplier = Vector2(1.0f + i, 2.0f + i);
        wobble[i]->offsetCurve = wobbleCurves;
    }
    SingleAxisOffsetData* offsets[] = {&data.startOffset.XAxis, &data.startOffset.YAxis,
                                       &data.startOffset.ZAxis, &data.endOffset.XAxis,
                                       &data.endOffset.YAxis,   &data.endOffset.ZAxis};
    // The six ranges differ as well: start x draws from -1 to 1 with a multiplier of 10 to 20, end
    // z from -6 to 6 with 15 to 25.
    for (int i = 0; i < 6; ++i) {
        offsets[i]->offsetRange = Vector2(-1.0f - i, 1.0f + i);
        offsets[i]->offsetMultiplier = Vector2(10.0f + i, 20.0f + i);
    }

    // Has to come right before the helper is built: any other draw from the global generator in
    // between would put it out of step with g.
    Random::InitState(1234);
    const SplashHelper helper(data);

    RandomGenerator g(1234);
    // The whole-number range must leave out its upper end, as the result indexes three curves and
    // may only be 0, 1 or 2.
    EXPECT_EQ(helper.LerpCurve(), data.lerpCurves[static_cast<size_t>(g.Range(0, 3))]);
    const float values[] = {helper.xOffsetValue(), helper.yOffsetValue(), helper.zOffsetValue()};
    const Curve* curves[] = {&helper.xOffsetCurve(), &helper.yOffsetCurve(),
                             &helper.zOffsetCurve()};
    // For each axis the multiplier is drawn first and then the curve index, before the next axis
    // begins. The helper's getters were read in another order above, so the match also shows that
    // the draws were made beforehand and not by the getters.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(values[i], g.Range(1.0f + i, 2.0f + i));
        EXPECT_EQ(*curves[i], wobbleCurves[static_cast<size_t>(g.Range(0, 2))]);
    }
    float expected[6];
    for (int i = 0; i < 6; ++i) {
        // Kept in a variable of its own because C++ does not fix which factor of a product is
        // evaluated first; with both calls in one expression the two draws could trade places.
        const float r = g.Range(-1.0f - i, 1.0f + i);
        expected[i] = r * g.Range(10.0f + i, 20.0f + i);
    }
    EXPECT_EQ(helper.StartValueOffset(), Vector3(expected[0], expected[1], expected[2]));
    EXPECT_EQ(helper.EndValueOffset(), Vector3(expected[3], expected[4], expected[5]));
    // After 1 + 3 * 2 + 6 * 2 = 19 draws both generators must stand at the same point, so their
    // next raw numbers agree.
    EXPECT_EQ(Random::Global().NextUInt64(), g.NextUInt64()) << "no draw more, none fewer";
}

// Shows that the limit applies to the blend between the end points and not to the wobble added
// afterwards.
TEST_F(SplashDataTest, AnOvershootingCurveStopsAtTheEndButTheWobbleStillAdds) {
    data.lerpCurves = {Curve({{0.0f, 0.0f}, {0.5f, 1.6f}, {1.0f, 1.0f}})};
    data.lerpOffset.YAxis.offsetMultiplier = Vector2(2.0f, 2.0f);
    data.lerpOffset.YAxis.offsetCurve = {Hump()};
    Transform* target = Make("Target");
    SplashPosition_Vector3 lerper(Vector3(0.0f), Vector3(10, 0, 0), 1.0f, target, &data);
    lerper.OnSplashStart();

    // Here the curve gives 1.6, which unclamped would put x at 16; it is held at 10. The hump is
    // at 1 and the multiplier is fixed at 2, so y is 2.
    lerper.OnSplashLoop(0.5f);
    EXPECT_NEAR(Distance(target->Position(), Vector3(10, 2, 0)), 0.0f, 1e-5f);
    // The curve is back at 1 and the hump at 0, so the target lands exactly on the end point.
    lerper.OnSplashLoop(1.0f);
    EXPECT_NEAR(Distance(target->Position(), Vector3(10, 0, 0)), 0.0f, 1e-5f);
}

// Starts one and the same lerper three times. Offsets drawn once at construction would make all
// three landings equal.
TEST_F(SplashDataTest, EveryRunDrawsItsOwnOffsets) {
    data.endOffset.XAxis.offsetRange = Vector2(-1.0f, 1.0f);
    data.endOffset.ZAxis.offsetRange = Vector2(-1.0f, 1.0f);
    Transform* target = Make("Target");
    SplashPosition_Vector3 lerper(Vector3(0.0f), Vector3(10, 0, 0), 1.0f, target, &data);
    std::vector<Vector3> landings;
    for (int run = 0; run < 3; ++run) {
        lerper.OnSplashStart();
        lerper.OnSplashLoop(1.0f);
        landings.push_back(target->Position());
        // The farthest landing is a corner of the square from -1 to 1 in x and z, at a distance of
        // sqrt(1 + 1); the small extra allows for rounding.
        EXPECT_LE(Distance(landings.back(), Vector3(10, 0, 0)), std::sqrt(2.0f) + 1e-5f);
    }
    EXPECT_NE(landings[0], landings[1]);
    EXPECT_NE(landings[1], landings[2]);
}

TEST_F(SplashDataTest, RotationOffsetsTurnTheEndPointsFirstAndTheWobbleTurnsTheResult) {
    // Fixed draws: start turned 30 degrees about x, wobble a steady 20 degrees about z.
    data.startOffset.XAxis.offsetRange = Vector2(30.0f, 30.0f);
    data.lerpOffset.ZAxis.offsetMultiplier = Vector2(20.0f, 20.0f);
    data.lerpOffset.ZAxis.offsetCurve = {Curve::Constant(1.0f)};
    const Quaternion start = AngleAxis(90, Vector3(0, 1, 0));
    Transform* target = Make("Target");
    SplashRotation_Quaternioin lerper(start, start, 1.0f, target, &data);
    lerper.OnSplashStart();
    lerper.OnSplashLoop(0.0f);

    // Multiplying on the right turns about the already turned axes. At progress 0 only the start
    // end point counts, so the end's missing offset plays no part.
    const Quaternion want = start * FromEuler(30, 0, 0) * FromEuler(0, 0, 20);
    // A quaternion and its negative are the same rotation, hence the absolute value: 1 means
    // equal, whichever sign came out.
    EXPECT_NEAR(std::abs(Dot(target->Rotation(), want)), 1.0f, 1e-5f);
    const Quaternion composedTheOtherWay = FromEuler(30, 0, 0) * start * FromEuler(0, 0, 20);
    // Guards the check above against an order that makes no difference. For these angles the two
    // products have a dot of cos(15°) squared, about 0.933, well under the bound.
    EXPECT_LT(std::abs(Dot(target->Rotation(), composedTheOtherWay)), 0.999f);
}

TEST_F(SplashDataTest, DurationsAndCurvesComeFromTheData) {
    data.durationRange = Vector2(0.3f, 0.5f);
    EXPECT_EQ(data.GetLerpCurve(), Curve::Linear(0, 0, 1, 1)) << "no curves: linear";
    data.lerpCurves = {Curve::Constant(1.0f), Curve::Constant(2.0f)};
    bool seen[2] = {false, false};
    for (int i = 0; i < 50; ++i) {
        const float d = data.GetDuration();
        EXPECT_TRUE(d >= 0.3f && d <= 0.5f) << d;
        // The constant curves return 1 or 2, so subtracting 1 gives the index of the curve that
        // was picked. With even odds, 50 picks that miss one of them are practically impossible.
        seen[static_cast<int>(data.GetLerpCurve().Evaluate(0.0f)) - 1] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1]);
}

}  // namespace
}  // namespace furrow
