/*
 * Drives pooled tweeners with exact frame lengths and checks what they report, when they complete
 * and how they return to their pools. A test takes a tweener from its prefab with Create and
 * starts it with Tween, passing a helper that holds the ends, time, curve and callbacks; a
 * Recorder stores each reported value with its frame number. Finishing or cancelling deactivates
 * the tweener, which makes it available again. The later tests cover a component that fades a
 * material colour with such a tweener.
 */
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Scene.h"
#include "game/GameTypes.h"
#include "game/core/Pool.h"
#include "engine/render/MeshRenderer.h"
#include "game/splash/MaterialPropertyLerper_Color.h"
#include "game/splash/Tweener_Color.h"
#include "game/splash/Tweener_Float.h"
#include "game/splash/Tweener_Quaternioin.h"
#include "game/splash/Tweener_Vector3.h"
#include "support/EngineFixture.h"

namespace furrow {
namespace {

// Frames of 1/64 s add up exactly, so "the frame in which 1 s is reached" is frame 64.
constexpr float kFrame = 1.0f / 64.0f;

class TweenTest : public testing::EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterGameTypes();
        Pool::InitPool();
        LoadScenes({{"level", [](Scene&) {}}});
        // The engine's frame counter need not be zero here, so Frame() counts from this point and
        // the first step of a test reports frame 1.
        startFrame = Time::FrameCount();
    }

    template <class T>
    T* Prefab(const std::string& name) {
        return world().PrototypeScene().CreateObject(name)->AddComponent<T>();
    }
    void Steps(int n) { engine->RunFrames(n, kFrame); }
    int Frame() const { return static_cast<int>(Time::FrameCount() - startFrame); }

    // Records what a tween reports, with the frame it was reported in.
    template <class T>
    struct Recorder {
        std::vector<std::pair<int, T>> values;
        std::vector<int> completions;
    };
    template <class T>
    TweenValueHelper<T> Record(Recorder<T>& r, T from, T to, float time, Curve curve = {},
                               bool physics = false) {
        // Both callbacks keep a reference to r, so the recorder has to outlive the tween: a tween
        // must finish or be cancelled before its Recorder goes out of scope.
        return TweenValueHelper<T>(
            from, to, time, physics, std::move(curve),
            [this, &r](T v) { r.values.emplace_back(Frame(), v); },
            [this, &r] { r.completions.push_back(Frame()); });
    }

    uint64_t startFrame = 0;
};

TEST_F(TweenTest, FloatTweenReportsHalfwayAndCompletesOnceInTheFrameOfItsEndValue) {
    auto* prefab = Prefab<Tweener_Float>("Tween");
    Recorder<float> r;
    Tweener_Float* tweener = Tweener_Float::Create(prefab)->Tween(Record(r, 0.0f, 10.0f, 1.0f));

    // 32 frames of 1/64 s make exactly 0.5 s, so the value is halfway from 0 to 10. One value is
    // reported per frame, starting with the first.
    Steps(32);
    ASSERT_EQ(r.values.size(), 32u);
    EXPECT_FLOAT_EQ(r.values.back().second, 5.0f);
    Steps(32);
    // The end value and the completion belong to the same frame, 64. Ten further frames must add
    // neither a value nor a second completion.
    EXPECT_EQ(r.values.back(), std::make_pair(64, 10.0f));
    EXPECT_EQ(r.completions, (std::vector<int>{64}));
    Steps(10);
    EXPECT_EQ(r.values.size(), 64u);
    EXPECT_EQ(r.completions.size(), 1u);

    EXPECT_FALSE(tweener->gameObject()->ActiveSelf());
    EXPECT_FALSE(tweener->isTweenAllowed);
    ASSERT_NE(tweener->Values(), nullptr) << "a float tweener keeps its record";
    EXPECT_TRUE(tweener->Values()->hasFinished);
    EXPECT_EQ(Tweener_Float::Create(prefab), tweener) << "back in its pool";
}

