// The planner's choices on small made-up views of the game: a table of situations, then the
// stops it stays on and leaves.
#include <gtest/gtest.h>

#include <functional>
#include <tuple>
#include <nlohmann/json.hpp>

#include "app/autoplay/Planner.h"

namespace furrow::autoplay {
namespace {

using json = nlohmann::json;

// A dump as the game writes it: the level, the tractor in front of the free farm, a locked
// farm behind a pad, and a sell station.
json Level() {
    // The baseline that the situations alter. Positions are x, height, z. The wheat farm has work,
    // nothing is carried, there is no cash, and the carrot pad asks 40, so an unchanged dump leads
    // to seeding. It has no tutorial, workers or upgrades; cases that need them add them.
    return json::parse(R"({
      "frame": 600, "time": 10.0, "scene": "level1",
      "store": {"PlayerMoney": 0, "LN": 1},
      "values": {"LevelNumber": 1, "PlayerSpeed": 7.5, "PlayerMaxCapacity": 20, "PlayerResourceCount": 0, "Cash": 0},
      "inventory": {"cash": 0, "wheat": 0},
      "player": {"position": [0, 0.1, -6], "velocity": [0, 0, 0], "forward": [0, 0, 1], "linearSpeed": 7.5,
                 "ratio": 0, "inputConnected": true, "tool": null, "name": "Vehicle"},
      "farms": [
        {"name": "Farm_Wheat", "unlocked": true, "state": "empty", "plants": 90, "seeded": 0, "watered": 0, "cut": 0,
         "pickupsOnFarm": 0, "center": [0, 0, 6], "radius": 8, "item": "wheat",
         "area": {"min": [-5.6, 0, 1.45], "max": [5.6, 0, 10.55]}},
        {"name": "Farm_Carrot", "unlocked": false, "state": "empty", "plants": 0, "seeded": 0, "watered": 0, "cut": 0,
         "pickupsOnFarm": 0, "center": [-2, 0, 20.5], "radius": 8, "item": "carrot", "area": null}],
      "unlockers": [
        {"key": "farm_wheat", "price": 0, "paid": 0, "unlocked": true, "position": [0, 0, 0], "radius": 1.5,
         "state": "hidden", "remaining": 0},
        {"key": "farm_carrot", "price": 40, "paid": 0, "unlocked": false, "position": [2.5, 0, 14], "radius": 1.5,
         "state": "offered", "remaining": 40}],
      "stations": [{"name": "SellStation", "kind": "sell", "position": [9, 0, -8], "radius": 2, "visitors": 0,
                    "purchaseCount": 0}],
      "camera": {"target": "Vehicle"},
      "startPanel": {"shown": false, "button": [0, 0, 540, 960]}
    })");
}

// These two helpers return references into the dump, so assigning through them edits it. They go
// by position in the arrays and break if Level lists its farms or pads in another order.
json& Wheat(json& d) { return d["farms"][0]; }
json& CarrotPad(json& d) { return d["unlockers"][1]; }
// Sets the total load but not what it consists of. Cases where the kind of produce matters must
// also fill the inventory.
void Carry(json& d, int n) { d["values"]["PlayerResourceCount"] = n; }
// Writes the inventory's cash. The rows that expect a payment get it with the Cash entry under
// values still at 0.
void Cash(json& d, int n) { d["inventory"]["cash"] = n; }
void At(json& d, float x, float z) { d["player"]["position"] = {x, 0.1, z}; }
// A full load of wheat, and a windmill paid with wheat beside the start.
void FullOfWheatBesideAWindmill(json& d) {
    // The windmill still needs 30 - 6 = 24 wheat, more than the full load of 20. From the start at
    // (0, -6) it is as far away as the sell station: 7² + 6² = 9² + 2² = 85, about 9.2 units.
    // Distance therefore can't decide between the two.
    Carry(d, 20);
    d["inventory"]["wheat"] = 20;
    d["unlockables"] = json::parse(R"([{"id": "windmill", "paid": 6, "price": 30, "unlocked": false,
        "resource": "wheat", "position": [-7, 0, -12], "radius": 1.5}])");
}
// Marks the tutorial as unfinished and points it at a place on the ground. The planner has to work
// out from the position alone what stands there.
void Pointer(json& d, float x, float z) { d["tutorial"] = {{"finished", false}, {"step", "Step"}, {"target", {x, 0, z}}}; }

// One row of a table: an edit to a fresh dump and the goal expected from it. An empty target
// stands for a goal that names nothing, such as waiting.
struct Situation {
    const char* what;
    std::function<void(json&)> change;
    GoalKind kind;
    const char* target;
};

