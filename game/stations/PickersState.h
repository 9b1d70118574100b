#pragma once
// The picker workers and the produce ledger as the state dump shows them.
#include <nlohmann/json.hpp>

namespace furrow {

class World;

// [{index, bought, state, farm, carried, position, name, active, items, carts}], inactive
// pickers included.
nlohmann::ordered_json PickersState(const World& world);
// Where the produce dropped on farms went (units), and what lies on the farms now.
nlohmann::ordered_json ProduceState();

}  // namespace furrow
