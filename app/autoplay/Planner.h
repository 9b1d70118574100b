#pragma once
// What to do next, chosen from what a player sees. The goals are few and plain, and each
// later part of the game adds its own (a worker to hire, an upgrade to buy) as one more rule
// in Choose. The planner knows nothing of steering or the finger: it names a goal; the
// player bot works out how to get there.
#include <map>
#include <optional>
#include <set>
#include <string>

#include "app/autoplay/PlayerView.h"

namespace furrow::autoplay {

enum class GoalKind {
    Wait,      // nothing can be done now (loading, the camera showing something): finger up
    TapStart,  // tap the start panel
    WorkFarm,  // sweep the farm `target` (seed, water, harvest, gather what lies on it)
    Sell,      // drive onto the station `target` and stay while it buys
    PayPad,    // drive onto the pad `target` and stay while the coins fly
    Idle,      // nothing to do for now: wait on the farm `target` (or where it stands)
    HireWorker,  // drive onto the farm worker's station `target` and stay while the coins fly
    Upgrade,     // drive onto the upgrade station `target` and stay until its page opens
    TapButton,   // tap the upgrade page's button `target` (the page takes every tap)
    FollowPointer,  // drive to where the tutorial's pointer shows and stand there
    Collect,     // drive onto the silo `target` and stay while it hands its stock over
    PayProduce,  // drive onto the produce-paid unlockable `target` and stay while the produce flies
};

struct Goal {
    GoalKind kind = GoalKind::Wait;
    std::string target;

    friend bool operator==(const Goal&, const Goal&) = default;
};

const char* GoalName(GoalKind kind);

class Planner {
public:
    struct Settings {
        double patience = 3.5;   // seconds on a stop without anything moving before leaving it
        double cooldown = 15.0;  // seconds before a stop left that way is tried again
        double buttonPatience = 2.0;  // seconds of tapping a page button that buys nothing
    };

    Planner() : Planner(Settings{}) {}
    explicit Planner(const Settings& settings) : settings_(settings) {}

    // Called at each look at the game, in time order.
    Goal Choose(const PlayerView& view);
    const Goal& Current() const { return goal_; }

    // The rules, with no memory: what a player would start doing now.
    Goal Fresh(const PlayerView& view) const;
    // Whether the vehicle stands on this stop (a station or a pad) as a player sees it.
    static bool OnStop(const PlayerView& view, Vector2 where, float radius);

    // A stall on the current goal: leave it (a stop's target cools down before it is tried
    // again) and choose afresh at the next look.
    void Abandon(double now);

    // An upgrade's price as last read on the page: nullopt before the page was seen, 0 once
    // "Maxed".
    std::optional<int> SeenPrice(const std::string& button) const;

private:
    // Whether the stop in progress is worth staying on; updates the progress memory.
    bool KeepStop(const PlayerView& view);
    const FarmView* FarmToWork(const PlayerView& view, bool harvestOnly) const;
    bool CoolingDown(const std::string& target, double now) const;
    // What the cash goes to now, by a player's order of wants; nullopt: keep it (saving up,
    // or nothing to buy).
    std::optional<Goal> Spend(const PlayerView& view) const;
    // While the upgrade page is open: the buttons to tap, then Close.
    Goal OnPage(const PlayerView& view);
    bool HiredAtWork(const PlayerView& view, const std::string& farm) const;
    // Where the tutorial's pointer shows, as a goal a new player would take from it: the pad,
    // station or farm drawn there, or the spot itself; nullopt while it shows nothing, or
    // something the player cannot act on now (a pad without cash, an empty load to sell).
    std::optional<Goal> Pointed(const PlayerView& view) const;
    // The silo when it holds a load worth the drive and the carts have room for it.
    const StationView* SiloToEmpty(const PlayerView& view) const;
    // A produce-paid unlockable worth a full load now: the cash already covers the next
    // thing it would buy (or there is nothing left to buy), so the load is not needed for sales.
    const UnlockableView* SpareLoadFor(const PlayerView& view) const;

    Settings settings_;
    Goal goal_;
    // The stop in progress.
    double arrived_ = -1, lastProgress_ = -1;
    int lastCarried_ = 0, lastCash_ = 0, lastPaid_ = 0, lastPurchases_ = 0;
    std::map<std::string, double> leftUnserved_;  // stop -> when it was left with nothing moving
    double goalSince_ = -1;
    // The upgrade page: the labels last read on it, the visit in progress.
    std::map<std::string, int> seenPrices_;
    bool pageWasOpen_ = false;
    double pageProgress_ = -1;
    int pageCash_ = 0;
    std::set<std::string> pageGivenUp_;  // buttons that bought nothing this visit
    std::string upgradeStation_;          // the station whose page is open
};

}  // namespace furrow::autoplay