// Rows next to each other often differ in one or two facts, so that a pair shows which fact tips
// the choice. When changing a rule in the planner, look at the neighbours of a failing row as
// well.
TEST(PlannerTest, ChoosesWhatAPlayerWouldDoNext) {
    const Situation table[] = {
        {"the start panel waits for its tap", [](json& d) { d["startPanel"]["shown"] = true; }, GoalKind::TapStart, ""},
        {"still booting: no vehicle", [](json& d) { d["player"] = nullptr; }, GoalKind::Wait, ""},
        {"input off (a camera pan)", [](json& d) { d["player"]["inputConnected"] = false; }, GoalKind::Wait, ""},
        {"the camera shows the next pad", [](json& d) { d["camera"]["target"] = "Unlock_Farm_Corn"; }, GoalKind::Wait,
         ""},
        {"a fresh game: seed the free farm", [](json&) {}, GoalKind::WorkFarm, "Farm_Wheat"},
        {"seeded: water it", [](json& d) { Wheat(d)["state"] = "seeded"; }, GoalKind::WorkFarm, "Farm_Wheat"},
        {"watered: harvest it", [](json& d) { Wheat(d)["state"] = "watered"; }, GoalKind::WorkFarm, "Farm_Wheat"},
        {"a full load is sold even mid-harvest",
         [](json& d) {
             // Without the load this state means harvesting, as in the row before; 20 of 20
             // carried overrides it.
             Wheat(d)["state"] = "watered";
             Carry(d, 20);
         },
         GoalKind::Sell, "SellStation"},
        {"a full load of wheat while cash is short of the next pad: sold, the windmill waits",
         [](json& d) { FullOfWheatBesideAWindmill(d); }, GoalKind::Sell, "SellStation"},
        {"a full load of wheat with nothing left to buy: the windmill takes it",
         [](json& d) {
             FullOfWheatBesideAWindmill(d);
             // With the pad hidden there is nothing to save cash for, which is the one difference
             // from the row before.
             CarrotPad(d)["state"] = "hidden";
         },
         GoalKind::PayProduce, "windmill"},
        {"a full load of other produce goes to the station whatever the windmill wants",
         [](json& d) {
             FullOfWheatBesideAWindmill(d);
             CarrotPad(d)["state"] = "hidden";
             // The total load stays at 20, but it holds none of the wheat the windmill is paid
             // with.
             d["inventory"]["wheat"] = 0;
             d["inventory"]["carrot"] = 20;
         },
         GoalKind::Sell, "SellStation"},
        {"carrying some while the harvest goes on: keep harvesting",
         [](json& d) {
             // 8 of 20 is not a full load, so the harvest goes on.
             Wheat(d)["state"] = "watered";
             Carry(d, 8);
         },
         GoalKind::WorkFarm, "Farm_Wheat"},
        {"produce still lies on a resting farm: gather it",
         [](json& d) {
             // A resting farm has no work of its own. The three pickups alone keep the vehicle
             // here, although the 15 carried could be sold.
             Wheat(d)["state"] = "resting";
             Wheat(d)["pickupsOnFarm"] = 3;
             Carry(d, 15);
         },
         GoalKind::WorkFarm, "Farm_Wheat"},
        {"nothing left to harvest: sell before seeding again",
         [](json& d) { Carry(d, 15); }, GoalKind::Sell, "SellStation"},
        {"a full load and no station to sell at: tend the farm",
         [](json& d) {
             // An empty list rather than a missing one. With nowhere to sell, a full load must not
             // leave the planner waiting.
             d["stations"] = json::array();
             Carry(d, 20);
         },
         GoalKind::WorkFarm, "Farm_Wheat"},
        {"cash enough for the pad: pay it off, even carrying",
         [](json& d) {
             // 45 covers the price of 40, and that comes before both the harvest and the part
             // load.
             Cash(d, 45);
             Carry(d, 5);
             Wheat(d)["state"] = "watered";
         },
         GoalKind::PayPad, "farm_carrot"},
        {"the load sold, cash short of the price: pay part of it", [](json& d) { Cash(d, 12); }, GoalKind::PayPad,
         "farm_carrot"},
        {"cash short of the price while carrying: work on",
         [](json& d) {
             // 12 of 40 is the same cash as in the row before, where the carts were empty and a
             // part payment was right. The three units carried turn the choice back to work.
             Cash(d, 12);
             Carry(d, 3);
             Wheat(d)["state"] = "watered";
         },
         GoalKind::WorkFarm, "Farm_Wheat"},
        {"a part-paid pad: its remaining price is what counts",
         [](json& d) {
             // 25 would not cover the full price of 40 but covers the remaining 20. A planner that
             // compared with the price would go on harvesting here.
             Cash(d, 25);
             Carry(d, 5);
             Wheat(d)["state"] = "watered";
             CarrotPad(d)["paid"] = 20;
             CarrotPad(d)["remaining"] = 20;
         },
         GoalKind::PayPad, "farm_carrot"},
        {"a dormant pad takes nothing",
         [](json& d) {
             // 100 would pay the 40 easily, so the state alone keeps the planner away.
             Cash(d, 100);
             CarrotPad(d)["state"] = "dormant";
         },
         GoalKind::WorkFarm, "Farm_Wheat"},
        {"a hidden pad takes nothing",
         [](json& d) {
             Cash(d, 100);
             CarrotPad(d)["state"] = "hidden";
         },
         GoalKind::WorkFarm, "Farm_Wheat"},
        {"the save is not looked at, only the counters on screen",
         [](json& d) {
             // If either saved amount were read, 500 would cover the pad and the goal would be
             // PayPad. The inventory on show still holds 0.
             d["store"]["PlayerMoney"] = 500;
             d["store"]["PlayerInventory"] = R"({"cash":500})";
         },
         GoalKind::WorkFarm, "Farm_Wheat"},
        {"a locked farm is never worked",
         [](json& d) {
             Wheat(d)["state"] = "resting";
             // Gives the locked farm plants, so that its lock is what rules it out and not a lack
             // of anything to work on.
             d["farms"][1]["plants"] = 90;
         },
         GoalKind::Idle, "Farm_Wheat"},
        {"nothing to do: wait on the nearest farm", [](json& d) { Wheat(d)["state"] = "resting"; }, GoalKind::Idle,
         "Farm_Wheat"},
        {"two farms with work: the nearer one",
         [](json& d) {
             d["farms"][1]["unlocked"] = true;
             d["farms"][1]["plants"] = 90;
             // From (-2, 16) the carrot farm's centre is 4.5 away and the wheat farm's about 10.2.
             At(d, -2, 16);
         },
         GoalKind::WorkFarm, "Farm_Carrot"},
        // The tutorial's pointer, which goes before the player's own wants when it can be acted on.
        {"the pointer at a pad, cash in hand: pay it before selling the part load",
         [](json& d) {
             // A part load with an empty farm would be sold first, and 30 doesn't cover the 40.
             // The pointer on the pad's exact position overrides both.
             Carry(d, 5);
             Cash(d, 30);
             Pointer(d, 2.5, 14);
         },
         GoalKind::PayPad, "farm_carrot"},
        {"the pointer at a pad without cash: play on",
         [](json& d) { Pointer(d, 2.5, 14); }, GoalKind::WorkFarm, "Farm_Wheat"},
        {"the pointer at the sell station mid-harvest: sell now",
         [](json& d) {
             // 5 of 20 would normally mean harvesting on; the pointer sits on the sell station and
             // moves the sale forward.
             Wheat(d)["state"] = "watered";
             Carry(d, 5);
             Pointer(d, 9, -8);
         },
         GoalKind::Sell, "SellStation"},
        {"the pointer on a patch, a load to sell: work the farm first",
         [](json& d) {
             // The point (0, 2.55) lies inside the wheat farm's area, whose z runs from 1.45 to
             // 10.55. Without the pointer the five units would be sold before seeding.
             Carry(d, 5);
             Pointer(d, 0, 2.55);
         },
         GoalKind::WorkFarm, "Farm_Wheat"},
        {"the pointer at something else: go there",
         [](json& d) { Pointer(d, 9, -12); }, GoalKind::FollowPointer, ""},
    };
    // Each row gets its own dump and its own planner, so no goal, seen price or waiting time
    // carries over from one row to the next.
    for (const Situation& s : table) {
        json dump = Level();
        s.change(dump);
        Planner planner;
        const Goal goal = planner.Choose(PlayerView::FromDump(dump));
        // Comparing names instead of enum values makes a failure readable, and the std::string
        // makes it a comparison of text, not of pointers.
        EXPECT_EQ(GoalName(goal.kind), std::string(GoalName(s.kind))) << s.what;
        EXPECT_EQ(goal.target, s.target) << s.what;
    }
}

