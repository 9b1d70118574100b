#include "game/core/PlausibleValue.h"

#include <cmath>
#include <set>
#include <sstream>
#include <string>

#include "engine/base/Log.h"

namespace furrow {
namespace {

template <class T>
T Plausible(std::string_view key, T value, T min, T max, T fallback) {
    if (fallback < min || fallback > max || !std::isfinite(static_cast<double>(fallback))) fallback = min;
    T result = value;
    if (!std::isfinite(static_cast<double>(value)) || value < min) result = fallback;
    else if (value > max) result = max;
    else return value;
    std::ostringstream line;
    line << "saved value '" << key << "' is " << value << ", outside " << min << " to " << max << "; using "
         << result;
    // Once per key and stored value: the value stays in the store until the next set, and
    // every registry initialisation reads it again.
    static std::set<std::string> told;
    if (told.insert(line.str()).second) log::EngineWarning(line.str());
    return result;
}

}  // namespace

int PlausibleInt(std::string_view key, int value, int min, int max, int fallback) {
    return Plausible(key, value, min, max, fallback);
}

float PlausibleFloat(std::string_view key, float value, float min, float max, float fallback) {
    return Plausible(key, value, min, max, fallback);
}

}  // namespace furrow
