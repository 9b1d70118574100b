#pragma once
// The farm workers' part of the state dump: one entry per worker in the loaded scenes.
#include <nlohmann/json.hpp>

namespace furrow {

class World;

// [{"name", "farm", "hired", "state", "tool", "position"}]: the state is "disabled", "idle",
// "seeding", "watering" or "harvesting" (null before the worker's farm is in the level), the
// tool "seeder", "waterer", "harvester" or null.
nlohmann::ordered_json WorkersState(const World& world);

}  // namespace furrow