// Views in time order, from one dump changed step by step.
class PlannerRunTest : public ::testing::Test {
protected:
    // One look by the bot at the given time in seconds. Edits stay in the dump for later looks,
    // and the planner keeps its goal between them, so tests must pass times that move forward.
    Goal Look(double time, const std::function<void(json&)>& change = {}) {
        dump["time"] = time;
        if (change) change(dump);
        return planner.Choose(PlayerView::FromDump(dump));
    }
    json dump = Level();
    Planner planner;
};

TEST_F(PlannerRunTest, StaysOnTheSellStationWhileItBuysAndLeavesWhenTheLoadIsGone) {
    Carry(dump, 20);
    ASSERT_EQ(Look(10).kind, GoalKind::Sell);
    At(dump, 9, -8);
    // Arrived: the station takes a moment before it buys; the load is not full any more
    // once it does, and the bot stays all the same.
    for (double t = 10.2; t < 12; t += 0.2) EXPECT_EQ(Look(t).kind, GoalKind::Sell) << t;
    // Three units go per look: 17, 14, 11, 8, 5, 2, then 0, with max stopping the last step from
    // going negative.
    int carried = 20;
    for (double t = 12; carried > 0; t += 0.2) {
        carried = std::max(carried - 3, 0);
        Look(t, [&](json& d) {
            Carry(d, carried);
            // Two cash a unit makes 40 for the whole load, just the price of the carrot pad, which
            // is why paying it comes next.
            Cash(d, (20 - carried) * 2);
            // A rising count and a shrinking load show that the station is buying. In the next
            // test neither moves, and the planner gives up.
            d["stations"][0]["purchaseCount"] = d["stations"][0]["purchaseCount"].get<int>() + 1;
        });
    }
    // All sold: off to pay the pad with the cash.
    EXPECT_EQ(planner.Current().kind, GoalKind::PayPad);
}

