// The bot's watch for a run that gets nowhere, and its judgement that nothing is left to buy.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "app/autoplay/AutoPlayer.h"
#include "app/autoplay/Completion.h"
#include "app/autoplay/StallWatch.h"
#include "engine/input/Input.h"

namespace furrow::autoplay {
namespace {

// What the watch is told in one look. The tests fill it by position, so the order of the fields
// matters: playing, cash, carried, position, pushing.
struct Step {
    bool playing = true;
    int cash = 0, carried = 0;
    Vector2 position{0.0f};
    bool pushing = false;
};

// Looks every 0.2 s for `seconds`, each look from `at(t)`; the times a stall began.
template <class F>
std::vector<std::pair<double, StallKind>> Watch(StallWatch& watch, double seconds, F at) {
    // Only looks that report a stall are kept, so the size of the list is the number of stalls and
    // a quiet run gives an empty one.
    std::vector<std::pair<double, StallKind>> stalls;
    // The time is worked out from the index, so rounding errors do not add up, and the 1e-9 keeps
    // the look that falls on the end itself: 10 s gives 51 looks, from 0 to 10.0.
    for (int i = 0; i * 0.2 <= seconds + 1e-9; ++i) {
        const double t = i * 0.2;
        const Step s = at(t);
        const StallKind k = watch.Look(t, s.playing, s.cash, s.carried, s.position, s.pushing);
        if (k != StallKind::None) stalls.emplace_back(t, k);
    }
    return stalls;
}

// The run ends at 170 s, before a third stall could come due at 210 s, so exactly two are
// expected. The tolerance of 0.21 is one look of 0.2 s and a little for rounding.
TEST(StallWatchTest, AMinuteWithoutCashOrCargoIsAStallOnceAndItsClockRestarts) {
    StallWatch watch;
    // Cash at 30 s, then nothing: stalls at 90 s and again at 150 s.
    auto stalls = Watch(watch, 170, [](double t) {
        return Step{true, t >= 30 ? 50 : 10, 0, {}, false};
    });
    ASSERT_EQ(stalls.size(), 2u);
    EXPECT_NEAR(stalls[0].first, 90.0, 0.21);
    EXPECT_EQ(stalls[0].second, StallKind::NoProgress);
    EXPECT_NEAR(stalls[1].first, 150.0, 0.21);
    // The watch keeps its own count, which has to agree with the stalls it returned from its
    // looks.
    EXPECT_EQ(watch.Stalls(), 2);
}

// No case pushes, so the vehicle resting at the origin cannot raise the other kind of stall.
TEST(StallWatchTest, FillingTheCartsIsProgressSpendingIsNotAndTimeThePlayerCannotPlayDoesNotCount) {
    struct Case {
        const char* what;
        std::function<Step(double)> at;
        size_t stalls;
    };
    // Each run lasts 100 s, long enough for one stall and too short for two. Cargo goes up at 20,
    // 40, 60 and 80 s, so no gap reaches a minute. Falling cash changes at nearly every second but
    // still stalls at about 60 s. The page takes the time from 30 to 80 s, which leaves 50 s of
    // play, less than a minute.
    const Case cases[] = {
        {"carried rises every 20 s",
         [](double t) {
             return Step{true, 10, static_cast<int>(t / 20), {}, false};
         },
         0},
        {"cash only falls (paying a pad)",
         [](double t) {
             return Step{true, 1000 - static_cast<int>(t), 0, {}, false};
         },
         1},
        {"50 s on a page in the middle",
         [](double t) {
             return Step{t < 30 || t > 80, 10, 0, {}, false};
         },
         0},
    };
    for (const Case& c : cases) {
        StallWatch watch;
        EXPECT_EQ(Watch(watch, 100, c.at).size(), c.stalls) << c.what;
    }
}

// Cash rises by one each second and the run is only 10 s long, so lack of progress cannot be the
// cause of a stall here.
TEST(StallWatchTest, PushingWithoutMovingIsAStallButStandingStillOrCreepingIsNot) {
    struct Case {
        const char* what;
        std::function<Step(double)> at;
        size_t stalls;
    };
    // The fence case wobbles by at most 0.1 to either side, which must not pass for movement. The
    // slow case covers 0.4 units a second, 2.4 units in six seconds, and must pass. The finger-up
    // case is as still as the first, so pushing alone makes the difference.
    const Case cases[] = {
        {"pushed against a fence",
         [](double t) {
             return Step{true, static_cast<int>(t), 0, {0.1f * std::sin(t), 0}, true};
         },
         1},
        {"finger up on a stop",
         [](double t) {
             return Step{true, static_cast<int>(t), 0, {}, false};
         },
         0},
        {"slow but moving",
         [](double t) {
             return Step{true, static_cast<int>(t), 0, {0.4f * static_cast<float>(t), 0}, true};
         },
         0},
    };
    for (const Case& c : cases) {
        StallWatch watch;
        const auto stalls = Watch(watch, 10, c.at);
        ASSERT_EQ(stalls.size(), c.stalls) << c.what;
        if (!stalls.empty()) {
            EXPECT_EQ(stalls[0].second, StallKind::NotMoving) << c.what;
            // Pushing starts with the first look, so the stall is due after six seconds. A second
            // one would need until about 12 s, past the end of the run.
            EXPECT_NEAR(stalls[0].first, 6.0, 0.21) << c.what;
        }
    }
}

// One Completion gets all the looks in order of time, because it has to carry what it saw on the
// page over to looks where the page is closed.
TEST(CompletionTest, NothingIsLeftOnlyWithEveryPadEveryWorkerAndEveryPageRowBoughtAsLastSeen) {
    PlayerView view;
    view.vehicle = VehicleView{};
    view.pads = {PadView{}};
    view.pads[0].unlocked = true;
    view.workers = {WorkerView{}};
    view.workers[0].hired = true;
    Completion done;
    view.time = 10;
    done.Look(view);
    EXPECT_FALSE(done.DoneSince()) << "the page was never seen";

    view.upgrades.pageOpen = true;
    // The one worker in the view is already hired, so the row worker1 with its price is what holds
    // completion back. The rows on the page count as well as the workers in the view.
    view.upgrades.buttons = {{"capacity", "Maxed"},
                             {"speed", "Maxed"},
                             {"worker0", "Sold"},
                             {"worker1", "400"},
                             {"close", ""}};
    view.time = 20;
    done.Look(view);
    EXPECT_FALSE(done.DoneSince()) << "a picker still for sale";
    view.upgrades.buttons[3].label = "Sold";
    view.time = 30;
    done.Look(view);
    // Closed again: the page is remembered as last seen.
    view.upgrades = UpgradesView{};
    view.time = 40;
    done.Look(view);
    ASSERT_TRUE(done.DoneSince());
    // The time is that of the first look that found everything bought, and the later look at 40 s
    // does not move it.
    EXPECT_EQ(*done.DoneSince(), 30);

    view.pads.push_back(PadView{});  // a pad comes up: something to buy again
    view.time = 50;
    done.Look(view);
    EXPECT_FALSE(done.DoneSince());
}

}  // namespace
}  // namespace furrow::autoplay

