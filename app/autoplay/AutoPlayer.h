#pragma once
// The game's own player: looks at the game a few times a second (a PlayerView), picks a goal
// (Planner), steers towards it (FarmSweep, Steering) and moves its one finger (PointerDriver).
// Give Feed to the input system as its feeder; it touches the game through nothing else.
// Seeded, and deterministic for a given seed and the same run of views.
#include <cstdint>
#include <functional>
#include <optional>

#include "app/autoplay/Completion.h"
#include "app/autoplay/FarmSweep.h"
#include "app/autoplay/Planner.h"
#include "app/autoplay/PointerDriver.h"
#include "app/autoplay/StallWatch.h"
#include "app/autoplay/Steering.h"

namespace furrow {
class InputSystem;
}

namespace furrow::autoplay {

class AutoPlayer {
public:
    struct Options {
        uint32_t seed = 1;
        double lookEvery = 0.2;  // seconds of game time between two looks at the game
        float toolWidth = 2.4f;  // the tools' width as they look
        double retapAfter = 1.0; // a start panel still showing is tapped again after this
        double retapButtonAfter = 0.6;  // a page button still wanted is tapped again after this
        double recoverFor = 3.0;  // seconds of driving towards open ground after the vehicle stalled
    };
    using ViewSource = std::function<PlayerView()>;
    using Observer = std::function<void(const PlayerView&, const Goal&)>;
    // Hears each stall: when, what kind, and the goal it was on.
    using StallObserver = std::function<void(double, StallKind, const Goal&)>;

    AutoPlayer(const Options& options, ViewSource look);

    // Before each input sampling, with the game time.
    void Feed(InputSystem& input, double now);
    // Hears each look and the goal chosen on it (progress lines, reports).
    void SetObserver(Observer observer) { observer_ = std::move(observer); }
    void SetStallObserver(StallObserver observer) { stallObserver_ = std::move(observer); }

    const Goal& CurrentGoal() const { return planner_.Current(); }
    const PlayerView& LastView() const { return view_; }
    const PointerDriver& Finger() const { return finger_; }
    int TimesStuck() const { return steering_.TimesStuck(); }
    int Stalls() const { return stalls_.Stalls(); }
    // Since when nothing has been left to buy, as the player sees it.
    std::optional<double> DoneSince() const { return completion_.DoneSince(); }

private:
    void Look(double now);
    void Act(double now);
    // Where the vehicle is now, from the last look and its velocity then.
    Vector2 Estimate(double now) const;

    Options options_;
    ViewSource look_;
    Observer observer_;
    StallObserver stallObserver_;
    StallWatch stalls_;
    Completion completion_;
    // Where the vehicle was first seen: the level starts it on open ground.
    std::optional<Vector2> openGround_;
    double recoverUntil_ = -1;
    Planner planner_;
    Steering steering_;
    FarmSweep sweep_;
    PointerDriver finger_;
    PlayerView view_;
    bool seen_ = false;
    bool sweepHadArea_ = false;
    double lookedAt_ = 0, nextLook_ = 0, tappedAt_ = -1e9;
    Goal acting_;
};

}  // namespace furrow::autoplay