TEST_F(PlannerRunTest, AStationThatBuysNothingIsLeftAfterAWhileAndNotTriedAgainAtOnce) {
    Carry(dump, 20);
    ASSERT_EQ(Look(10).kind, GoalKind::Sell);
    At(dump, 9, -8);
    double t = 10.2;
    // The planner must hold out for more than three seconds after arriving, since a station may be
    // slow to start.
    for (; t < 13.6; t += 0.2) ASSERT_EQ(Look(t).kind, GoalKind::Sell) << t;
    // The moment of giving up is left open between 13.6 and 15, so small changes to the patience
    // don't break the test.
    for (; t < 15; t += 0.2) Look(t);
    EXPECT_NE(planner.Current().kind, GoalKind::Sell);
    // The load is still full, so selling would be the natural choice. Only the memory of the
    // failed visit prevents it, and by 31 that has lapsed.
    EXPECT_NE(Look(20).kind, GoalKind::Sell);
    EXPECT_EQ(Look(31).kind, GoalKind::Sell);
}

TEST_F(PlannerRunTest, StaysOnThePadWhileCoinsFlyAndLeavesWhenCashRunsOutOrThePadHides) {
    Cash(dump, 30);
    ASSERT_EQ(Look(10).kind, GoalKind::PayPad);
    At(dump, 2.5, 14);
    int cash = 30;
    double t = 10.2;
    // Two coins per look empty the 30 in 15 looks. Paid and remaining always add up to 40, so the
    // pad is still 10 short when the cash is gone.
    for (; cash > 0; t += 0.2) {
        cash -= 2;
        ASSERT_EQ(Look(t,
                       [&](json& d) {
                           Cash(d, cash);
                           CarrotPad(d)["state"] = "paying";
                           CarrotPad(d)["paid"] = 30 - cash;
                           CarrotPad(d)["remaining"] = 10 + cash;
                       })
                      .kind,
                  cash > 0 ? GoalKind::PayPad : GoalKind::WorkFarm)
            << t;
    }

    // Paid off: the pad hides and the bot moves on although cash is left.
    Cash(dump, 50);
    // The pad still shows as paying with 10 remaining, so fresh cash brings the planner back to
    // it.
    ASSERT_EQ(Look(t += 0.2).kind, GoalKind::PayPad);
    // The last 10 leave 40 of the 50. The hidden state has to end the stay, as the cash has not
    // run out.
    EXPECT_EQ(Look(t += 0.2,
                   [](json& d) {
                       Cash(d, 40);
                       CarrotPad(d)["state"] = "hidden";
                       CarrotPad(d)["unlocked"] = true;
                       CarrotPad(d)["remaining"] = 0;
                   })
                  .kind,
              GoalKind::WorkFarm);
}

TEST_F(PlannerRunTest, KeepsToTheFarmItWorksWhileItHasWork) {
    // Opens the second farm with work to do, so that there is a real alternative to the wheat
    // farm.
    dump["farms"][1]["unlocked"] = true;
    dump["farms"][1]["plants"] = 90;
    // Starts on the wheat farm's centre, which makes it the nearer one. At (-2, 18) the carrot
    // farm is only 2.5 away and the wheat farm about 12.2, yet the choice must hold.
    At(dump, 0, 6);
    ASSERT_EQ(Look(10).target, "Farm_Wheat");
    // Driving across, it ends up nearer the other farm: it keeps to the one it works.
    At(dump, -2, 18);
    EXPECT_EQ(Look(10.2).target, "Farm_Wheat");
    // Done there: the other one.
    EXPECT_EQ(Look(10.4, [](json& d) { Wheat(d)["state"] = "resting"; }).target, "Farm_Carrot");
}

