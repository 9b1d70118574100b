#pragma once
// Stored progress is outside input: a damaged or edited save can hold a negative count, an
// infinite speed or a level no player reaches. These bring such a value back into its range
// as it is read (below the range: the value's default; above it: the top of the range) and
// say so once per key and stored value on the engine log. Nothing is written back: the next set of the
// value saves the corrected one.
#include <string_view>

namespace furrow {

int PlausibleInt(std::string_view key, int value, int min, int max, int fallback);
// Not finite counts as below the range.
float PlausibleFloat(std::string_view key, float value, float min, float max, float fallback);

}  // namespace furrow
