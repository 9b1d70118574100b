#pragma once
// The level's effects as the state dump shows them: each pad's glow sweep and how many
// decorations are drawn.
#include <nlohmann/json.hpp>

namespace furrow {

class World;

// {"glowPads": [{"name", "affordable", "glowing", "sweeps"}], "decorations", "decorationsShown",
//  "facers"}
nlohmann::ordered_json EffectsState(const World& world);

}  // namespace furrow