// Later in the game: level 2 with the carrot farm bought, the upgrade station shown, and a
// farm worker station beside each farm (the wheat one open to hire, the carrot one behind its
// lock sign until level 3).
json Grown() {
    // Builds on Level. The carrot farm rests and its pad is hidden, so the wheat farm is the one
    // place with work, and cash can go to upgrades or workers.
    json d = Level();
    d["values"]["LevelNumber"] = 2;
    d["farms"][1]["unlocked"] = true;
    d["farms"][1]["plants"] = 90;
    d["farms"][1]["state"] = "resting";
    CarrotPad(d)["state"] = "hidden";
    CarrotPad(d)["unlocked"] = true;
    CarrotPad(d)["remaining"] = 0;
    // Order matters here: the sell station is 0, this one 1, and the worker stations for wheat and
    // carrot become 2 and 3. Cases reach them by those numbers.
    d["stations"].push_back({{"name", "UpgradeStation"}, {"kind", "upgrade"}, {"position", {-3.5, 0, -7.5}},
                             {"radius", 2}, {"visitors", 0}, {"shown", true}, {"pageOpenedByVisit", false}});
    // Both tuples need the same element types for the loop's initializer list, so the x values are
    // both written as doubles.
    for (auto [farm, x, level, price] : {std::tuple{"Wheat", -8.5, 2, 120}, std::tuple{"Carrot", -11.0, 3, 180}}) {
        d["stations"].push_back({{"name", std::string("WorkerStation_") + farm}, {"kind", "farmWorker"},
                                 {"position", {x, 0, 0}}, {"radius", 1.6}, {"visitors", 0},
                                 {"worker", std::string("Worker_") + farm}, {"paid", 0}, {"price", price},
                                 {"paying", false}, {"unlockLevel", level}, {"shown", true}});
        // The workers list doesn't exist yet; the first push_back turns the null entry into an
        // array.
        d["workers"].push_back({{"name", std::string("Worker_") + farm}, {"farm", std::string("Farm_") + farm},
                                {"hired", false}, {"state", "disabled"}, {"tool", nullptr}, {"position", {x, 0, 4}}});
    }
    d["upgrades"] = {{"capacityIndex", 1}, {"speedIndex", 1}, {"pageOpen", false}};
    return d;
}

// The rect is x, y, width, height, so the centre lies at (270, y + 30). The label carries the
// price as text, the way a player would read it.
json Button(const char* name, bool interactable, const char* label, float y) {
    return {{"name", name}, {"rect", {170, y, 200, 60}}, {"interactable", interactable}, {"label", label}};
}
// The first two flags and the last say which purchases can be tapped; those buttons are present
// either way. Close differs: when its flag is false, the button is missing altogether.
void OpenPage(json& d, bool capacity, bool speed, bool close, bool picker = false) {
    d["upgrades"]["pageOpen"] = true;
    d["upgrades"]["buttons"] = json::array({Button("capacity", capacity, "100", 600), Button("speed", speed, "150", 500),
                                            Button("worker0", picker, "500", 400)});
    if (close) d["upgrades"]["buttons"].push_back(Button("close", true, "", 200));
}
// Index 2 holds as long as Grown adds the upgrade station first and the wheat worker's station
// next.
json& WheatStation(json& d) { return d["stations"][2]; }
// Added at the end, so it doesn't shift the stations that other helpers reach by index.
void Silo(json& d, int wheat) {
    d["stations"].push_back({{"name", "Silo"}, {"kind", "silo"}, {"position", {9, 0, -9.5}}, {"radius", 2},
                             {"visitors", 0}, {"purchaseCount", 0}, {"stock", {{"wheat", wheat}}}});
}
json& WheatWorker(json& d) { return d["workers"][0]; }
// Moves the cargo upgrade one step on from Grown. With that done, the planner puts its cash into
// workers in the cases below, where it would otherwise head for the upgrade station.
void Bought(json& d) { d["upgrades"]["capacityIndex"] = 2; }

