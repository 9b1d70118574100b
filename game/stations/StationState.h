#pragma once
// The stations' part of the state dump: one entry per station activator in the loaded scenes.
#include <nlohmann/json.hpp>

namespace furrow {

class World;

// [{"name", "kind", "position", "radius", "visitors", "purchaseCount"}]; a station without a
// purchase count (not one that buys) gives null there. A farm worker's station (kind
// "farmWorker") adds "worker", "paid", "price" and "paying".
nlohmann::ordered_json StationsState(const World& world);

}  // namespace furrow
