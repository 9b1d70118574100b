#pragma once
// Scalar helpers and locale-independent number text. Every float->int conversion here is
// total: NaN, infinities and results outside int32 give INT32_MIN instead of undefined
// behaviour, so game code uses these rather than static_cast.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace furrow {

// The smallest positive (denormal) float.
inline constexpr float kEpsilonFloat = 1.401298e-45f;
inline constexpr float kMaxFloat = 3.4028235e38f;
inline constexpr float kMinFloat = -3.4028235e38f;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();
inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

// --- Text ---

// Plain decimal, no grouping.
std::string FormatInt(int value);
// Shortest text that reads back as the same float; '.' as separator, no trailing ".0"
// (150 -> "150", 0.1f -> "0.1"). Very large or small magnitudes use an exponent ("1e+20").
// Non-finite values give "nan", "inf", "-inf".
std::string FormatFloat(float value);
// Fixed number of decimals, trailing zeros kept. The shortest decimal that reads back as the
// value is rounded half away from zero, so 0.35f gives "0.4" at one decimal as written. A
// result that rounds to zero carries no minus sign.
std::string FormatFixed(float value, int decimals);
// Pattern "0.#": at least one integer digit, at most one decimal, no trailing zero
// (1.0 -> "1", 999.9 -> "999.9", 0.05 -> "0.1"); rounding as in FormatFixed.
std::string FormatPattern0Hash(float value);

// --- Float to int ---

namespace detail {
inline int32_t ToInt32OrMin(double integral) {
    // The negated comparison also catches NaN.
    if (!(integral >= -2147483648.0 && integral <= 2147483647.0)) return INT32_MIN;
    return static_cast<int32_t>(integral);
}

// Half to even without depending on the floating-point environment's rounding mode.
inline double RoundHalfEven(double x) {
    double f = std::floor(x);
    double diff = x - f;
    if (diff > 0.5) return f + 1.0;
    if (diff < 0.5) return f;
    return std::fmod(f, 2.0) == 0.0 ? f : f + 1.0;
}
}  // namespace detail

// Half to even on the value widened to double: 2.5 -> 2, 3.5 -> 4, -2.5 -> -2.
inline int32_t RoundToInt(float value) {
    return detail::ToInt32OrMin(detail::RoundHalfEven(static_cast<double>(value)));
}
// Same rounding, as a float; NaN and infinities pass through.
inline float Round(float value) {
    if (!std::isfinite(value)) return value;
    return static_cast<float>(detail::RoundHalfEven(static_cast<double>(value)));
}
inline int32_t TruncToInt(float value) {
    return detail::ToInt32OrMin(std::trunc(static_cast<double>(value)));
}
inline int32_t FloorToInt(float value) {
    return detail::ToInt32OrMin(std::floor(static_cast<double>(value)));
}
inline int32_t CeilToInt(float value) {
    return detail::ToInt32OrMin(std::ceil(static_cast<double>(value)));
}

// --- Wrapping int32 arithmetic (two's complement) ---

inline int32_t WrapAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
inline int32_t WrapSub(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
inline int32_t WrapMul(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

// --- Scalars ---

inline float Clamp(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}
inline int Clamp(int value, int min, int max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}
inline float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

// Equal within a relative 1e-6, with a floor of a few denormals so that values near zero
// compare equal.
inline bool Approximately(float a, float b) {
    return std::fabs(b - a) <
           std::fmax(1e-6f * std::fmax(std::fabs(a), std::fabs(b)), kEpsilonFloat * 8.0f);
}

inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}

// Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
inline float InverseLerp(float a, float b, float value) {
    if (a != b) return Clamp01((value - a) / (b - a));
    return 0.0f;
}

// Wraps t into [0, length].
inline float Repeat(float t, float length) {
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

// Shortest signed difference between two angles in degrees, in [-180, 180].
inline float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

// Steps current toward target by at most maxDelta; a negative maxDelta moves away.
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target - current >= 0.0f ? maxDelta : -maxDelta);
}

}  // namespace furrow
