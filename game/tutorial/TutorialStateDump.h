#pragma once
// The tutorial member of the state dump: whether it is stored as finished, the key of the step
// playing now and the point its pointer shows (null while it shows none).
#include <nlohmann/json_fwd.hpp>

namespace furrow {

nlohmann::ordered_json DumpTutorial();

}  // namespace furrow
