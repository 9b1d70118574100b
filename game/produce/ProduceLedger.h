#pragma once
// Where the produce dropped on farms went, in units, since the counts were last reset (the
// silo resets them as the level starts): so a run can show that nothing was lost or counted
// twice on the way from the field to the silo.
namespace furrow {

struct ProduceLedger {
    static inline long long dropped = 0;              // popped out of harvested plants
    static inline long long collectedByPlayer = 0;    // into the player's inventory
    static inline long long collectedByPickers = 0;   // into a picker worker's inventory
    static inline long long vanished = 0;             // timed out on the ground
    static inline long long lost = 0;                 // reached a full player and went nowhere
    static inline long long unloadedAtSilo = 0;       // from picker workers into the silo
    static inline long long handedFromSilo = 0;       // from the silo to the player

    static void Reset() {
        dropped = collectedByPlayer = collectedByPickers = vanished = lost = 0;
        unloadedAtSilo = handedFromSilo = 0;
    }
};

}  // namespace furrow
