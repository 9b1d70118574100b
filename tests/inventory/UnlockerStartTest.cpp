/*
 * Activates an Unlocker under several prices and payments and observes when it reports and which
 * objects end up active. ReportFrame builds the spot and its guarded object, runs six frames, and
 * leaves the two active flags in members for the test to compare with its table.
 */
#include "engine/platform/Prefs.h"
#include "game/unlocking/Unlocker.h"
#include "support/EngineFixture.h"

namespace furrow {
namespace {

class UnlockerStartTest : public testing::EngineTest {
protected:
    // A spot guarding an object; returns the frame of its report (0: none within 6 frames).
    int ReportFrame(bool lockedByDefault, int price, int paid) {
        if (paid > 0) Prefs::SetInt("PaidPricespot", paid);
        GameObject* guarded = GameObject::Create("Farm");
        guarded->SetActive(false);
        GameObject* spot = GameObject::Create("Spot");
        // Inactive during setup, so that the spot starts up only at SetActive(true), with its
        // fields and listener in place.
        spot->SetActive(false);
        unlocker = spot->AddComponent<Unlocker>();
        unlocker->data.prefsKey = "spot";
        unlocker->data.isObjectLockedByDefault = lockedByDefault;
        unlocker->data.unlockPrice = price;
        unlocker->unlockedObject = guarded;
        int reported = 0;
        unlocker->onUnlockedEvent.Add(DelegateKey::Tagged(this, 1),
                                      [&reported] { reported = static_cast<int>(Time::FrameCount()); });
        spot->SetActive(true);
        // The next frame to run is the spot's first.
        uint64_t first = Time::FrameCount() + 1;
        Frames(6);
        guardedActive = guarded->ActiveSelf();
        spotActive = spot->ActiveSelf();
        // A report in frame first + 2 gives 2. No report gives -1, since 0 would mean the first
        // frame itself.
        return reported ? reported - static_cast<int>(first) : -1;
    }
    Unlocker* unlocker = nullptr;
    bool guardedActive = false;
    bool spotActive = false;
};

TEST_F(UnlockerStartTest, FreeAndPaidSpotsReportTwoFramesAfterTheirFirstFrameLockedOnesShowThemselves) {
    struct Case {
        const char* name;
        bool locked;
        int price, paid;
        int reportAfter;  // frames after the first frame; -1: no report
        bool guardedActive, spotActive;
    };
    const Case cases[] = {
        {"free", false, 0, 0, 2, true, false},
        {"paid in full", true, 40, 40, 2, true, false},
        {"locked", true, 40, 0, -1, false, true},
        {"part paid", true, 40, 10, -1, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one stored amount: the 40 from "paid in full" would otherwise make
        // "locked", which stores nothing, count as paid.
        Prefs::DeleteAll();
        EXPECT_EQ(ReportFrame(c.locked, c.price, c.paid), c.reportAfter);
        EXPECT_EQ(guardedActive, c.guardedActive);
        EXPECT_EQ(spotActive, c.spotActive);
    }
}

}  // namespace
}  // namespace furrow
