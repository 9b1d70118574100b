/*
 * Drives the JNI vibrator bridge directly against a fake Java world and checks two promises: a
 * handle it gives out is a global reference that the caller frees with Release, and a Java failure
 * comes back as VibratorPlatformError with nothing pending or leaked. Boot builds the world and
 * then the bridge, Acquire collects the handles a manager would hold, and ExpectBalanced compares
 * the reference ledger with the number handed out. Failures are first named case by case, then
 * injected at each JNI step in turn.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/audio/VibrationJniBridge.h"
#include "haptics_jni/FakeAndroid.h"

namespace furrow::testing {
namespace {

using MonetizationTools::JniVibratorBridge;
using MonetizationTools::NativeRef;
using MonetizationTools::VibratorPlatformError;
using RefKind = FakeJavaWorld::RefKind;
using Strings = std::vector<std::string>;

// What the manager holds between calls.
struct Held {
    NativeRef vibrator = 0;
    NativeRef effectClass = 0;
    NativeRef effect = 0;
};

class JniBridgeTest : public ::testing::Test {
public:
    void Boot(int sdk) {
        // The old bridge deletes its activity reference through the world it was built on, so it
        // has to go before java is replaced.
        bridge.reset();
        java = std::make_unique<FakeAndroid>(sdk);
        jobject activity = java->ActivityRef();
        bridge = std::make_unique<JniVibratorBridge>([w = java.get()] { return w->Env(); },
                                                     activity);
        java->Env()->DeleteLocalRef(activity);  // the platform's own reference
    }
    // VibrationEffect arrived with API 26, so below that looking it up would throw and only the
    // vibrator is taken. The other handles stay zero, which Count reads as not held.
    Held Acquire() {
        Held held;
        held.vibrator = bridge->GetVibratorService();
        if (bridge->SdkInt() < 26) return held;
        held.effectClass = bridge->FindVibrationEffectClass();
        held.effect = bridge->CreateOneShot(held.effectClass, 10, 100);
        return held;
    }
    // Each nonzero handle is one global reference: 3 at API 30, 1 at API 25.
    static int Count(const Held& held) {
        return (held.vibrator != 0) + (held.effectClass != 0) + (held.effect != 0);
    }
    // No local reference left, no exception pending, no JNI misuse, and the only global
    // references are the activity's and those handed out.
    void ExpectBalanced(int handedOut) {
        EXPECT_EQ(java->LiveRefs(RefKind::Local), 0);
        // With three handles out, for example, the ledger must show 4 globals.
        EXPECT_EQ(java->LiveRefs(RefKind::Global), 1 + handedOut);
        EXPECT_EQ(java->Pending(), std::nullopt);
        EXPECT_EQ(java->Violations(), Strings{});
    }
    // A handle is the reference's own value as an integer, so it converts back for KindOf to look
    // up.
    static jobject Java(NativeRef ref) {
        return reinterpret_cast<jobject>(static_cast<std::uintptr_t>(ref));
    }

    // Declared before the bridge so that it is destroyed after it: the bridge's destructor still
    // deletes a global reference through this world.
    std::unique_ptr<FakeAndroid> java;
    std::unique_ptr<JniVibratorBridge> bridge;
};

TEST_F(JniBridgeTest, ReadsThePlatformAndHandsOutGlobalsThatReleaseFrees) {
    Boot(30);
    EXPECT_EQ(bridge->SdkInt(), 30);
    ExpectBalanced(0);

    const NativeRef vibrator = bridge->GetVibratorService();
    const NativeRef effectClass = bridge->FindVibrationEffectClass();
    EXPECT_EQ(java->KindOf(Java(vibrator)), RefKind::Global);
    EXPECT_EQ(java->KindOf(Java(effectClass)), RefKind::Global);
    EXPECT_TRUE(bridge->HasVibrator(vibrator));
    struct Field {
        const char* name;
        int value;
    };
    for (Field f : {Field{"DEFAULT_AMPLITUDE", -1}, Field{"EFFECT_CLICK", 0},
                    Field{"EFFECT_DOUBLE_CLICK", 1}, Field{"EFFECT_HEAVY_CLICK", 5},
                    Field{"EFFECT_TICK", 2}}) {
        EXPECT_EQ(bridge->GetStaticInt(effectClass, f.name), f.value) << f.name;
    }
    // HasVibrator and GetStaticInt hand nothing out, so the count is still the vibrator and the
    // effect class.
    ExpectBalanced(2);

    const NativeRef oneShot = bridge->CreateOneShot(effectClass, 40, 200);
    const NativeRef predefined = bridge->CreatePredefined(effectClass, 5);
    EXPECT_EQ(java->KindOf(Java(oneShot)), RefKind::Global);
    bridge->VibrateEffect(vibrator, oneShot);
    bridge->VibrateEffect(vibrator, predefined);
    bridge->VibrateMilliseconds(vibrator, 30);
    bridge->Cancel(vibrator);
    EXPECT_EQ(java->calls, (Strings{"getSystemService(vibrator)", "hasVibrator()",
                                    "createOneShot(40, 200)", "createPredefined(5)",
                                    "vibrate(oneShot(40, 200))", "vibrate(predefined(5))",
                                    "vibrate(30)", "cancel()"}));
    // Playing an effect does not use up its handle; both effects stay live until Release.
    ExpectBalanced(4);

    for (NativeRef ref : {vibrator, effectClass, oneShot, predefined}) bridge->Release(ref);
    // Releasing zero must do nothing, so a caller can pass on a handle it never got.
    bridge->Release(0);
    ExpectBalanced(0);
}

TEST_F(JniBridgeTest, OwnsItsActivityReferenceAndReportsNoServiceAsNone) {
    Boot(25);
    EXPECT_EQ(bridge->SdkInt(), 25);
    java->serviceExists = false;
    EXPECT_EQ(bridge->GetVibratorService(), 0u);  // works on its own reference of the activity
    EXPECT_EQ(java->calls, Strings{"getSystemService(vibrator)"});
    // No Java method runs for a zero handle: the call log is still one entry long further down.
    EXPECT_FALSE(bridge->HasVibrator(0));
    ExpectBalanced(0);
    bridge.reset();
    EXPECT_EQ(java->LiveRefs(RefKind::Global), 0);
    EXPECT_EQ(java->Violations(), Strings{});

    // Without an activity there is no service to ask for.
    JniVibratorBridge noActivity([w = java.get()] { return w->Env(); }, nullptr);
    EXPECT_EQ(noActivity.GetVibratorService(), 0u);
    EXPECT_EQ(java->calls.size(), 1u);

    // A thread that cannot reach Java fails like any platform call.
    JniVibratorBridge noEnv([] { return static_cast<JNIEnv*>(nullptr); }, nullptr);
    // With no activity there is nothing to reference, so construction succeeds and the missing
    // environment shows only at the first call.
    EXPECT_THROW(noEnv.SdkInt(), VibratorPlatformError);
    jobject activity = java->ActivityRef();
    // Here the constructor needs the environment at once, to take its own reference of the
    // activity, so it throws itself.
    EXPECT_THROW(JniVibratorBridge([] { return static_cast<JNIEnv*>(nullptr); }, activity),
                 VibratorPlatformError);
}

struct FailureCase {
    const char* name;
    int sdk;
    // A Java method that throws, as name and signature; none for a missing member.
    std::string throws;
    std::function<void(JniVibratorBridge&, const Held&)> call;
    // What the exception's Call() must return exactly: class, name and signature for a method,
    // otherwise just the name of the missing class or field.
    std::string failedCall;
    friend void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }
};

class JavaFailureTest : public JniBridgeTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(JavaFailureTest, IsClearedAndThrownAfterTheCallsLocalsAreGone) {
    const FailureCase& c = GetParam();
    Boot(c.sdk);
    const Held held = Acquire();
    // Armed only after Acquire, which itself uses getSystemService and createOneShot and would
    // throw outside the try block.
    if (!c.throws.empty()) java->ThrowOn(c.throws, "java/lang/SecurityException");
    try {
        c.call(*bridge, held);
        ADD_FAILURE() << "no error";
    } catch (const VibratorPlatformError& e) {
        EXPECT_EQ(e.Call(), c.failedCall);
        EXPECT_NE(std::string(e.what()).find(c.failedCall), std::string::npos);
    }
    // Compared with the handles taken beforehand, so a failed call may neither leak a reference
    // nor free one the caller still holds.
    ExpectBalanced(Count(held));
}

const std::string vibratorClass = "android/os/Vibrator.";
const std::string effectFactory = "android/os/VibrationEffect.";

// The last four cases make no Java method throw; they pick an API level at which the member does
// not exist: no effect class at 25, no EFFECT_CLICK or createPredefined at 28.
// VibrateEffectMissing passes the vibrator as the effect because no effect can be built at 25, and
// the call fails on the missing method.
INSTANTIATE_TEST_SUITE_P(
    Cases, JavaFailureTest,
    ::testing::Values(
        FailureCase{"VibrateEffectThrows", 30, "vibrate(Landroid/os/VibrationEffect;)V",
                    [](auto& b, const Held& h) { b.VibrateEffect(h.vibrator, h.effect); },
                    vibratorClass + "vibrate(Landroid/os/VibrationEffect;)V"},
        FailureCase{"VibrateMillisecondsThrows", 25, "vibrate(J)V",
                    [](auto& b, const Held& h) { b.VibrateMilliseconds(h.vibrator, 9); },
                    vibratorClass + "vibrate(J)V"},
        FailureCase{"CancelThrows", 30, "cancel()V",
                    [](auto& b, const Held& h) { b.Cancel(h.vibrator); },
                    vibratorClass + "cancel()V"},
        FailureCase{"HasVibratorThrows", 30, "hasVibrator()Z",
                    [](auto& b, const Held& h) { b.HasVibrator(h.vibrator); },
                    vibratorClass + "hasVibrator()Z"},
        FailureCase{"GetSystemServiceThrows", 30,
                    "getSystemService(Ljava/lang/String;)Ljava/lang/Object;",
                    [](auto& b, const Held&) { b.GetVibratorService(); },
                    "android/content/Context.getSystemService(Ljava/lang/String;)Ljava/lang/"
                    "Object;"},
        FailureCase{"CreatePredefinedThrows", 30, "createPredefined(I)Landroid/os/VibrationEffect;",
                    [](auto& b, const Held& h) { b.CreatePredefined(h.effectClass, 99); },
                    effectFactory + "createPredefined(I)Landroid/os/VibrationEffect;"},
        FailureCase{"CreateOneShotThrows", 28, "createOneShot(JI)Landroid/os/VibrationEffect;",
                    [](auto& b, const Held& h) { b.CreateOneShot(h.effectClass, 9, 12); },
                    effectFactory + "createOneShot(JI)Landroid/os/VibrationEffect;"},
        FailureCase{"EffectClassMissing", 25, "",
                    [](auto& b, const Held&) { b.FindVibrationEffectClass(); },
                    "android/os/VibrationEffect"},
        FailureCase{"EffectFieldMissing", 28, "",
                    [](auto& b, const Held& h) { b.GetStaticInt(h.effectClass, "EFFECT_CLICK"); },
                    "EFFECT_CLICK"},
        FailureCase{"PredefinedFactoryMissing", 28, "",
                    [](auto& b, const Held& h) { b.CreatePredefined(h.effectClass, 0); },
                    effectFactory + "createPredefined(I)Landroid/os/VibrationEffect;"},
        FailureCase{"VibrateEffectMissing", 25, "",
                    [](auto& b, const Held& h) { b.VibrateEffect(h.vibrator, h.vibrator); },
                    vibratorClass + "vibrate(Landroid/os/VibrationEffect;)V"}),
    [](const auto& info) { return std::string(info.param.name); });

// Fails each JNI step of each call in turn: whichever step fails, nothing leaks and nothing is
// left pending, however far the call had got.
TEST_F(JniBridgeTest, AFailureAtAnyStepLeavesNoReferenceBehind) {
    Boot(30);
    const Held held = Acquire();
    // Handles are released at once so that repeated calls keep the balance. When the call throws,
    // no handle arrives here, and the bridge must have freed whatever it had created.
    auto releasing = [this](NativeRef ref) { bridge->Release(ref); };
    const std::vector<std::pair<const char*, std::function<void()>>> calls{
        {"SdkInt", [&] { bridge->SdkInt(); }},
        {"GetVibratorService", [&] { releasing(bridge->GetVibratorService()); }},
        {"HasVibrator", [&] { bridge->HasVibrator(held.vibrator); }},
        {"FindVibrationEffectClass", [&] { releasing(bridge->FindVibrationEffectClass()); }},
        {"GetStaticInt", [&] { bridge->GetStaticInt(held.effectClass, "EFFECT_TICK"); }},
        {"CreateOneShot", [&] { releasing(bridge->CreateOneShot(held.effectClass, 9, 12)); }},
        {"CreatePredefined", [&] { releasing(bridge->CreatePredefined(held.effectClass, 2)); }},
        {"VibrateEffect", [&] { bridge->VibrateEffect(held.vibrator, held.effect); }},
        {"VibrateMilliseconds", [&] { bridge->VibrateMilliseconds(held.vibrator, 9); }},
        {"Cancel", [&] { bridge->Cancel(held.vibrator); }},
    };
    for (const auto& [name, call] : calls) {
        const int start = java->Steps();
        // A run without failures counts the steps. The later runs must take as many, so a bridge
        // that remembered lookups between calls would not throw at the last steps, and this loop
        // would have to change with it.
        call();
        const int steps = java->Steps() - start;
        // Guards against a loop that runs too few times to test anything.
        EXPECT_GE(steps, 2) << name;
        for (int step = 1; step <= steps; ++step) {
            SCOPED_TRACE(std::string(name) + " failing at step " + std::to_string(step));
            // The counter does not restart, so the target is relative: with 20 steps taken, step 3
            // arms step 23. It is read again each time because a failed run stops partway.
            java->FailAtStep(java->Steps() + step);
            EXPECT_THROW(call(), VibratorPlatformError);
            java->FailAtStep(std::nullopt);
            ExpectBalanced(Count(held));
        }
    }
}

}  // namespace
}  // namespace furrow::testing
