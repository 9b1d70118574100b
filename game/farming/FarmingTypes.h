#pragma once

namespace furrow {

// Plants, patches, spawners, farms and farm states, once per process.
void RegisterFarmingTypes();

}  // namespace furrow