// The same table scheme on the later game, where several things compete for the cash: upgrades,
// workers and pads.
TEST(PlannerTest, WithWorkersAndUpgradesItSpendsAsAPlayerWould) {
    const Situation table[] = {
        {"the upgrade station shows: go and read its prices once the load is sold", [](json& d) { Cash(d, 30); },
         GoalKind::Upgrade, "UpgradeStation"},
        {"its prices unread while carrying: go on working",
         [](json& d) {
             // The same 30 cash as in the row before, but a part load and a harvest under way put
             // off the visit.
             Cash(d, 30);
             Carry(d, 5);
             Wheat(d)["state"] = "watered";
         },
         GoalKind::WorkFarm, "Farm_Wheat"},
        {"the page open: tap the cargo upgrade it can afford", [](json& d) { OpenPage(d, true, false, false); },
         GoalKind::TapButton, "capacity"},
        {"the page takes every tap, whatever the vehicle's input",
         [](json& d) {
             OpenPage(d, true, false, false);
             // Disconnected input alone would mean waiting. An open page is handled first, as taps
             // on it don't need the vehicle.
             d["player"]["inputConnected"] = false;
         },
         GoalKind::TapButton, "capacity"},
        {"cargo out of reach: the speed upgrade", [](json& d) { OpenPage(d, false, true, true); }, GoalKind::TapButton,
         "speed"},
        {"nothing it can afford: close the page", [](json& d) { OpenPage(d, false, false, true); },
         GoalKind::TapButton, "close"},
        {"a picker worker it can afford: buy it", [](json& d) { OpenPage(d, false, false, true, true); },
         GoalKind::TapButton, "worker0"},
        {"no button to tap yet: wait", [](json& d) { OpenPage(d, false, false, false); }, GoalKind::Wait, ""},
        {"the first cargo upgrade bought, the worker's price in hand: hire",
         [](json& d) {
             Bought(d);
             // 130 covers the worker's 120, so the five units carried don't delay the hiring.
             Cash(d, 130);
             Carry(d, 5);
         },
         GoalKind::HireWorker, "WorkerStation_Wheat"},
        {"short of the worker's price with the load sold: pay part of it",
         [](json& d) {
             Bought(d);
             // Part payment works as it does for pads: 30 towards 120, as nothing is carried.
             Cash(d, 30);
         },
         GoalKind::HireWorker, "WorkerStation_Wheat"},
        {"a pad that takes cash comes before a worker",
         [](json& d) {
             Bought(d);
             Cash(d, 30);
             // The corn pad costs 120 like the worker, and 30 covers neither, so the price can't
             // explain the choice of the pad.
             d["unlockers"].push_back({{"key", "farm_corn"}, {"price", 120}, {"paid", 0}, {"unlocked", false},
                                       {"position", {10, 0, 13}}, {"radius", 1.6}, {"state", "offered"},
                                       {"remaining", 120}});
         },
         GoalKind::PayPad, "farm_corn"},
        {"behind its lock sign a worker is not for hire",
         [](json& d) {
             Bought(d);
             Cash(d, 30);
             // The wheat worker unlocks at level 2 and the carrot one at level 3, so at level 1
             // neither takes the cash. The resting farm then leaves nothing to do.
             d["values"]["LevelNumber"] = 1;
             Wheat(d)["state"] = "resting";
         },
         GoalKind::Idle, "Farm_Wheat"},
        {"a hired worker at work tends its farm: the vehicle leaves it to him",
         [](json& d) {
             Bought(d);
             // Paid equals the price, so nothing remains to be given to this station.
             WheatStation(d)["paid"] = 120;
             WheatWorker(d)["hired"] = true;
             // The farm itself still shows as empty and would count as work; the worker's active
             // state is what takes it off the vehicle's list.
             WheatWorker(d)["state"] = "seeding";
         },
         GoalKind::Idle, "Farm_Wheat"},
        {"a hired worker waiting (disabled): the vehicle tends the farm itself",
         [](json& d) {
             Bought(d);
             WheatStation(d)["paid"] = 120;
             // The state stays "disabled" from Grown. Being hired is not enough: a worker who
             // isn't working leaves the farm to the vehicle.
             WheatWorker(d)["hired"] = true;
         },
         GoalKind::WorkFarm, "Farm_Wheat"},
        {"the pickers' silo holds a load and the carts have room: fetch it",
         [](json& d) {
             Bought(d);
             WheatStation(d)["paid"] = 120;
             WheatWorker(d)["hired"] = true;
             WheatWorker(d)["state"] = "seeding";
             // Nine units make the trip worthwhile, while the two in the next row don't, with
             // everything else equal.
             Silo(d, 9);
         },
         GoalKind::Collect, "Silo"},
        {"a handful in the silo is not worth the drive",
         [](json& d) {
             Bought(d);
             WheatStation(d)["paid"] = 120;
             WheatWorker(d)["hired"] = true;
             WheatWorker(d)["state"] = "seeding";
             Silo(d, 2);
         },
         GoalKind::Idle, "Farm_Wheat"},
        {"carts full: sell before fetching from the silo",
         [](json& d) {
             Bought(d);
             // 20 of 20 leaves no room, so even 30 units in the silo can't draw the vehicle there.
             Carry(d, 20);
             Silo(d, 30);
         },
         GoalKind::Sell, "SellStation"},
        {"an upgrade station not shown yet is not visited",
         [](json& d) {
             Cash(d, 30);
             // The first row has the same cash and goes to the upgrade station. Once that is not
             // shown, the worker is next in line, even though no cargo upgrade has been bought.
             d["stations"][1]["shown"] = false;
         },
         GoalKind::HireWorker, "WorkerStation_Wheat"},
    };
    for (const Situation& s : table) {
        json dump = Grown();
        s.change(dump);
        Planner planner;
        const Goal goal = planner.Choose(PlayerView::FromDump(dump));
        EXPECT_EQ(GoalName(goal.kind), std::string(GoalName(s.kind))) << s.what;
        EXPECT_EQ(goal.target, s.target) << s.what;
    }
}

