/*
 * Runs a sense and act loop inside Feed: Look refreshes the stored view and the goal at intervals,
 * while Act steers or taps on each call and Emit then passes the finger's state on. Between looks
 * Act works from the stored view, so the vehicle's position is extrapolated. The goal lives in the
 * planner; acting_ remembers the one last set up here, so that a change restarts the sweep and the
 * tap timer.
 */
#include "app/autoplay/AutoPlayer.h"

#include "engine/input/Input.h"

namespace furrow::autoplay {

AutoPlayer::AutoPlayer(const Options& options, ViewSource look)
    : options_(options), look_(std::move(look)), steering_(options.seed) {}

Vector2 AutoPlayer::Estimate(double now) const {
    if (!view_.vehicle) return Vector2(0.0f);
    // With a velocity of (5, 0) and a look 0.1 s ago, the vehicle is taken to be 0.5 further along
    // x.
    return view_.vehicle->position + view_.vehicle->velocity * static_cast<float>(now - lookedAt_);
}

void AutoPlayer::Look(double now) {
    view_ = look_();
    seen_ = true;
    lookedAt_ = now;
    finger_.SetScreen(view_.screen);
    steering_.SetObstacles(view_.obstacles);
    // Read before this call moves the finger, so it tells what was being asked of the vehicle up
    // to now; a finger resting at its origin does not count as pushing.
    const bool pushing = finger_.Held() && finger_.Origin() != finger_.Finger();
    if (view_.vehicle) {
        steering_.Watch(view_.vehicle->position, pushing, now);
        if (!openGround_) openGround_ = view_.vehicle->position;
        const bool cameraAway = !view_.cameraTarget.empty() && view_.cameraTarget != view_.vehicle->name;
        const bool playing = !view_.startPanelShown && !view_.upgrades.pageOpen && view_.vehicle->inputConnected &&
                             !cameraAway;
        // Checked before Choose below, so that an abandoned target is already cooling down when
        // the next goal is picked.
        const StallKind stall =
            stalls_.Look(now, playing, view_.cash, view_.carried, view_.vehicle->position, pushing);
        if (stall != StallKind::None) {
            // Must come before Abandon, which clears the planner's current goal.
            if (stallObserver_) stallObserver_(now, stall, planner_.Current());
            // Stuck in place: first back out towards open ground; either way, plan afresh.
            if (stall == StallKind::NotMoving) recoverUntil_ = now + options_.recoverFor;
            planner_.Abandon(now);
        }
    }
    completion_.Look(view_);
    const Goal goal = planner_.Choose(view_);
    if (!(goal == acting_)) {
        steering_.Reset();
        tappedAt_ = -1e9;  // a new button (or the start panel) is tapped at once
        if (goal.kind == GoalKind::WorkFarm)
            if (const FarmView* farm = view_.Farm(goal.target))
                sweep_.Start(*farm, view_.vehicle ? view_.vehicle->position : farm->center, options_.toolWidth);
        acting_ = goal;
    } else if (goal.kind == GoalKind::WorkFarm) {
        // The plants showed up after the sweep was laid out around the farm's centre.
        const FarmView* farm = view_.Farm(goal.target);
        // Restarts once, when the area first appears: sweepHadArea_ is updated just below, so
        // later looks keep the sweep's progress. A WorkFarm goal is chosen only with a vehicle in
        // view, hence the plain dereference.
        if (farm && farm->area && !sweepHadArea_) {
            sweep_.Start(*farm, view_.vehicle->position, options_.toolWidth);
        }
    }
    if (goal.kind == GoalKind::WorkFarm)
        if (const FarmView* farm = view_.Farm(goal.target)) sweepHadArea_ = farm->area.has_value();
    // Plan the way afresh from where the vehicle really is.
    steering_.Reset();
    if (observer_) observer_(view_, goal);
}

void AutoPlayer::Act(double now) {
    const Goal& goal = planner_.Current();
    if (!view_.vehicle) {
        finger_.Release();
        return;
    }
    const Vector2 here = Estimate(now);
    auto steer = [&](Vector2 target, bool stop) {
        const Drive d = steering_.Towards(here, target, stop, now);
        if (d.hold)
            finger_.Drive(d.direction, d.strength);
        else
            finger_.Release();
    };
    // Recovery overrides driving and waiting but not taps. A stall at 10 s with the default
    // recoverFor steers to open ground until 13 s.
    if (now < recoverUntil_ && openGround_ && goal.kind != GoalKind::TapStart && goal.kind != GoalKind::TapButton) {
        steer(*openGround_, false);
        return;
    }
    switch (goal.kind) {
        case GoalKind::Wait:
            finger_.Release();
            return;
        case GoalKind::TapStart:
            if (now - tappedAt_ >= options_.retapAfter) {
                finger_.Tap(view_.startPanelTap);
                tappedAt_ = now;
            }
            return;
        case GoalKind::WorkFarm:
            // Passes stop as false because a sweep point is driven through on the way to the next;
            // the stations and pads below pass true.
            steer(sweep_.Next(here), false);
            return;
        case GoalKind::TapButton:
            if (const ButtonView* b = view_.upgrades.Button(goal.target)) {
                if (now - tappedAt_ >= options_.retapButtonAfter) {
                    // The page's rectangles are on the 540 x 960 screen.
                    const Vector2 c = b->Centre();
                    // On a 1080 x 1920 screen the page point (270, 480) becomes (540, 960).
                    finger_.Tap(Vector2(c.x * view_.screen.x / 540.0f, c.y * view_.screen.y / 960.0f));
                    tappedAt_ = now;
                }
            } else {
                finger_.Release();
            }
            return;
        case GoalKind::Sell:
        case GoalKind::Collect:
        case GoalKind::HireWorker:
        case GoalKind::Upgrade:
            if (const StationView* s = view_.Station(goal.target))
                steer(s->position, true);
            else
                finger_.Release();
            return;
        case GoalKind::PayPad:
            if (const PadView* p = view_.Pad(goal.target); p && p->position)
                steer(*p->position, true);
            else
                finger_.Release();
            return;
        case GoalKind::PayProduce:
            if (const UnlockableView* u = view_.Unlockable(goal.target); u && u->position)
                steer(*u->position, true);
            else
                finger_.Release();
            return;
        case GoalKind::FollowPointer:
            if (view_.tutorial.target)
                steer(*view_.tutorial.target, true);
            else
                finger_.Release();
            return;
        case GoalKind::Idle:
            if (const FarmView* f = view_.Farm(goal.target))
                steer(f->center, true);
            else
                finger_.Release();
            return;
    }
}

void AutoPlayer::Feed(InputSystem& input, double now) {
    // The tiny slack keeps rounding in the clock from delaying a due look to the next call. The
    // next look is counted from now, so a long gap gives one look, not a burst.
    if (!seen_ || now + 1e-9 >= nextLook_) {
        Look(now);
        nextLook_ = now + options_.lookEvery;
    }
    Act(now);
    finger_.Emit(input);
}

}  // namespace furrow::autoplay