namespace furrow::autoplay {
namespace {

// The bot on a made-up view: the vehicle first seen at (-20, 0), then stuck at (10, 0) however
// it pushes towards the farm ahead (+z). The stall comes after the watch's seconds of pushing,
// and the recovery drives towards where the vehicle was first seen.
TEST(StallRecoveryTest, AVehicleThatDoesNotMoveIsDrivenTowardsOpenGroundAndThePlanIsMadeAfresh) {
    // Counts calls to the view, not seconds: the first call puts the vehicle at (-20, 0) and each
    // later one at (10, 0). The lambda holds it by reference, so copies of the lambda share one
    // count.
    int looks = 0;
    auto view = [&looks] {
        PlayerView v;
        v.vehicle = VehicleView{};
        v.vehicle->name = "Vehicle";
        v.vehicle->inputConnected = true;
        v.vehicle->position = looks++ == 0 ? Vector2(-20.0f, 0.0f) : Vector2(10.0f, 0.0f);
        v.cameraTarget = "Vehicle";
        FarmView farm;
        farm.name = "Farm";
        farm.unlocked = true;
        farm.state = "empty";
        farm.plants = 40;
        farm.center = {10.0f, 30.0f};
        farm.radius = 5;
        farm.area = std::make_pair(Vector2(6.0f, 26.0f), Vector2(14.0f, 34.0f));
        v.farms = {farm};
        v.capacity = 20;
        return v;
    };
    AutoPlayer bot(AutoPlayer::Options{}, view);
    std::vector<std::pair<double, StallKind>> stalls;
    // The goal is checked at the moment of the stall, so a stall reported under some other goal
    // fails here.
    bot.SetStallObserver([&](double t, StallKind k, const Goal& goal) {
        stalls.emplace_back(t, k);
        EXPECT_EQ(goal.kind, GoalKind::WorkFarm);
    });
    InputSystem input;
    int towardsOpenGround = 0, recoveryFrames = 0;
    // Twelve seconds at 60 frames a second leave room for the stall at about 6 s, the recovery and
    // the return to work.
    for (int frame = 0; frame < 60 * 12; ++frame) {
        const double now = frame / 60.0;
        bot.Feed(input, now);
        // Samples only from 0.1 to 2.9 s after the first stall, so the frames where the recovery
        // begins and ends do not blur the count. Feed runs first because it is what fills the
        // list.
        if (stalls.empty() || now < stalls[0].first + 0.1 || now > stalls[0].first + 2.9) continue;
        ++recoveryFrames;
        const Vector2 push = bot.Finger().Finger() - bot.Finger().Origin();
        const float length = std::sqrt(Dot(push, push));
        // Open ground lies from (10, 0) towards (-20, 0), so the push should be near (-1, 0). The
        // limit of -0.85 allows about 32 degrees to either side, while a push at the farm,
        // straight along +z, has an x near 0 and is not counted.
        if (bot.Finger().Held() && length > 0 && push.x / length < -0.85f) ++towardsOpenGround;
    }
    ASSERT_GE(stalls.size(), 1u);
    EXPECT_EQ(stalls[0].second, StallKind::NotMoving);
    // The jump from -20 to 10 after the first look counts as movement, so the six seconds start a
    // little after zero.
    EXPECT_NEAR(stalls[0].first, 6.2, 0.3);
    // More than half is enough, so single frames may differ. It also fails when no frame was
    // sampled, since 0 is not greater than 0.
    EXPECT_GT(towardsOpenGround, recoveryFrames / 2)
        << towardsOpenGround << " of " << recoveryFrames;
    EXPECT_EQ(bot.Stalls(), static_cast<int>(stalls.size()));
    EXPECT_EQ(bot.CurrentGoal().kind, GoalKind::WorkFarm);  // back at work once recovered
}

}  // namespace
}  // namespace furrow::autoplay