TEST_F(TweenTest, TheCurveShapesEveryValueWithinTheEnds) {
    struct Case {
        const char* name;
        Curve curve;
        Curve expected;
    };
    const Curve linear = Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    const Curve ease = Curve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    // This curve peaks at 1.5 halfway through. Unclamped, a tween from 2 to 6 would reach 2 + 4 *
    // 1.5 = 8; clamped, it stays at 6. The next curve dips to -0.5, which would give 0 and is held
    // at 2.
    const Curve over(
        {{0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 1.5f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
    const Curve under(
        {{0.0f, 0.0f, 0.0f, 0.0f}, {0.3f, -0.5f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
    const Case cases[] = {
        {"no curve is linear", Curve(), linear},
        {"ease in and out", ease, ease},
        {"overshoot is clamped", over, over},
        {"undershoot is clamped", under, under},
    };
    auto* prefab = Prefab<Tweener_Float>("Tween");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder<float> r;
        // The cases share one running frame counter, so each notes where it began and measures its
        // own time from there.
        const int begin = Frame();
        Tweener_Float::Create(prefab)->Tween(Record(r, 2.0f, 6.0f, 1.0f, c.curve));
        // The tween needs 64 frames. The extra six show that it stops reporting, and leave the
        // tweener free for the next case.
        Steps(70);
        ASSERT_EQ(r.values.size(), 64u);
        for (const auto& [frame, value] : r.values) {
            const float t = static_cast<float>(frame - begin) / 64.0f;
            EXPECT_NEAR(value, 2.0f + 4.0f * Clamp01(c.expected.Evaluate(t)), 1e-5f) << "t " << t;
            EXPECT_GE(value, 2.0f);
            EXPECT_LE(value, 6.0f);
        }
    }
}

TEST_F(TweenTest, CancellStopsWithoutCallbacksAndReturnsToThePool) {
    auto* floats = Prefab<Tweener_Float>("Floats");
    Recorder<float> f;
    Tweener_Float* a = Tweener_Float::Create(floats)->Tween(Record(f, 0.0f, 1.0f, 1.0f));
    auto* vectors = Prefab<Tweener_Vector3>("Vectors");
    Recorder<Vector3> v;
    Tweener_Vector3* b =
        Tweener_Vector3::Create(vectors)->Tween(Record(v, Vector3(0.0f), Vector3(1.0f), 1.0f));
    Steps(10);

    a->Cancell();
    b->Cancell();
    // Without the cancel both tweens would have reached their end within these 80 frames, so the
    // unchanged count of 10 shows that they really stopped.
    Steps(80);
    EXPECT_EQ(f.values.size(), 10u);
    EXPECT_EQ(v.values.size(), 10u);
    EXPECT_TRUE(f.completions.empty());
    EXPECT_TRUE(v.completions.empty());
    EXPECT_FALSE(a->gameObject()->ActiveSelf());
    ASSERT_NE(a->Values(), nullptr);
    // A kept record tells a cancelled tween from a completed one: hasFinished stays false here,
    // whereas a full run sets it.
    EXPECT_FALSE(a->Values()->hasFinished);
    EXPECT_EQ(b->Values(), nullptr) << "a vector tweener lets its record go";
    EXPECT_EQ(Tweener_Vector3::Create(vectors), b);
}

TEST_F(TweenTest, AZeroOrNegativeTimeFinishesOnTheFirstStepWithTheEndValue) {
    auto* prefab = Prefab<Tweener_Float>("Tween");
    // Neither value can serve as a divisor for progress, since zero is undefined and a negative
    // time would run backwards. Both must go straight to the end value.
    for (float time : {0.0f, -1.0f}) {
        SCOPED_TRACE(time);
        Recorder<float> r;
        Tweener_Float* tweener = Tweener_Float::Create(prefab)->Tween(Record(r, 3.0f, 8.0f, time));
        EXPECT_TRUE(r.values.empty()) << "nothing runs inside Tween";
        Steps(1);
        ASSERT_EQ(r.values.size(), 1u);
        EXPECT_EQ(r.values[0].second, 8.0f);
        EXPECT_EQ(r.completions.size(), 1u);
        EXPECT_FALSE(tweener->gameObject()->ActiveSelf());
        // The second case reuses the tweener returned by the first, so the count is 1 both times.
        EXPECT_EQ(Pool::GetPool(prefab)->AvailableCount(), 1u);
    }
}

TEST_F(TweenTest, EachTweenerBlendsItsOwnKindOfValue) {
    {
        Recorder<Vector3> r;
        auto* tw = Tweener_Vector3::Create(Prefab<Tweener_Vector3>("V"))
                       ->Tween(Record(r, Vector3(0.0f), Vector3(2.0f, 4.0f, 6.0f), 1.0f));
        // Half of each end value here is exact in binary, so the midpoint can be compared without
        // a tolerance.
        Steps(32);
        EXPECT_EQ(r.values.back().second, Vector3(1.0f, 2.0f, 3.0f));
        Steps(32);
        EXPECT_EQ(r.values.back().second, Vector3(2.0f, 4.0f, 6.0f));
        EXPECT_EQ(tw->Values(), nullptr);
    }
    {
        Recorder<Color> r;
        auto* tw = Tweener_Color::Create(Prefab<Tweener_Color>("C"))
                       ->Tween(Record(r, Color{0.0f, 0.0f, 0.0f, 0.0f},
                                      Color{1.0f, 0.5f, 0.25f, 1.0f}, 1.0f));
        Steps(32);
        EXPECT_EQ(r.values.back().second, (Color{0.5f, 0.25f, 0.125f, 0.5f}));
        Steps(32);
        EXPECT_EQ(r.values.back().second, (Color{1.0f, 0.5f, 0.25f, 1.0f}));
        EXPECT_NE(tw->Values(), nullptr) << "a colour tweener keeps its record";
    }
    {
        Recorder<Quaternion> r;
        const Vector3 up(0.0f, 1.0f, 0.0f);
        auto* tw = Tweener_Quaternioin::Create(Prefab<Tweener_Quaternioin>("Q"))
                       ->Tween(Record(r, QuatIdentity(), AngleAxis(90.0f, up), 1.0f));
        Steps(32);
        EXPECT_LT(QuatAngle(r.values.back().second, AngleAxis(45.0f, up)), 0.05f);
        // The dot product of a quaternion with itself is its squared length, which is 1 for a
        // rotation. Averaging the components without normalising would give about 0.85 at this
        // midpoint and fail.
        EXPECT_NEAR(Dot(r.values.back().second, r.values.back().second), 1.0f, 1e-5f);
        Steps(32);
        EXPECT_LT(QuatAngle(r.values.back().second, AngleAxis(90.0f, up)), 0.05f);
        EXPECT_EQ(tw->Values(), nullptr);
    }
}

TEST_F(TweenTest, AVectorTweenerHandedOutAgainStartsWithoutItsOldRecord) {
    auto* prefab = Prefab<Tweener_Vector3>("V");
    Recorder<Vector3> r;
    Tweener_Vector3* tw =
        Tweener_Vector3::Create(prefab)->Tween(Record(r, Vector3(0.0f), Vector3(1.0f), 1.0f));
    Steps(5);
    // This bypasses Cancell, so the tween's record is still set when the object goes back. Taking
    // it again must clear that record, or the old tween would carry on and report to r.
    tw->gameObject()->SetActive(false);  // returned behind the tween's back
    EXPECT_EQ(Tweener_Vector3::Create(prefab), tw);
    EXPECT_EQ(tw->Values(), nullptr);
    Steps(5);
    EXPECT_EQ(r.values.size(), 5u);
}

TEST_F(TweenTest, PhysicsTweensAdvanceOncePerPhysicsStep) {
    auto* prefab = Prefab<Tweener_Float>("Tween");
    Recorder<float> frames, steps;
    Tweener_Float::Create(prefab)->Tween(Record(frames, 0.0f, 1.0f, 1.0f));
    Tweener_Float::Create(prefab)->Tween(Record(steps, 0.0f, 1.0f, 1.0f, {}, true));
    // Each frame of 1/30 s holds two steps of 1/60 s. The frame tween gets 10 updates and the
    // physics tween 20, yet both cover 10/30 = 20/60 = 1/3 s and end at the same value.
    engine->RunFrames(10, 1.0f / 30.0f);  // two physics steps per frame
    EXPECT_EQ(frames.values.size(), 10u);
    EXPECT_EQ(steps.values.size(), 20u);
    EXPECT_NEAR(frames.values.back().second, 1.0f / 3.0f, 1e-4f);
    EXPECT_NEAR(steps.values.back().second, 1.0f / 3.0f, 1e-4f);
}

// Sets up a one-second fade from red to blue without starting it, and counts end notifications per
// listener.
class LerperTest : public TweenTest {
public:
    void SetUp() override {
        TweenTest::SetUp();
        prefab = Prefab<Tweener_Color>("Fade");
        lerper = GameObject::Create("Glow")->AddComponent<MaterialPropertyLerper_Color>();
        lerper->start = red;
        lerper->end = blue;
        lerper->lerpTime = 1.0f;
        lerper->tweener_ColorPrefab = prefab;
    }
    void Ends(uintptr_t tag) {
        // The tag also indexes ends, which has three entries, so it must be from 0 to 2. Separate
        // tags let a test tell an old listener from a new one.
        lerper->OnLerpEnds.Add(DelegateKey::Tagged(this, tag), [this, tag] { ++ends[tag]; });
    }

    const Color red{1.0f, 0.0f, 0.0f, 1.0f};
    const Color blue{0.0f, 0.0f, 1.0f, 1.0f};
    Tweener_Color* prefab = nullptr;
    MaterialPropertyLerper_Color* lerper = nullptr;
    int ends[3] = {};
};

TEST_F(LerperTest, EnablingShowsStartAndOneFadeRunsToEnd) {
    // The component was first enabled in SetUp, before its start colour was assigned. Switching it
    // off and on makes the enable step run again with red in place.
    lerper->gameObject()->SetActive(false);
    lerper->gameObject()->SetActive(true);
    EXPECT_EQ(lerper->PropertyName(), "_Color");
    EXPECT_EQ(lerper->PropertyValue(), red);
    Ends(1);

    lerper->StartLerp();
    Tweener_Color* running = lerper->RunningTweener();
    ASSERT_NE(running, nullptr);
    // A second call during a fade must change nothing: the running tweener stays and no other is
    // taken from the pool.
    lerper->StartLerp();
    EXPECT_EQ(lerper->RunningTweener(), running);
    EXPECT_EQ(Pool::GetPool(prefab)->AvailableCount(), 0u);
    Steps(1);
    EXPECT_EQ(Pool::GetPool(prefab)->AvailableCount(), 0u) << "the second call took no tweener";

    // With the single step above this makes 32 frames, half of the fade, so red and blue are both
    // at 0.5.
    Steps(31);
    EXPECT_EQ(lerper->PropertyValue(), (Color{0.5f, 0.0f, 0.5f, 1.0f}));
    Steps(32);
    EXPECT_EQ(lerper->PropertyValue(), blue);
    EXPECT_EQ(ends[1], 1);
    EXPECT_EQ(lerper->RunningTweener(), nullptr);

    lerper->StartLerp();
    EXPECT_EQ(lerper->RunningTweener(), running) << "a finished fade frees its tweener";
}

TEST_F(LerperTest, TheFadeLandsInTheRenderersOwnPropertyBlock) {
    auto* renderer = lerper->gameObject()->AddComponent<MeshRenderer>();
    lerper->myRenderer = renderer;
    MaterialPropertyBlock other;
    other.SetColor("_Glow", red);
    // The renderer already holds a block with "_Glow". The fade therefore has to add "_Color" to
    // the existing block; setting a fresh one would lose the other property.
    renderer->SetPropertyBlock(other);
    lerper->StartLerp();
    Steps(64);
    MaterialPropertyBlock block;
    renderer->GetPropertyBlock(block);
    EXPECT_EQ(block.GetColor("_Color"), blue);
    EXPECT_EQ(block.GetColor("_Glow"), red) << "other properties of the block survive";
}

TEST_F(LerperTest, DisablingCancelsTheFadeAndDropsItsListeners) {
    Ends(1);
    lerper->StartLerp();
    Tweener_Color* running = lerper->RunningTweener();
    Steps(10);
    // The fade is 10 frames into its 64 when the object is switched off. Cancelling must return
    // the tweener without raising OnLerpEnds.
    lerper->gameObject()->SetActive(false);
    EXPECT_EQ(lerper->RunningTweener(), nullptr);
    EXPECT_FALSE(running->gameObject()->ActiveSelf());

    lerper->gameObject()->SetActive(true);
    // Only a listener added after the disable should hear the second fade end. If the first had
    // survived, ends[1] would be 1 after these 70 frames.
    Ends(2);
    lerper->StartLerp();
    Steps(70);
    EXPECT_EQ(ends[1], 0);
    EXPECT_EQ(ends[2], 1);
}

}  // namespace
}  // namespace furrow
