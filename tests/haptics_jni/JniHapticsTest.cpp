// The real vibration manager over the JNI bridge and a fake phone: which Java calls each API
// level makes, and that Java errors stay inside the manager without leaking references.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "game/audio/VibrationJniBridge.h"
#include "game/audio/VibrationManager.h"
#include "haptics_jni/FakeAndroid.h"
#include "support/EngineFixture.h"

namespace furrow::testing {
namespace {

using MonetizationTools::JniVibratorBridge;
using MonetizationTools::VibrationManager;
using RefKind = FakeJavaWorld::RefKind;
using Strings = std::vector<std::string>;

class JniHapticsTest : public EngineTest {
public:
    // The local activity reference is dropped once the bridge is built, so later calls have to
    // work on a reference the bridge took for itself. The lambda holds a raw pointer to the world,
    // so java must outlive the bridge.
    void Boot(int sdk) {
        java = std::make_unique<FakeAndroid>(sdk);
        jobject activity = java->ActivityRef();
        VibrationManager::UseBridge(std::make_shared<JniVibratorBridge>(
            [w = java.get()] { return w->Env(); }, activity));
        java->Env()->DeleteLocalRef(activity);
    }
    void TearDown() override {
        EngineTest::TearDown();
        // Dropping the bridge has to come before the counts: until then its global reference to
        // the activity is still live and the expected zero cannot hold. It must also happen while
        // java exists, since the bridge gets its JNIEnv from there.
        VibrationManager::UseBridge(nullptr);
        if (!java) return;
        EXPECT_EQ(java->LiveRefs(RefKind::Global), 0);  // the bridge let the activity go
        EXPECT_EQ(java->Violations(), Strings{});
    }
    VibrationManager* Manager() {
        return GameObject::Create("Haptics")->AddComponent<VibrationManager>();
    }
    // The order here fixes the order of the expected logs in LevelCase: tick, click, heavy click,
    // double click, a 40 ms one-shot, cancel.
    static void EveryKind() {
        VibrationManager::TICK();
        VibrationManager::CLICK();
        VibrationManager::HEAVY_CLICK();
        VibrationManager::DOUBLE_CLICK();
        VibrationManager::CreateOneShot(40);
        VibrationManager::Cancel();
    }
    // The activity's, the vibrator's and, from API level 26, the effect class's.
    void ExpectOnlyTheManagersReferences(int sdk) {
        EXPECT_EQ(java->LiveRefs(RefKind::Local), 0);
        EXPECT_EQ(java->LiveRefs(RefKind::Global), sdk < 26 ? 2 : 3);
        EXPECT_EQ(java->Pending(), std::nullopt);
    }

    std::unique_ptr<FakeAndroid> java;
};

struct LevelCase {
    int sdk;
    Strings calls;
    friend void PrintTo(const LevelCase& c, std::ostream* os) { *os << "API " << c.sdk; }
};

class JniLevelTest : public JniHapticsTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(JniLevelTest, EachLevelMakesItsOwnJavaCalls) {
    const int sdk = GetParam().sdk;
    Boot(sdk);
    VibrationManager* m = Manager();
    EXPECT_EQ(m->ApiLevel(), sdk);
    EXPECT_TRUE(m->HasVibrator());
    EveryKind();
    EXPECT_EQ(java->calls, GetParam().calls);
    ExpectOnlyTheManagersReferences(sdk);
    // Destroying the manager must free its vibrator and effect class. The one global left is the
    // activity's, which the installed bridge holds until TearDown.
    world().DestroyImmediate(m->gameObject());
    EXPECT_EQ(java->LiveRefs(RefKind::Global), 1);
}

// At API 28 each of the four click kinds becomes the same pair of calls, build then play, with 9
// ms at amplitude 12.
const Strings clicksOnOneShots{
    "createOneShot(9, 12)", "vibrate(oneShot(9, 12))", "createOneShot(9, 12)",
    "vibrate(oneShot(9, 12))", "createOneShot(9, 12)", "vibrate(oneShot(9, 12))",
    "createOneShot(9, 12)", "vibrate(oneShot(9, 12))"};

Strings Join(std::vector<Strings> parts) {
    Strings all;
    for (const Strings& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// API 25 passes bare milliseconds to vibrate, 28 wraps them in one-shot effects, and 30 asks for
// predefined effects, where 2, 0, 5 and 1 are tick, click, heavy click and double click. The 40 ms
// pulse stays a one-shot at 30, with -1 for the default amplitude.
INSTANTIATE_TEST_SUITE_P(
    Levels, JniLevelTest,
    ::testing::Values(
        LevelCase{25,
                  {"getSystemService(vibrator)", "hasVibrator()", "vibrate(9)", "vibrate(9)",
                   "vibrate(9)", "vibrate(9)", "vibrate(40)", "cancel()"}},
        LevelCase{28, Join({{"getSystemService(vibrator)", "hasVibrator()"},
                            clicksOnOneShots,
                            {"createOneShot(40, -1)", "vibrate(oneShot(40, -1))", "cancel()"}})},
        LevelCase{30,
                  {"getSystemService(vibrator)", "hasVibrator()", "createPredefined(2)",
                   "vibrate(predefined(2))", "createPredefined(0)", "vibrate(predefined(0))",
                   "createPredefined(5)", "vibrate(predefined(5))", "createPredefined(1)",
                   "vibrate(predefined(1))", "createOneShot(40, -1)", "vibrate(oneShot(40, -1))",
                   "cancel()"}}),
    [](const auto& info) { return "Api" + std::to_string(info.param.sdk); });

struct ThrowCase {
    int sdk;
    std::string throws;
    friend void PrintTo(const ThrowCase& c, std::ostream* os) {
        *os << "API " << c.sdk << " " << c.throws;
    }
};

class JniThrowTest : public JniHapticsTest, public ::testing::WithParamInterface<ThrowCase> {};

TEST_P(JniThrowTest, AThrowingJavaCallIsLoggedOnceAndNeverReachesGameplay) {
    const int sdk = GetParam().sdk;
    Boot(sdk);
    // Armed before the manager exists, and the capture is opened before it too, so a line logged
    // during start-up would count towards the total.
    java->ThrowOn(GetParam().throws, "java/lang/SecurityException");
    log::Capture capture;
    VibrationManager* m = Manager();
    EXPECT_NO_THROW(EveryKind());
    // The second round matters for cancel()V, which a single round reaches only once: it takes a
    // repeat to show that a further failure adds no line.
    EXPECT_NO_THROW(EveryKind());
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_NE(capture.Lines()[0].text.find(GetParam().throws), std::string::npos);
    ExpectOnlyTheManagersReferences(sdk);
    world().DestroyImmediate(m->gameObject());
    EXPECT_EQ(java->LiveRefs(RefKind::Global), 1);
}

// Tests are named by index because the signatures contain characters, such as parentheses, that
// GoogleTest does not accept in names.
INSTANTIATE_TEST_SUITE_P(
    Throws, JniThrowTest,
    ::testing::Values(ThrowCase{25, "vibrate(J)V"},
                      ThrowCase{28, "vibrate(Landroid/os/VibrationEffect;)V"},
                      ThrowCase{30, "vibrate(Landroid/os/VibrationEffect;)V"},
                      ThrowCase{30, "createPredefined(I)Landroid/os/VibrationEffect;"},
                      ThrowCase{28, "cancel()V"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

}  // namespace
}  // namespace furrow::testing
