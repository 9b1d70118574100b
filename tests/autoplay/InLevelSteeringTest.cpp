// Steering in the real level, with its real fences and physics, through the pointer only.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/autoplay/PlayerView.h"
#include "app/autoplay/PointerDriver.h"
#include "app/autoplay/Steering.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/time/Engine.h"
#include "game/GameSession.h"

namespace furrow::autoplay {
namespace {

// Runs a whole seeded game session and plays it through a simulated finger. Tests read the game
// through Look and act on it through DriveTo.
class InLevelSteeringTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameSession::Options options;
        options.contentDir = GameSession::DefaultContentDir();
        options.seeded = true;
        options.seed = 5;
        session = std::make_unique<GameSession>(options);
        // The feeder captures this fixture, so TearDown detaches it before the session goes.
        session->Input().SetFeeder([this](InputSystem& in) { finger.Emit(in); });
        // Waits at most 900 frames, 15 seconds at 60 a second, for the start panel.
        for (int i = 0; i < 900 && !Look().startPanelShown; ++i) session->RunFrames(1);
        ASSERT_TRUE(Look().startPanelShown);
        finger.Tap(Look().startPanelTap);
        session->RunFrames(3);
        ASSERT_TRUE(Look().vehicle->inputConnected);
    }
    void TearDown() override {
        session->Input().SetFeeder(nullptr);
        session.reset();
    }
    PlayerView Look() {
        nlohmann::json dump = nlohmann::json::parse(session->DumpState(-1));
        // Drops the saved data, so that the view can't draw on it.
        dump.erase("store");
        PlayerView view = PlayerView::FromDump(dump);
        FillFromWorld(session->GetEngine().GetWorld(), view);
        return view;
    }
    // Drives towards `target` for up to `seconds`, looking five times a second; the closest
    // it came.
    float DriveTo(Steering& steering, Vector2 target, double seconds, bool seeObstacles) {
        float closest = 1e9f;
        for (int frame = 0; frame < seconds * 60; ++frame) {
            const double now = frame / 60.0;
            // Every twelfth frame is a look. The frames between steer from the last seen position,
            // up to 11 frames old, while the time passed to the steering moves on.
            if (frame % 12 == 0) {
                view = Look();
                if (seeObstacles) steering.SetObstacles(view.obstacles);
                steering.Watch(view.vehicle->position, finger.Held(), now);
                // The tests read TimesStuck after many of these resets, so that count has to carry
                // across them.
                steering.Reset();
                const Vector2 d = view.vehicle->position - target;
                closest = std::min(closest, std::sqrt(Dot(d, d)));
                // The same 0.8 that the test takes as having arrived.
                if (closest < 0.8f) break;
            }
            const Drive drive = steering.Towards(view.vehicle->position, target, true, now);
            if (drive.hold)
                finger.Drive(drive.direction, drive.strength);
            else
                finger.Release();
            session->RunFrames(1);
        }
        return closest;
    }

    std::unique_ptr<GameSession> session;
    PointerDriver finger;
    // Keeps the last look after DriveTo returns, for tests that check where the vehicle ended up.
    PlayerView view;
};

TEST_F(InLevelSteeringTest, SeesTheFencesRocksAndTreesAndDrivesRoundTheFenceToWhatIsBehindIt) {
    int fences = 0, rocks = 0, trees = 0, hedges = 0;
    for (const Obstacle& o : Look().obstacles) {
        // rfind from position 0 is a prefix test, so numbered or suffixed names count too; rocks
        // must match exactly.
        fences += o.name.rfind("Fence", 0) == 0;
        rocks += o.name == "Rock";
        trees += o.name.rfind("Tree", 0) == 0;
        hedges += o.name.rfind("Hedge", 0) == 0;
    }
    EXPECT_EQ(fences, 6);
    EXPECT_EQ(rocks, 2);
    EXPECT_EQ(trees, 16);
    EXPECT_EQ(hedges, 4) << "the hedges round the world's edge";
    Steering steering(5);
    // Behind the fence row that runs from x = -12 to 0 at z = 12.
    EXPECT_LT(DriveTo(steering, {-3, 16}, 30, true), 0.8f);
    EXPECT_EQ(steering.TimesStuck(), 0);
}

TEST_F(InLevelSteeringTest, BlindToTheFenceItGetsStuckOnItAndBacksOff) {
    Steering steering(5);
    // Without SetObstacles the steering knows of no fence between it and the target. Twelve
    // seconds are 720 frames, or 60 looks.
    DriveTo(steering, {-3, 16}, 12, false);
    EXPECT_GE(steering.TimesStuck(), 1);
    // It never got through, and it is not pinned to the fence.
    EXPECT_LT(view.vehicle->position.y, 12.0f);
}

}  // namespace
}  // namespace furrow::autoplay
