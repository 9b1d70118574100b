/*
 * Plays vibrations through VibrationManager's static calls and compares what reaches a recording
 * bridge that stands for the phone. The bridge's sdk, hasVibrator and serviceExists are set before
 * a manager is created, or are followed by disabling and enabling it, because that is when the
 * manager takes them up. The tests cover the choice of platform call by API level, the minimum
 * interval, the settings switch, failing calls and the single instance.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/time/Time.h"
#include "game/audio/VibrationManager.h"
#include "game/audio/VibrationProperties.h"
#include "inventory/RecordingVibratorBridge.h"
#include "support/EngineFixture.h"

namespace furrow::testing {
namespace {

using MonetizationTools::VibrationManager;

// Keeps the recording bridge installed for the length of a test and offers a ready-made manager.
class HapticsTest : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        VibrationManager::UseBridge(phone);
    }
    // The engine goes down while the bridge is still in place, so a manager destroyed with it can
    // still release its references there.
    void TearDown() override {
        EngineTest::TearDown();
        VibrationManager::UseBridge(nullptr);
    }
    // The default interval of 0 lets calls follow each other within one frame, which EveryKind
    // needs if all of its calls are to play.
    VibrationManager* Manager(float minInterval = 0.0f) {
        auto* go = GameObject::Create("Haptics");
        go->SetActive(false);  // so that the interval is set before it is created
        auto* m = go->AddComponent<VibrationManager>();
        m->minInterval = minInterval;
        go->SetActive(true);
        return m;
    }
    // The order matters: the expected lists name tick, click, heavy click, double click, then a
    // one-shot without and one with an amplitude.
    static void EveryKind() {
        VibrationManager::TICK();
        VibrationManager::CLICK();
        VibrationManager::HEAVY_CLICK();
        VibrationManager::DOUBLE_CLICK();
        VibrationManager::CreateOneShot(40);
        VibrationManager::CreateOneShot(40, 200);
    }
    std::shared_ptr<RecordingVibratorBridge> phone = std::make_shared<RecordingVibratorBridge>();
};

using Strings = std::vector<std::string>;

// One API level with the platform fields the manager should read there and the six vibrations
// EveryKind should cause, in call order.
struct LevelCase {
    int sdk;
    Strings fieldsRead;
    Strings vibrations;
    friend void PrintTo(const LevelCase& c, std::ostream* os) { *os << "API " << c.sdk; }
};

class ApiLevelTest : public HapticsTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(ApiLevelTest, EachLevelUsesItsOwnPlatformCalls) {
    phone->sdk = GetParam().sdk;
    Manager();
    EveryKind();
    EXPECT_EQ(phone->fieldsRead, GetParam().fieldsRead);
    EXPECT_EQ(phone->vibrations, GetParam().vibrations);
}

// At 25 there are plain durations and the amplitude 200 is dropped. At 28 the four click kinds
// share one 9 ms one-shot at amplitude 12. At 29 each of them has its own predefined effect, while
// the one-shots stay as they were; @-1 appears where no amplitude was given.
INSTANTIATE_TEST_SUITE_P(
    Levels, ApiLevelTest,
    ::testing::Values(LevelCase{25, {}, {"9ms", "9ms", "9ms", "9ms", "40ms", "40ms"}},
                      LevelCase{28,
                                {"DEFAULT_AMPLITUDE"},
                                {"oneShot 9ms @12", "oneShot 9ms @12", "oneShot 9ms @12",
                                 "oneShot 9ms @12", "oneShot 40ms @-1", "oneShot 40ms @200"}},
                      LevelCase{29,
                                {"DEFAULT_AMPLITUDE", "EFFECT_CLICK", "EFFECT_DOUBLE_CLICK",
                                 "EFFECT_HEAVY_CLICK", "EFFECT_TICK"},
                                {"predefined 2", "predefined 0", "predefined 5", "predefined 1",
                                 "oneShot 40ms @-1", "oneShot 40ms @200"}}),
    [](const auto& info) { return "Api" + std::to_string(info.param.sdk); });

TEST_F(HapticsTest, OneShotsKeepTheIntervalInUnscaledTimeButPredefinedClicksDoNot) {
    phone->sdk = 28;
    VibrationManager* m = Manager(0.5f);
    // Scaled time stands still from here on, so an interval measured in it would never end.
    Time::SetTimeScale(0.0f);
    VibrationManager::CLICK();
    VibrationManager::CLICK();
    Frames(20);  // 0.33 s
    VibrationManager::CLICK();
    EXPECT_EQ(phone->vibrations.size(), 1u);
    // 20 + 12 frames at 60 per second make 0.53 s, just over the 0.5 s interval; at 0.33 s the
    // click was still held back.
    Frames(12);
    VibrationManager::CLICK();
    EXPECT_EQ(phone->vibrations.size(), 2u);

    phone->sdk = 30;
    // The manager picks up the new level when it is enabled again. From then on clicks are
    // predefined effects, so two in the same frame both play.
    m->SetEnabled(false);
    m->SetEnabled(true);
    phone->vibrations.clear();
    VibrationManager::CLICK();
    VibrationManager::CLICK();
    EXPECT_EQ(phone->vibrations, (Strings{"predefined 0", "predefined 0"}));
}

TEST_F(HapticsTest, NonPositiveDurationsDoNothingAndLeaveTheClockAlone) {
    phone->sdk = 28;
    Manager(1.0f);
    VibrationManager::CreateOneShot(0);
    VibrationManager::CreateOneShot(-5, 100);
    // Plays in the same frame as the two calls before it; had either of them started the 1 s
    // interval, it would be dropped.
    VibrationManager::CreateOneShot(10);
    EXPECT_EQ(phone->vibrations, (Strings{"oneShot 10ms @-1"}));
}

TEST_F(HapticsTest, WithoutAVibratorNothingPlaysButTheClockStillAdvances) {
    phone->sdk = 28;
    phone->hasVibrator = false;
    VibrationManager* m = Manager(1.0f);
    EXPECT_FALSE(m->HasVibrator());
    EveryKind();
    EXPECT_TRUE(phone->vibrations.empty());
    phone->hasVibrator = true;
    m->SetEnabled(false);
    m->SetEnabled(true);  // a vibrator now, but the earlier one-shot started the interval
    VibrationManager::CreateOneShot(10);
    EXPECT_TRUE(phone->vibrations.empty());
    // 61 frames are just over the 1 s interval.
    Frames(61);
    VibrationManager::CreateOneShot(10);
    EXPECT_EQ(phone->vibrations, (Strings{"oneShot 10ms @-1"}));
}

TEST_F(HapticsTest, StaticCallsAreSafeWithoutAManagerOrAService) {
    // Three states follow in turn: no manager, a manager whose phone has no vibrator service, and
    // no bridge at all.
    EveryKind();
    EXPECT_FALSE(VibrationManager::VibratePredefined(0));
    phone->serviceExists = false;
    VibrationManager* m = Manager();
    EveryKind();
    VibrationManager::Cancel();
    EXPECT_FALSE(m->HasVibrator());
    EXPECT_TRUE(phone->vibrations.empty());

    VibrationManager::UseBridge(nullptr);  // the desktop
    m->SetEnabled(false);
    m->SetEnabled(true);
    // Without a bridge there is no level to ask for, and the manager reports 1.
    EXPECT_EQ(m->ApiLevel(), 1);
    EXPECT_FALSE(m->HasVibrator());
    EveryKind();
}

TEST_F(HapticsTest, VibratePredefinedRefusesOnlyAVibratorTooOldForIt) {
    phone->sdk = 28;
    VibrationManager* m = Manager();
    EXPECT_FALSE(VibrationManager::VibratePredefined(5));
    phone->sdk = 29;
    m->SetEnabled(false);
    m->SetEnabled(true);
    EXPECT_TRUE(VibrationManager::VibratePredefined(5));
    EXPECT_EQ(phone->vibrations, (Strings{"predefined 5"}));
}

// The manager is not enabled anew between the changes, so the setting has to take effect on the
// calls that follow it.
TEST_F(HapticsTest, TheSettingsSwitchSilencesEveryKind) {
    phone->sdk = 30;
    Manager();
    Prefs::SetInt("Vibrate", 0);
    EveryKind();
    Prefs::SetInt("Vibrate", 2);  // only exactly 1 is on
    EveryKind();
    EXPECT_TRUE(phone->vibrations.empty());
    Prefs::SetInt("Vibrate", 1);
    VibrationManager::CLICK();
    EXPECT_EQ(phone->vibrations, (Strings{"predefined 0"}));
}

TEST_F(HapticsTest, PlatformErrorsAreLoggedOnceNeverThrownAndReleaseEveryReference) {
    // Each level gets a fresh manager and a fresh capture. Twelve failing calls then leave one
    // line, and the next manager logs its own.
    for (int sdk : {25, 28, 30}) {
        SCOPED_TRACE(sdk);
        phone->sdk = sdk;
        phone->failVibrate = true;
        log::Capture capture;
        VibrationManager* m = Manager();
        EXPECT_NO_THROW(EveryKind());
        EXPECT_NO_THROW(EveryKind());
        ASSERT_EQ(capture.Lines().size(), 1u);
        EXPECT_EQ(capture.Lines()[0].channel, log::Channel::Engine);
        EXPECT_EQ(phone->held.size(), sdk < 26 ? 1u : 2u);  // the service and the effect class
        // Destroying the manager must empty the held references, and it also frees the
        // single-instance place for the next round.
        world().DestroyImmediate(m->gameObject());
        EXPECT_TRUE(phone->held.empty());
    }
}

TEST_F(HapticsTest, ASecondManagerLogsTheSingletonErrorAndRemovesItself) {
    VibrationManager* first = Manager();
    const size_t held = phone->held.size();
    log::Capture capture;
    VibrationManager* second = Manager();
    EXPECT_EQ(capture.Count(log::Channel::Game,
                            "There are two instances of singleton class VibrationManager!"),
              1);
    EXPECT_EQ(capture.Lines().size(), 1u);
    // The count is unchanged, so the rejected manager keeps no platform references of its own.
    EXPECT_EQ(phone->held.size(), held);
    // These references turn false once their object is destroyed, so they can be tested after the
    // frame, when the raw pointer may no longer be used.
    Ref<VibrationManager> secondRef = second;
    Ref<GameObject> secondObject = second->gameObject();
    Frames(1);
    EXPECT_FALSE(secondRef);
    EXPECT_TRUE(secondObject);  // only the component goes
    EXPECT_EQ(VibrationManager::Instance.Get(), first);
    world().DestroyImmediate(first->gameObject());
    EXPECT_FALSE(VibrationManager::Instance);
}

TEST_F(HapticsTest, VibrationPropertiesPlayTheirOneShot) {
    // At 26 the one-shot form is already in use, so a duration without an amplitude is recorded
    // with @-1.
    phone->sdk = 26;
    Manager();
    MonetizationTools::VibrationProperties properties;
    properties.duration = 25;
    properties.Vibrate();
    EXPECT_EQ(phone->vibrations, (Strings{"oneShot 25ms @-1"}));
}

}  // namespace
}  // namespace furrow::testing
