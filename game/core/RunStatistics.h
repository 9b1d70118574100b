#pragma once
// The run's flows of cash and produce, counted where they happen (a sale, a payment, a drop, a
// pickup that vanishes) so that the balance report can hold them against what is left at the
// end. Plain counters: updating them never allocates, and nothing in the game reads them.
#include <cstdint>

namespace furrow {

class RunStatistics {
public:
    struct Totals {
        int64_t cashEarned = 0;        // paid into the player's inventory for produce
        int64_t cashSpent = 0;         // paid from it into pads, stations and upgrades
        int64_t produceHarvested = 0;  // dropped by farms as pickups
        int64_t produceSold = 0;       // bought by the sell station
        int64_t produceLost = 0;       // vanished on the ground, or reached a full vehicle
        int64_t producePaid = 0;       // paid as produce into things that take it
        int sales = 0;
        double firstSaleTime = -1;  // game time of the first sale, < 0 before it
    };

    static void CashEarned(int amount);
    static void CashSpent(int amount);
    static void ProduceHarvested(int amount);
    static void ProduceSold(int amount);
    static void ProduceLost(int amount);
    static void ProducePaid(int amount);

    static const Totals& Current() { return totals_; }
    // A new run (each game session) starts from nothing.
    static void Reset() { totals_ = Totals{}; }

private:
    static Totals totals_;
};

}  // namespace furrow
