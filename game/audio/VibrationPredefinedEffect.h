#pragma once
// The ids of the system's predefined effects, read from the platform from API level 29 on.
namespace furrow::MonetizationTools {

class PredefinedEffect {
public:
    PredefinedEffect() = delete;

    static inline int CLICK = 0;
    static inline int DOUBLE_CLICK = 0;
    static inline int HEAVY_CLICK = 0;
    static inline int TICK = 0;
};

}  // namespace furrow::MonetizationTools
