#pragma once
// A one-shot vibration of a set length, for content to trigger.
#include <cstdint>

#include "engine/content/Asset.h"

namespace furrow::MonetizationTools {

class VibrationProperties : public Asset {
public:
    void Vibrate();

    int64_t duration = 0;  // milliseconds
};

}  // namespace furrow::MonetizationTools
