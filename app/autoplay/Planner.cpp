#include "app/autoplay/Planner.h"

#include <cmath>
#include <cstdlib>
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

// A price label as drawn: digits, else 0 ("Maxed", "Sold").
int PriceLabel(const std::string& label) {
    if (label.empty() || label.find_first_not_of("0123456789") != std::string::npos) return 0;
    return std::atoi(label.c_str());
}

const StationView* UpgradeStation(const PlayerView& view) {
    for (const StationView& s : view.stations)
        if (s.kind == "upgrade" && s.shown) return &s;
    return nullptr;
}

// A worker station a player can pay into now: shown, its lock sign gone, its farm there and
// its worker not yet hired.
bool Hireable(const PlayerView& view, const StationView& s) {
    if (s.kind != "farmWorker" || !s.shown || s.Remaining() <= 0 || view.level < s.unlockLevel) return false;
    const WorkerView* worker = view.Worker(s.worker);
    if (!worker || worker->hired) return false;
    const FarmView* farm = view.Farm(worker->farm);
    return farm && farm->unlocked;
}

}  // namespace

const char* GoalName(GoalKind kind) {
    switch (kind) {
        case GoalKind::Wait: return "wait";
        case GoalKind::TapStart: return "tap start";
        case GoalKind::WorkFarm: return "work";
        case GoalKind::Sell: return "sell";
        case GoalKind::PayPad: return "pay";
        case GoalKind::Idle: return "idle";
        case GoalKind::HireWorker: return "hire";
        case GoalKind::Upgrade: return "upgrade";
        case GoalKind::TapButton: return "tap";
        case GoalKind::FollowPointer: return "follow";
        case GoalKind::Collect: return "collect";
        case GoalKind::PayProduce: return "pay produce";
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

bool Planner::HiredAtWork(const PlayerView& view, const std::string& farm) const {
    for (const WorkerView& w : view.workers)
        if (w.farm == farm && w.hired && w.state != "disabled") return true;
    return false;
}

const FarmView* Planner::FarmToWork(const PlayerView& view, bool harvest) const {
    // A hired worker at work seeds and waters its farm: the vehicle only gathers there.
    auto fits = [&](const FarmView& f) {
        return f.unlocked && f.plants > 0 && (harvest ? HarvestWork(f) : TendWork(f) && !HiredAtWork(view, f.name));
    };
    if (goal_.kind == GoalKind::WorkFarm)
        if (const FarmView* current = view.Farm(goal_.target); current && fits(*current)) return current;
    const FarmView* best = nullptr;
    for (const FarmView& f : view.farms)
        if (fits(f) && (!best || Distance2(f.center, Where(view)) < Distance2(best->center, Where(view))))
            best = &f;
    return best;
}

std::optional<int> Planner::SeenPrice(const std::string& button) const {
    auto it = seenPrices_.find(button);
    if (it == seenPrices_.end()) return std::nullopt;
    return it->second;
}

std::optional<Goal> Planner::Spend(const PlayerView& view) const {
    const int cash = view.cash;
    const StationView* upgrade = UpgradeStation(view);
    auto toUpgrade = [&]() -> std::optional<Goal> {
        if (CoolingDown(upgrade->name, view.time)) return std::nullopt;
        return Goal{GoalKind::Upgrade, upgrade->name};
    };

    // 1. The first cargo upgrade: it doubles what a trip to the station brings in. Before the
    //    page was ever seen, go and read its prices once the load is sold.
    if (upgrade && view.upgrades.capacityIndex <= 1) {
        const std::optional<int> price = SeenPrice("capacity");
        if (!price) return view.carried == 0 && cash > 0 ? toUpgrade() : std::nullopt;
        if (*price > 0) return cash >= *price ? toUpgrade() : std::nullopt;
    }

    // 2. Then whatever costs least of what is on offer: the next pads, the workers for its
    //    farms and the upgrades whose prices it has read (speed only once a cargo upgrade is
    //    done); on a tie a pad first, then a worker. A pad or a worker takes part of its price
    //    once the load is sold; an upgrade waits until the cash covers it.
    struct Want {
        Goal goal;
        int price;
        int rank;
        bool partial;
    };
    std::optional<Want> best;
    auto consider = [&](Want w) {
        if (!best || w.price < best->price || (w.price == best->price && w.rank < best->rank)) best = w;
    };
    for (const PadView& p : view.pads)
        if (p.TakesCash() && !CoolingDown(p.key, view.time)) consider({{GoalKind::PayPad, p.key}, p.remaining, 0, true});
    for (const StationView& st : view.stations)
        if (Hireable(view, st) && !CoolingDown(st.name, view.time))
            consider({{GoalKind::HireWorker, st.name}, st.Remaining(), 1, true});
    if (upgrade && !CoolingDown(upgrade->name, view.time))
        for (const char* name : {"capacity", "speed", "worker0", "worker1"}) {
            if (std::string(name) == "speed" && view.upgrades.capacityIndex <= 1) continue;
            // The page offers the pickers from levels 2 and 3.
            if (std::string(name) == "worker0" && view.level < 2) continue;
            if (std::string(name) == "worker1" && view.level < 3) continue;
            if (const int price = SeenPrice(name).value_or(0); price > 0)
                consider({{GoalKind::Upgrade, upgrade->name}, price, 2, false});
        }
    if (!best || cash <= 0) return std::nullopt;
    if (cash >= best->price || (best->partial && view.carried == 0)) return best->goal;
    return std::nullopt;
}

std::optional<Goal> Planner::Pointed(const PlayerView& view) const {
    if (!view.tutorial.target) return std::nullopt;
    const Vector2 at = *view.tutorial.target;
    auto under = [&](Vector2 where, float radius) {
        const float reach = std::max(radius, 1.0f) + 0.5f;
        return Distance2(where, at) <= reach * reach;
    };
    for (const PadView& p : view.pads)
        if (p.position && under(*p.position, p.radius)) {
            if (p.TakesCash() && view.cash > 0 && !CoolingDown(p.key, view.time)) return Goal{GoalKind::PayPad, p.key};
            return std::nullopt;
        }
    for (const StationView& s : view.stations) {
        if (!under(s.position, s.radius)) continue;
        if (CoolingDown(s.name, view.time)) return std::nullopt;
        if (s.kind == "sell" && view.carried > 0) return Goal{GoalKind::Sell, s.name};
        if (s.kind == "upgrade" && s.shown) return Goal{GoalKind::Upgrade, s.name};
        if (s.kind == "farmWorker" && Hireable(view, s) && view.cash > 0) return Goal{GoalKind::HireWorker, s.name};
        if (s.kind == "silo" && view.carried < view.capacity) return Goal{GoalKind::Collect, s.name};
        return std::nullopt;
    }
    // A highlighted patch or field: the farm is worked as a whole, in rows from the near end,
    // which passes the patches in the order the pointer walks them.
    for (const FarmView& f : view.farms) {
        if (!f.unlocked) continue;
        const bool inside = f.area ? at.x >= f.area->first.x - 1.5f && at.x <= f.area->second.x + 1.5f &&
                                         at.y >= f.area->first.y - 1.5f && at.y <= f.area->second.y + 1.5f
                                   : Distance2(f.center, at) <= f.radius * f.radius;
        if (inside) return Goal{GoalKind::WorkFarm, f.name};
    }
    // Something else: go and stand there, unless a full load has to be sold first.
    if (view.capacity > 0 && view.carried >= view.capacity) return std::nullopt;
    return Goal{GoalKind::FollowPointer, {}};
}

const StationView* Planner::SiloToEmpty(const PlayerView& view) const {
    const int room = view.capacity - view.carried;
    if (view.capacity <= 0 || room <= 0) return nullptr;
    // A load: a quarter of the carts (at least four), or all the room left when less.
    const int load = std::min(room, std::max(4, view.capacity / 4));
    const StationView* best = nullptr;
    for (const StationView& s : view.stations)
        if (s.kind == "silo" && s.Stock() >= load && !CoolingDown(s.name, view.time) &&
            (!best || s.Stock() > best->Stock()))
            best = &s;
    return best;
}

const UnlockableView* Planner::SpareLoadFor(const PlayerView& view) const {
    int want = 0;  // the cheapest thing the cash could go to; 0: nothing
    auto consider = [&](int price) {
        if (price > 0 && (want == 0 || price < want)) want = price;
    };
    for (const PadView& p : view.pads)
        if (p.TakesCash()) consider(p.remaining);
    for (const StationView& s : view.stations)
        if (Hireable(view, s)) consider(s.Remaining());
    if (UpgradeStation(view))
        for (const char* name : {"capacity", "speed"}) consider(SeenPrice(name).value_or(0));
    if (want > 0 && view.cash < want) return nullptr;
    for (const UnlockableView& u : view.unlockables)
        if (!u.unlocked && u.Remaining() > 0 && u.position && view.Produce(u.resource) > 0 &&
            !CoolingDown(u.id, view.time))
            return &u;
    return nullptr;
}

Goal Planner::Fresh(const PlayerView& view) const {
    const Vector2 here = Where(view);
    // While the tutorial points somewhere, go where it points, as a new player does.
    if (std::optional<Goal> pointed = Pointed(view)) return *pointed;
    const StationView* sell = nullptr;
    for (const StationView& s : view.stations)
        if (s.kind == "sell" && !CoolingDown(s.name, view.time) &&
            (!sell || Distance2(s.position, here) < Distance2(sell->position, here)))
            sell = &s;
    const bool full = view.capacity > 0 && view.carried >= view.capacity;
    if (full)
        if (const UnlockableView* u = SpareLoadFor(view)) return {GoalKind::PayProduce, u->id};
    if (full && sell) return {GoalKind::Sell, sell->name};

    if (std::optional<Goal> spend = Spend(view)) return *spend;

    // The pickers' harvest waits in the silo: fetch it as a load of its own.
    if (const StationView* silo = SiloToEmpty(view)) return {GoalKind::Collect, silo->name};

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

Goal Planner::OnPage(const PlayerView& view) {
    if (!pageWasOpen_) {
        pageGivenUp_.clear();
        pageProgress_ = view.time;
        pageCash_ = view.cash;
        const StationView* station = UpgradeStation(view);
        upgradeStation_ = station ? station->name : std::string();
    }
    static const char* const kBuys[] = {"capacity", "speed", "worker0", "worker1"};
    for (const char* name : kBuys)
        if (const ButtonView* b = view.upgrades.Button(name)) seenPrices_[name] = PriceLabel(b->label);
    if (view.cash != pageCash_) pageProgress_ = view.time;
    pageCash_ = view.cash;
    for (const char* name : kBuys) {
        const ButtonView* b = view.upgrades.Button(name);
        if (!b || !b->interactable || pageGivenUp_.count(name)) continue;
        // Tapped for a while and nothing bought: the tap does not reach it; give up on it.
        if (goal_ == Goal{GoalKind::TapButton, name} && view.time - goalSince_ > settings_.buttonPatience &&
            view.time - pageProgress_ > settings_.buttonPatience) {
            pageGivenUp_.insert(name);
            continue;
        }
        return {GoalKind::TapButton, name};
    }
    if (view.upgrades.Button("close")) return {GoalKind::TapButton, "close"};
    return {GoalKind::Wait, {}};
}

bool Planner::KeepStop(const PlayerView& view) {
    Vector2 where;
    float radius = 0;
    const StationView* station = view.Station(goal_.target);
    const PadView* pad = view.Pad(goal_.target);
    int paid = 0;
    if (goal_.kind == GoalKind::PayProduce) {
        const UnlockableView* u = view.Unlockable(goal_.target);
        if (!u || u->unlocked || !u->position || view.Produce(u->resource) <= 0) return false;
        station = nullptr;
        pad = nullptr;
        where = *u->position;
        radius = u->radius;
        paid = u->paid;
    } else if (goal_.kind == GoalKind::Sell) {
        if (!station || view.carried <= 0) return false;
    } else if (goal_.kind == GoalKind::Collect) {
        if (!station || station->Stock() <= 0 || view.carried >= view.capacity) return false;
    } else if (goal_.kind == GoalKind::HireWorker) {
        if (!station || !Hireable(view, *station) || view.cash <= 0) return false;
        paid = station->paid;
    } else if (goal_.kind == GoalKind::Upgrade) {
        if (!station || !station->shown) return false;
    } else {
        if (!pad || !pad->TakesCash() || view.cash <= 0) return false;
        paid = pad->paid;
    }
    if (goal_.kind != GoalKind::PayProduce) {
        where = station ? station->position : *pad->position;
        radius = station ? station->radius : pad->radius;
    }
    const int purchases = station ? station->purchaseCount : 0;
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

void Planner::Abandon(double now) {
    if (!goal_.target.empty()) leftUnserved_[goal_.target] = now;
    goal_ = {};
    arrived_ = lastProgress_ = -1;
    goalSince_ = now;
}

Goal Planner::Choose(const PlayerView& view) {
    Goal next;
    const bool page = view.vehicle && view.upgrades.pageOpen;
    if (pageWasOpen_ && !page && !upgradeStation_.empty()) {
        // The page closed: the station opens it again only on a new visit.
        leftUnserved_[upgradeStation_] = view.time;
    }
    if (!view.vehicle) {
        next = {GoalKind::Wait, {}};
    } else if (view.startPanelShown) {
        next = {GoalKind::TapStart, {}};
    } else if (page) {
        // Every tap goes to the page: nothing else can be done until it closes.
        next = OnPage(view);
    } else if (!view.vehicle->inputConnected || CameraAway(view)) {
        next = {GoalKind::Wait, {}};
    } else if ((goal_.kind == GoalKind::Sell || goal_.kind == GoalKind::PayPad || goal_.kind == GoalKind::HireWorker ||
                goal_.kind == GoalKind::Upgrade || goal_.kind == GoalKind::Collect ||
                goal_.kind == GoalKind::PayProduce) &&
               KeepStop(view)) {
        next = goal_;
    } else {
        next = Fresh(view);
    }
    pageWasOpen_ = page;
    if (!(next == goal_)) {
        arrived_ = lastProgress_ = -1;
        goalSince_ = view.time;
    }
    goal_ = next;
    return goal_;
}

}  // namespace furrow::autoplay
