#include "app/autoplay/Planner.h"

#include <cmath>
#include <limits>

namespace furrow::autoplay {

namespace {

float Distance2(Vector2 a, Vector2 b) { return Dot(a - b, a - b); }

Vector2 Where(const PlayerView& view) { return view.vehicle ? view.vehicle->position : Vector2(0.0f); }

// While the camera shows something other than the vehicle, drags are not taken.
bool CameraAway(const PlayerView& view) {
    return view.vehicle && !view.cameraTarget.empty() && view.cameraTarget != view.vehicle->name;
}

bool HarvestWork(const FarmView& farm) { return farm.state == "watered" || farm.pickupsOnFarm > 0; }
bool TendWork(const FarmView& farm) { return farm.state == "empty" || farm.state == "seeded"; }

}  // namespace

const char* GoalName(GoalKind kind) {
    switch (kind) {
        case GoalKind::Wait: return "wait";
        case GoalKind::TapStart: return "tap start";
        case GoalKind::WorkFarm: return "work";
        case GoalKind::Sell: return "sell";
        case GoalKind::PayPad: return "pay";
        case GoalKind::Idle: return "idle";
    }
    return "?";
}

bool Planner::OnStop(const PlayerView& view, Vector2 where, float radius) {
    if (!view.vehicle) return false;
    const float reach = std::max(radius, 1.0f) * 0.75f;
    return Distance2(view.vehicle->position, where) < reach * reach;
}

bool Planner::CoolingDown(const std::string& target, double now) const {
    auto it = leftUnserved_.find(target);
    return it != leftUnserved_.end() && now - it->second < settings_.cooldown;
}

const FarmView* Planner::FarmToWork(const PlayerView& view, bool harvest) const {
    auto fits = [&](const FarmView& f) {
        return f.unlocked && f.plants > 0 && (harvest ? HarvestWork(f) : TendWork(f));
    };
    if (goal_.kind == GoalKind::WorkFarm)
        if (const FarmView* current = view.Farm(goal_.target); current && fits(*current)) return current;
    const FarmView* best = nullptr;
    for (const FarmView& f : view.farms)
        if (fits(f) && (!best || Distance2(f.center, Where(view)) < Distance2(best->center, Where(view))))
            best = &f;
    return best;
}

Goal Planner::Fresh(const PlayerView& view) const {
    const Vector2 here = Where(view);
    const StationView* sell = nullptr;
    for (const StationView& s : view.stations)
        if (s.kind == "sell" && !CoolingDown(s.name, view.time) &&
            (!sell || Distance2(s.position, here) < Distance2(sell->position, here)))
            sell = &s;
    const bool full = view.capacity > 0 && view.carried >= view.capacity;
    if (full && sell) return {GoalKind::Sell, sell->name};

    // A pad it can pay off now, the cheapest first; else, with the load sold, any pad the
    // cash goes towards (a partial payment), the nearest first.
    const PadView* payOff = nullptr;
    const PadView* towards = nullptr;
    for (const PadView& p : view.pads) {
        if (!p.TakesCash() || CoolingDown(p.key, view.time) || view.cash <= 0) continue;
        if (view.cash >= p.remaining && (!payOff || p.remaining < payOff->remaining)) payOff = &p;
        if (!towards || Distance2(*p.position, here) < Distance2(*towards->position, here)) towards = &p;
    }
    if (payOff) return {GoalKind::PayPad, payOff->key};
    if (towards && view.carried == 0) return {GoalKind::PayPad, towards->key};

    if (!full)
        if (const FarmView* farm = FarmToWork(view, true)) return {GoalKind::WorkFarm, farm->name};
    // Nothing left to harvest: sell what it carries before tending the farms again.
    if (view.carried > 0 && sell) return {GoalKind::Sell, sell->name};
    if (const FarmView* farm = FarmToWork(view, false)) return {GoalKind::WorkFarm, farm->name};

    const FarmView* nearest = nullptr;
    for (const FarmView& f : view.farms)
        if (f.unlocked && (!nearest || Distance2(f.center, here) < Distance2(nearest->center, here))) nearest = &f;
    return {GoalKind::Idle, nearest ? nearest->name : std::string()};
}

bool Planner::KeepStop(const PlayerView& view) {
    Vector2 where;
    float radius = 0;
    if (goal_.kind == GoalKind::Sell) {
        const StationView* station = view.Station(goal_.target);
        if (!station || view.carried <= 0) return false;
        where = station->position;
        radius = station->radius;
    } else {
        const PadView* pad = view.Pad(goal_.target);
        if (!pad || !pad->TakesCash() || view.cash <= 0) return false;
        where = *pad->position;
        radius = pad->radius;
    }
    const StationView* station = view.Station(goal_.target);
    const PadView* pad = view.Pad(goal_.target);
    const int purchases = station ? station->purchaseCount : 0;
    const int paid = pad ? pad->paid : 0;
    if (!OnStop(view, where, radius)) return true;  // still on the way
    const bool moved = view.carried != lastCarried_ || view.cash != lastCash_ || paid != lastPaid_ ||
                       purchases != lastPurchases_;
    if (arrived_ < 0) arrived_ = lastProgress_ = view.time;
    if (moved) lastProgress_ = view.time;
    lastCarried_ = view.carried;
    lastCash_ = view.cash;
    lastPaid_ = paid;
    lastPurchases_ = purchases;
    if (view.time - lastProgress_ > settings_.patience) {
        leftUnserved_[goal_.target] = view.time;
        return false;
    }
    return true;
}

Goal Planner::Choose(const PlayerView& view) {
    Goal next;
    if (!view.vehicle) {
        next = {GoalKind::Wait, {}};
    } else if (view.startPanelShown) {
        next = {GoalKind::TapStart, {}};
    } else if (!view.vehicle->inputConnected || CameraAway(view)) {
        next = {GoalKind::Wait, {}};
    } else if ((goal_.kind == GoalKind::Sell || goal_.kind == GoalKind::PayPad) && KeepStop(view)) {
        next = goal_;
    } else {
        next = Fresh(view);
    }
    if (!(next == goal_)) arrived_ = lastProgress_ = -1;
    goal_ = next;
    return goal_;
}

}  // namespace furrow::autoplay
