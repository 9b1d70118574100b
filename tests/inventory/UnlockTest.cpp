/*
 * Checks when an object counts as unlocked and how its listeners hear of it. UnlockerData reads
 * its state back from Prefs, UnlockReporter holds that data and the event, and UnlockableHandler
 * passes both on to other components. The first tests store amounts and query the state,
 * ReportTest builds a scene and follows the report of a paid spot frame by frame, and the last
 * test loads the same pieces from JSON.
 */
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/ContentLibrary.h"
#include "engine/content/Instantiate.h"
#include "engine/platform/Prefs.h"
#include "game/GameTypes.h"
#include "game/unlocking/UnlockableHandler.h"
#include "support/EngineFixture.h"

namespace furrow::testing {
namespace {

// storedPaid is the amount the save holds; nullopt leaves the key missing, which has to act like
// nothing paid.
struct PaidCase {
    const char* name;
    bool lockedByDefault;
    std::optional<int> storedPaid;
    bool unlocked;
    int remaining;
    friend void PrintTo(const PaidCase& c, std::ostream* os) { *os << c.name; }
};

class UnlockStateTest : public EngineTest, public ::testing::WithParamInterface<PaidCase> {};

TEST_P(UnlockStateTest, UnlockedMeansThePricePaidOrFree) {
    const PaidCase& c = GetParam();
    // The store key is PaidPrice followed by prefsKey, here Farm2.
    if (c.storedPaid) Prefs::SetInt("PaidPriceFarm2", *c.storedPaid);
    auto* go = GameObject::Create("Farm2");
    auto* spot = go->AddComponent<UnlockReporter>();
    spot->data.prefsKey = "Farm2";
    spot->data.unlockPrice = 100;
    spot->data.isObjectLockedByDefault = c.lockedByDefault;
    auto* handler = go->AddComponent<UnlockableHandler>();
    handler->unlocker = spot;
    // Asked through the data and through the handler, since both have to give the same answer.
    EXPECT_EQ(spot->Data().IsUnlocked(), c.unlocked);
    EXPECT_EQ(handler->HasUnlocked(), c.unlocked);
    EXPECT_EQ(spot->Data().RemainingPrice(), c.remaining);
    EXPECT_EQ(handler->IsObjectLockedByDefault(), c.lockedByDefault);
}

// The remaining price is the price less the amount paid, but not below 0: 100 - 60 = 40, while 120
// paid gives 0 and not -20. It ignores the locked flag, so the free spot is unlocked and still has
// 100 remaining.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnlockStateTest,
    ::testing::Values(PaidCase{"LockedNothingPaid", true, std::nullopt, false, 100},
                      PaidCase{"FreeNothingPaid", false, std::nullopt, true, 100},
                      PaidCase{"FullyPaid", true, 100, true, 0},
                      PaidCase{"PartlyPaid", true, 60, false, 40},
                      // A price lowered below what a save already paid.
                      PaidCase{"OverpaidStaysUnlocked", true, 120, true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// One record uses two keys: PaidPriceSilo for the amount and plain Silo for the shown flag.
TEST_F(EngineTest, PaidAmountAndShownFlagLiveInTheStore) {
    UnlockerData data;
    data.prefsKey = "Silo";
    data.unlockPrice = 30;
    data.SetPaidPrice(30);
    EXPECT_EQ(Prefs::GetInt("PaidPriceSilo"), 30);
    EXPECT_TRUE(data.IsUnlocked());  // read again from the store, not remembered

    EXPECT_TRUE(data.IsLockerShowed());  // missing: the locked-by-default flag
    data.isObjectLockedByDefault = false;
    EXPECT_FALSE(data.IsLockerShowed());
    Prefs::SetInt("Silo", 2);  // only exactly 1 reads true
    // With the default back to true, the false answer shows that a stored value wins over the
    // default, even when it is neither 0 nor 1.
    data.isObjectLockedByDefault = true;
    EXPECT_FALSE(data.IsLockerShowed());
    data.SetIsLockerShowed(true);
    EXPECT_EQ(Prefs::GetInt("Silo"), 1);
    EXPECT_FALSE(UnlockableHandler{}.HasUnlocked());  // no spot: locked, no crash
}

// Stands in for the paying spot: an available object reports two frames after its first frame.
class StartupReporter : public UnlockReporter {
public:
    void Start() override { StartCoroutine(ReportLater()); }
    Routine ReportLater() {
        // Each await resumes one frame later: with Start in frame 1, the report comes in frame 3.
        // Listeners added in another component's Start during frame 1 are therefore in place by
        // then.
        co_await NextFrame();
        co_await NextFrame();
        if (data.IsUnlocked()) ReportUnlocked();
    }
    void OnDestroy() override {
        // The base class runs first because it drops the listeners; counting before it would find
        // them still attached.
        UnlockReporter::OnDestroy();
        if (listenersLeft) *listenersLeft = static_cast<int>(onUnlockedEvent.Count());
    }
    int* listenersLeft = nullptr;
};

// A farm hanging its reactions on the report when it is created and before its first frame.
class FarmListener : public Component {
public:
    void Awake() override {
        // The tags 1 and 2 keep this component's two keys distinct. Awake comes before Start, so
        // "spawn" is appended first and has to be heard first.
        handler->OnUnlocked().Add(DelegateKey::Tagged(this, 1),
                                  [this] { heard.push_back(Mark("spawn")); });
    }
    void Start() override {
        handler->OnUnlocked().Add(DelegateKey::Tagged(this, 2),
                                  [this] { heard.push_back(Mark("graphics")); });
    }
    std::string Mark(const char* what) const {
        return std::string(what) + "@" + std::to_string(Time::FrameCount());
    }
    UnlockableHandler* handler = nullptr;
    std::vector<std::string> heard;
};

class ReportTest : public EngineTest {
public:
    void Start(bool paid) {
        if (paid) Prefs::SetInt("PaidPriceFarm1", 50);
        LoadScenes({{"level", [this](Scene& s) {
                         GameObject* go = s.CreateObject("Farm1");
                         spot = go->AddComponent<StartupReporter>();
                         spot->data.prefsKey = "Farm1";
                         spot->data.unlockPrice = 50;
                         auto* handler = go->AddComponent<UnlockableHandler>();
                         handler->unlocker = spot;
                         farm = go->AddComponent<FarmListener>();
                         // Wired before the callback returns, because FarmListener::Awake
                         // dereferences handler.
                         farm->handler = handler;
                     }}});
    }
    StartupReporter* spot = nullptr;
    FarmListener* farm = nullptr;
};

TEST_F(ReportTest, APaidSpotReportsOnceTwoFramesAfterItsFirstFrameInAppendOrder) {
    Start(/*paid=*/true);
    // The first frame is number 1, so after two frames nothing may have been heard yet. The report
    // falls in frame 3, and the rest of the next five frames would reveal a second one.
    Frames(2);
    EXPECT_TRUE(farm->heard.empty());
    Frames(5);
    EXPECT_EQ(farm->heard, (std::vector<std::string>{"spawn@3", "graphics@3"}));
}

TEST_F(ReportTest, ALockedSpotStaysSilent) {
    Start(false);
    Frames(5);
    EXPECT_TRUE(farm->heard.empty());
}

TEST_F(ReportTest, AHandlerAppendedTwiceRunsTwiceAndADestroyedSpotDropsAll) {
    Start(true);
    int runs = 0;
    auto count = [&] { ++runs; };
    farm->handler->OnUnlocked().Add(DelegateKey::Tagged(&runs, 1), count);
    // The same key is added again and not merged with the first, so one report calls count twice.
    farm->handler->OnUnlocked().Add(DelegateKey::Tagged(&runs, 1), count);
    Frames(4);
    EXPECT_EQ(runs, 2);
    // Listeners stay attached after a report. If none were left here, the final 0 would prove
    // nothing about the destruction.
    ASSERT_GT(spot->onUnlockedEvent.Count(), 0u);
    // Still -1 at the end if OnDestroy never ran, which a start value of 0 would hide.
    int left = -1;
    spot->listenersLeft = &left;
    Destroy(spot);
    Frames(1);
    EXPECT_EQ(left, 0);
}

TEST_F(EngineTest, UnlockRecordAndHandlerReadFromContent) {
    // The JSON names its component types by string, so they have to be registered before the
    // template is read.
    RegisterGameTypes();
    ContentLibrary library(world());
    GameObject* farm = library.AddTemplate("Farm", nlohmann::json::parse(R"({"name": "Farm",
      "components": [
        {"type": "UnlockReporter", "data": {"prefsKey": "Farm3", "isObjectLockedByDefault": true,
          "showUnlocker": true, "preview": true, "showIconPreviwe": true, "unlockLevel": 3,
          "unlockPrice": 250, "rateCurve": [[0, 0.3], [4, 0.05]]}},
        {"type": "UnlockableHandler", "unlocker": "Farm:UnlockReporter"}]})"),
                                           "Farm.json");
    // Turns the text "Farm:UnlockReporter" into a real reference before the template is copied.
    library.ResolveReferences();
    GameObject* live = Instantiate(farm);
    const UnlockReporter* spot = live->GetComponent<UnlockReporter>();
    const UnlockerData& d = spot->Data();
    EXPECT_EQ(d.PrefsKey(), "Farm3");
    EXPECT_TRUE(d.ShowUnlocker() && d.Preview() && d.ShowIconPreviwe());
    EXPECT_EQ(d.UnlockLevel(), 3);
    EXPECT_EQ(d.UnlockPrice(), 250);
    // 4 is the time of the last key, so the result is that key's 0.05 whatever the curve does in
    // between.
    EXPECT_FLOAT_EQ(d.RateCurve().Evaluate(4.0f), 0.05f);
    // The copied handler has to point at the spot on its own object, not at the one in the
    // template.
    EXPECT_EQ(live->GetComponent<UnlockableHandler>()->Unlocker(), spot);
}

}  // namespace
}  // namespace furrow::testing
