// The upgrade station of the real level: shown from its level on, opening the page for the
// vehicle that stays on it, and nothing else.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "game/core/GameResources.h"
#include "game/stations/StationVisual.h"
#include "game/unlocking/UpgradeStation.h"
#include "game/unlocking/UpgradeStationActivator.h"
#include "upgrades/UpgradeFixture.h"

namespace furrow {
namespace {

// Keeps each reported event in order for later comparison. The name is copied into a string
// because a string_view does not own its text and may not outlive the call.
class RecordingSink : public AnalyticsSink {
public:
    void DesignEvent(std::string_view name, std::optional<float> value) override {
        events.emplace_back(std::string(name), value);
    }
    std::vector<std::pair<std::string, std::optional<float>>> events;
};

class UpgradeStationTest : public testing::UpgradeLevelTest {
protected:
    // Finds the station and its activator anew after each boot, since pointers from an earlier run
    // must not be used. Tests that read station, activator or RingFill have to call this first.
    void BootAtLevel(int level) {
        Boot();
        LevelNumber::SetValue(level);
        session->RunFrames(1);  // a station shown by the level-up starts in the next frame
        station = FindStation();
        ASSERT_NE(station, nullptr);
        activator = station->GetComponent<UpgradeStationActivator>();
        ASSERT_NE(activator, nullptr);
    }
    UpgradeStation* FindStation() {
        UpgradeStation* found = nullptr;
        // The search also reaches inactive objects, which is needed to find the station while it
        // is still hidden. It stops at the first one, and the result is null if there is none.
        world().ForEachLoadedObject(true, [&](GameObject* go) {
            if (auto* s = go->GetComponent<UpgradeStation>()) found = s;
            return !found;
        });
        return found;
    }
    float RingFill() { return activator->stationVisual->FillBar()->FillAmount(); }

    UpgradeStation* station = nullptr;
    UpgradeStationActivator* activator = nullptr;
};

TEST_F(UpgradeStationTest, TheStationShowsFromItsLevelOnAndOpensThePageAfterItsActivationTime) {
    Boot();
    UpgradeStation* hidden = FindStation();
    ASSERT_NE(hidden, nullptr);
    // A new run starts at level 1, so a station with activation level 1 would already be showing
    // and the checks below would fail for the wrong reason.
    ASSERT_GT(hidden->activationLevel, 1);
    EXPECT_FALSE(hidden->gameObject()->ActiveSelf());
    EXPECT_FALSE(hidden->visuals->ActiveSelf());
    EXPECT_FALSE(Prefs::HasKey("UpgradeActivation"));

    // The level is passed by value before the reboot, so hidden is not needed again afterwards.
    BootAtLevel(hidden->activationLevel);  // the level-up shows it at once
    EXPECT_TRUE(station->gameObject()->ActiveSelf());
    EXPECT_TRUE(station->visuals->ActiveSelf());
    EXPECT_EQ(Prefs::GetInt("UpgradeActivation", 0), 1);

    DriveOntoStation();
    EXPECT_EQ(activator->VisitorCount(), 1);
    EXPECT_GT(RingFill(), 0.0f);
    EXPECT_FALSE(page->IsActive());  // not before the activation time
    // Seconds become frames at 60 a second, with two to spare for the part cut off by the cast:
    // 1.01 s gives 60.6, cut to 60, so 62 frames.
    session->RunFrames(static_cast<int>(station->ActivationTime() * 60.0f) + 2);
    EXPECT_TRUE(page->IsActive());
    EXPECT_TRUE(activator->IsActive());
    EXPECT_EQ(page->Inventory(), Player());

    Boot();  // a new run remembers the level: the station is there from the start
    EXPECT_TRUE(FindStation()->gameObject()->ActiveSelf());
}

TEST_F(UpgradeStationTest, LeavingBeforeTheActivationTimeCancelsTheOpeningButAnOpenPageStays) {
    BootAtLevel(2);
    // The trigger methods are called directly with the vehicle's collider, so the moments of
    // entering and leaving are exact and do not depend on driving.
    auto* vehicle = world().FindObjectOfType<PlayerUpgradeManager>();
    Collider* body = vehicle->GetComponent<Collider>();
    ASSERT_NE(body, nullptr);

    activator->OnEnterTrigger(body);
    // Twenty frames are a third of a second, too short to open the page. The 120 frames after
    // leaving are longer than the whole wait, so a countdown that went on without a visitor would
    // be caught.
    session->RunFrames(20);
    activator->OnExitTrigger(body);
    session->RunFrames(120);
    EXPECT_FALSE(page->IsActive());
    EXPECT_EQ(activator->VisitorCount(), 0);

    activator->OnEnterTrigger(body);
    session->RunFrames(90);
    ASSERT_TRUE(page->IsActive());
    activator->OnExitTrigger(body);
    session->RunFrames(2);
    EXPECT_TRUE(page->IsActive());
    // Leaving ends the activator's own active state, but the page stays open until the player
    // closes it.
    EXPECT_FALSE(activator->IsActive());
}

TEST_F(UpgradeStationTest, APlayerColliderWithoutAnUpgradeManagerIsNotAVisitor) {
    BootAtLevel(2);
    // Tagged like the vehicle, with a body of its own, but nothing that can open the page.
    GameObject* stray = GameObject::Create("Stray");
    stray->SetTag("Player");
    stray->transform()->SetPosition(station->transform()->Position() + Vector3(0, 0.5f, 0));
    // A kinematic body is not moved by gravity, so the stray stays on the station for the whole
    // wait.
    stray->AddComponent<Rigidbody>()->SetIsKinematic(true);
    stray->AddComponent<BoxCollider>();
    session->RunFrames(90);
    EXPECT_EQ(activator->VisitorCount(), 0);
    EXPECT_EQ(RingFill(), 0.0f);
    EXPECT_FALSE(page->IsActive());

    // Nor does its leaving cancel the vehicle's wait.
    DriveOntoStation();
    ASSERT_EQ(activator->VisitorCount(), 1);
    // Switching the stray off takes it out of the trigger while the vehicle is waiting. If its
    // exit were counted, the vehicle's countdown would be dropped and the page would stay closed.
    stray->SetActive(false);
    session->RunFrames(80);
    EXPECT_TRUE(page->IsActive());
}

TEST_F(UpgradeStationTest, ABoughtWorkerIsReportedWithTheLevelNumber) {
    BootAtLevel(3);
    // The test keeps its own share of the sink, so it can still read the events after handing it
    // to the engine.
    auto sink = std::make_shared<RecordingSink>();
    session->GetEngine().SetAnalytics(sink);
    SetCash(page->GetUpgradeData().workerPrice_0 + page->GetUpgradeData().workerPrice_1);
    OpenPage();
    Tap(page->workerButton.Get());
    Tap(page->workerButton_1.Get());
    using Event = std::pair<std::string, std::optional<float>>;
    // Reported names count from 1 while worker indices count from 0: worker 0 is sent as worker1,
    // with level 3 as the value.
    EXPECT_EQ(sink->events, (std::vector<Event>{{"worker1", 3.0f}, {"worker2", 3.0f}}));
}

}  // namespace
}  // namespace furrow
