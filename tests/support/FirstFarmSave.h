#pragma once
// A fresh save in which the first farm's pay spot is already paid, for scenario tests that
// script a drive straight into the wheat field from the start (the spot costs the start cash
// and would otherwise stand in the way). The level stays 1, as in a save from before the spot.
#include <filesystem>

#include "engine/storage/KeyValueStore.h"

namespace furrow::testing {

inline void WriteFirstFarmPaidSave(const std::filesystem::path& saveDir) {
    std::filesystem::remove_all(saveDir);
    std::filesystem::create_directories(saveDir);
    auto store = KeyValueStore::Open(saveDir);
    store->SetInt("PaidPricefarm_wheat", 10);
    store->SetInt("farm_wheat", 1);
    store->Flush();
}

}  // namespace furrow::testing