class PlannerGrownRunTest : public PlannerRunTest {
protected:
    // Swaps the early dump for the later one before the test body runs; the planner is still
    // fresh.
    void SetUp() override { dump = Grown(); }
};

TEST_F(PlannerGrownRunTest, ReadsThePricesOnThePageBuysClosesAndComesBackWhenItCanAfford) {
    // 30 is below both prices, but the planner can't know that until it has seen the page.
    Cash(dump, 30);
    ASSERT_EQ(Look(10).kind, GoalKind::Upgrade);
    At(dump, -3.5, -7.5);
    // The page opens after the station's wait; 100 is out of reach, so Close shows at once.
    EXPECT_EQ(Look(10.2).kind, GoalKind::Upgrade);
    EXPECT_EQ(Look(11.4, [](json& d) { OpenPage(d, false, false, true); }).target, "close");
    // The number comes from the button's label, and the planner remembers it after the page has
    // closed.
    EXPECT_EQ(planner.SeenPrice("capacity"), 100);
    // Closed: off to work, and not back before it has the price.
    dump["upgrades"] = {{"capacityIndex", 1}, {"speedIndex", 1}, {"pageOpen", false}};
    EXPECT_NE(Look(11.6).kind, GoalKind::Upgrade);
    // Almost half a minute later the visit is still not worth it with 90 against 100, so the price
    // holds it back and not a timer. One second on, 110 is enough.
    EXPECT_NE(Look(40, [](json& d) { Cash(d, 90); }).kind, GoalKind::Upgrade);
    EXPECT_EQ(Look(41, [](json& d) { Cash(d, 110); }).kind, GoalKind::Upgrade);
}

TEST_F(PlannerGrownRunTest, ABuyingTapThatBuysNothingIsGivenUpAndThePageClosedAndNotReopenedAtOnce) {
    // 300 covers the cargo price and the button can be tapped, yet the dump's cash and index don't
    // change, as if the taps went astray.
    Cash(dump, 300);
    At(dump, -3.5, -7.5);
    OpenPage(dump, true, false, false);
    double t = 10;
    // For about two seconds the planner must keep trying before it may give up.
    for (; t < 12.1; t += 0.2) ASSERT_EQ(Look(t).target, "capacity") << t;
    // Cash never moved: the tap is not reaching the button. Close shows after a press.
    OpenPage(dump, true, false, true);
    // The cargo button is still tappable here, so choosing Close shows that the planner has given
    // up on it.
    for (; t < 13; t += 0.2) Look(t);
    EXPECT_EQ(planner.Current().target, "close");
    // Closed, still standing on the station with the cash: not straight back onto it.
    dump["upgrades"] = {{"capacityIndex", 1}, {"speedIndex", 1}, {"pageOpen", false}};
    // Both the cash and the station are still at hand, so the failed attempt has to hold the
    // planner back. About 16 seconds later it may try again.
    EXPECT_NE(Look(t += 0.2).kind, GoalKind::Upgrade);
    EXPECT_EQ(Look(t + 16).kind, GoalKind::Upgrade);
}

TEST_F(PlannerGrownRunTest, StaysOnTheWorkerStationWhileItTakesCoinsAndLeavesOnceHired) {
    Bought(dump);
    Cash(dump, 150);
    ASSERT_EQ(Look(10).kind, GoalKind::HireWorker);
    At(dump, -8.5, 0);
    int paid = 0;
    double t = 10.2;
    // Ten coins a look pay the 120 in twelve looks and leave 30 of the 150.
    for (; paid < 120; t += 0.2) {
        paid += 10;
        ASSERT_EQ(Look(t,
                       [&](json& d) {
                           Cash(d, 150 - paid);
                           WheatStation(d)["paid"] = paid;
                           WheatStation(d)["paying"] = true;
                           // The worker is hired on the look that completes the price, but his
                           // state remains "disabled", so the expected goal is tending the farm
                           // and not idling.
                           WheatWorker(d)["hired"] = paid >= 120;
                       })
                      .kind,
                  paid < 120 ? GoalKind::HireWorker : GoalKind::WorkFarm)
            << t;
    }
    // Hired: with cash left it does not go back onto the station.
    EXPECT_EQ(Look(t + 30).kind, GoalKind::WorkFarm);
}

