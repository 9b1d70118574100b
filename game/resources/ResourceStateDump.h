#pragma once
// The resource holders' and resource unlockables' part of the state dump.
#include <nlohmann/json.hpp>

namespace furrow {

class World;

// [{"id", "packs": [{"id", "count"}]}]: every resource carrier in the loaded scenes; "id" is a
// resource manager's save id (null when it does not save) or the carrier's object name.
nlohmann::ordered_json ResourceHoldersState(const World& world);
// [{"id", "paid", "price", "unlocked", "resource", "position", "radius"}]; radius: of a sphere
// trigger on the unlockable's own object (its pay volume), else null.
nlohmann::ordered_json UnlockablesState(const World& world);

}  // namespace furrow
