#pragma once
// The upgrades member of the state dump: the next levels to buy, whether the page is open
// and, while it is, each of its buttons as a player sees it.
#include <nlohmann/json_fwd.hpp>

namespace furrow {

nlohmann::ordered_json DumpUpgrades();

}  // namespace furrow
