#pragma once
// Number helpers for the game's counters and layout. Header-only.
#include <cmath>
#include <string>

#include "engine/math/Math.h"
#include "engine/math/Numbers.h"
#include "engine/math/Random.h"

namespace furrow::MathUtil {

// Maps t from [a, b] onto [c, d], unclamped. a == b gives a non-finite result.
inline float Map(float a, float b, float c, float d, float t) {
    return (d - c) * ((t - a) / (b - a)) + c;
}

// v turned counter-clockwise by deltaRadians.
inline Vector2 Rotate(const Vector2& v, float deltaRadians) {
    float c = std::cos(deltaRadians);
    float s = std::sin(deltaRadians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Counter text: 1250 -> "1.2K", 2345678 -> "2.3M". Digits past the first decimal are cut,
// never rounded up, so a count never reads higher than it is. Negatives are not abbreviated.
inline std::string GetAbbreviatedString(int number) {
    if (number > 999999) {
        float value = static_cast<float>(number / 100000 * 100000) / 1e6f;
        return FormatPattern0Hash(value) + "M";
    }
    if (number >= 1000) {
        float value = static_cast<float>(number / 100 * 100) / 1e3f;
        return FormatPattern0Hash(value) + "K";
    }
    return FormatPattern0Hash(static_cast<float>(number));
}

// The generator's next double in [0, 1), as a float (the conversion may round up to 1).
inline float NextFloat(RandomGenerator& random) {
    return static_cast<float>(random.NextDouble());
}

inline float NextFloat(RandomGenerator& random, float min, float max) {
    return (max - min) * static_cast<float>(random.NextDouble()) + min;
}

}  // namespace furrow::MathUtil
