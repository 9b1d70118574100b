/*
 * Adds positive amounts to one static set of totals shared by the whole program; a sale also
 * raises the sale count and may stamp the first sale's time.
 */
#include "game/core/RunStatistics.h"

#include "engine/time/Time.h"

namespace furrow {

RunStatistics::Totals RunStatistics::totals_;

// Zero and negative amounts move nothing and are not counted.
void RunStatistics::CashEarned(int amount) {
    if (amount > 0) totals_.cashEarned += amount;
}

void RunStatistics::CashSpent(int amount) {
    if (amount > 0) totals_.cashSpent += amount;
}

void RunStatistics::ProduceHarvested(int amount) {
    if (amount > 0) totals_.produceHarvested += amount;
}

void RunStatistics::ProduceSold(int amount) {
    if (amount <= 0) return;
    totals_.produceSold += amount;
    ++totals_.sales;
    // The time starts at -1, so a first sale at 0 seconds stores 0 and a later one at 5 leaves it
    // alone.
    if (totals_.firstSaleTime < 0) totals_.firstSaleTime = Time::GameTimeAsDouble();
}

void RunStatistics::ProduceLost(int amount) {
    if (amount > 0) totals_.produceLost += amount;
}

void RunStatistics::ProducePaid(int amount) {
    if (amount > 0) totals_.producePaid += amount;
}

}  // namespace furrow
