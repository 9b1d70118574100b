#pragma once
// Lets harvests drop produce: each drop pops one pickup of the farm's item kind, and the farm
// hears of it once when it is collected or vanishes.
#include "engine/math/Math.h"

namespace furrow {

class Farm;
class ResourcePickup;

class FarmPickupDropper {
public:
    static void Install();
    // The popping pickup, or none when the farm's item has no pickup template.
    static ResourcePickup* Drop(Farm* farm, const Vector3& from, int value);
    // Has the pools of the farm's pickup and its model hold `plants` more: a harvest drops one
    // per plant, and they may all lie there at once.
    static void Reserve(Farm* farm, int plants);
};

}  // namespace furrow