TEST(PlayerViewTest, ReadsTheDumpAndToleratesMissingMembers) {
    PlayerView view = PlayerView::FromDump(Level());
    ASSERT_TRUE(view.vehicle);
    // The view flattens a position to x and z and drops the height, so the 2D y is the world's z.
    EXPECT_EQ(view.vehicle->position, Vector2(0, -6));
    EXPECT_EQ(view.capacity, 20);
    ASSERT_EQ(view.farms.size(), 2u);
    ASSERT_TRUE(view.farms[0].area);
    // The pair holds the area's minimum and maximum corners. A null area, as on the carrot farm,
    // reads as no value.
    EXPECT_EQ(view.farms[0].area->second, Vector2(5.6f, 10.55f));
    EXPECT_FALSE(view.farms[1].area);
    ASSERT_TRUE(view.Pad("farm_carrot"));
    EXPECT_TRUE(view.Pad("farm_carrot")->TakesCash());
    // The centre of the panel's button, which spans 540 by 960 from the origin.
    EXPECT_EQ(view.startPanelTap, Vector2(270, 480));

    // An older dump: pads without place or state take nothing; no stations, no camera.
    json old = Level();
    // The new object is complete before it replaces the old one, so reading u's own key inside it
    // works.
    for (json& u : old["unlockers"]) u = {{"key", u["key"]}, {"price", 40}, {"paid", 10}, {"unlocked", false}};
    old.erase("stations");
    old.erase("camera");
    view = PlayerView::FromDump(old);
    // With no remaining member in the dump, it is worked out as price minus paid: 40 - 10.
    EXPECT_EQ(view.Pad("farm_carrot")->remaining, 30);
    EXPECT_FALSE(view.Pad("farm_carrot")->TakesCash());
    EXPECT_TRUE(view.stations.empty());
    EXPECT_TRUE(view.cameraTarget.empty());
    EXPECT_TRUE(view.workers.empty());
    EXPECT_FALSE(view.upgrades.pageOpen);

    // The workers, the worker stations and the upgrade page's buttons.
    json grown = Grown();
    OpenPage(grown, true, false, true);
    grown["upgrades"]["buttons"].push_back({{"name", "broken"}, {"rect", {1, 2}}});  // nowhere to tap
    view = PlayerView::FromDump(grown);
    const StationView* wheat = view.Station("WorkerStation_Wheat");
    ASSERT_TRUE(wheat);
    // The price of 120 with nothing paid yet.
    EXPECT_EQ(wheat->Remaining(), 120);
    EXPECT_EQ(view.Station("WorkerStation_Carrot")->unlockLevel, 3);
    ASSERT_TRUE(view.Worker("Worker_Wheat"));
    EXPECT_EQ(view.Worker("Worker_Wheat")->farm, "Farm_Wheat");
    EXPECT_TRUE(view.upgrades.pageOpen);
    ASSERT_TRUE(view.upgrades.Button("close"));
    // 170 + 200 / 2 = 270 and 600 + 60 / 2 = 630.
    EXPECT_EQ(view.upgrades.Button("capacity")->Centre(), Vector2(270, 630));
    EXPECT_EQ(view.upgrades.Button("capacity")->label, "100");
    EXPECT_FALSE(view.upgrades.Button("broken"));

    // The silo's stock on show and the pickers driving about; a count that is not a number
    // is not stock.
    Silo(grown, 7);
    // Sits among valid counts to show that one bad entry is skipped without spoiling the sum: 7
    // wheat + 3 carrot = 10.
    grown["stations"].back()["stock"]["corn"] = "lots";
    grown["stations"].back()["stock"]["carrot"] = 3;
    // Listed with index 1 first. The view keeps the dump's order, so element 0 is the picker with
    // index 1. The second one has a null farm and no position, which must read without failing.
    grown["pickers"] = {{{"index", 1}, {"bought", true}, {"state", "pick"}, {"farm", "Farm_Wheat"},
                         {"carried", 6}, {"position", {2, 0, 5}}},
                        {{"index", 0}, {"bought", false}, {"state", "inactive"}, {"farm", nullptr}}};
    view = PlayerView::FromDump(grown);
    ASSERT_TRUE(view.Station("Silo"));
    EXPECT_EQ(view.Station("Silo")->Stock(), 10);
    ASSERT_EQ(view.pickers.size(), 2u);
    EXPECT_EQ(view.pickers[0].farm, "Farm_Wheat");
    EXPECT_EQ(view.pickers[0].carried, 6);
    EXPECT_EQ(view.pickers[0].position, Vector2(2, 5));
    EXPECT_TRUE(view.pickers[1].farm.empty());
}

}  // namespace
}  // namespace furrow::autoplay
