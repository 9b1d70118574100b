#pragma once
// Linear RGBA colour with float channels, nominally in [0, 1].
#include <bit>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace furrow {

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;  // Color{r, g, b} is opaque

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    // Exact comparison, so colours can key a hash map (NaN channels never match).
    friend constexpr bool operator==(const Color&, const Color&) = default;

    // "#RRGGBB" (opaque) or "#RRGGBBAA", hex digits in either case; nullopt otherwise.
    static std::optional<Color> FromHex(std::string_view text);
};

inline Color LerpUnclamped(const Color& x, const Color& y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
            x.a + (y.a - x.a) * t};
}
inline Color Lerp(const Color& x, const Color& y, float t) {
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    return LerpUnclamped(x, y, t);
}

// Hue as a fraction of a full turn in [0, 1), saturation and value in [0, 1] for channels in
// [0, 1]. Greys have hue 0; black has saturation 0.
struct Hsv {
    float h = 0.0f;
    float s = 0.0f;
    float v = 0.0f;
};
Hsv RgbToHsv(const Color& color);
// Inverse of RgbToHsv; hue wraps, alpha is 1.
Color HsvToRgb(const Hsv& hsv);

}  // namespace furrow

template <>
struct std::hash<furrow::Color> {
    size_t operator()(const furrow::Color& c) const noexcept {
        // +0 and -0 compare equal, so they must hash alike.
        auto bits = [](float f) -> uint64_t {
            if (f == 0.0f) return 0;
            return std::bit_cast<uint32_t>(f);
        };
        uint64_t h = bits(c.r);
        h = h * 0x9E3779B97F4A7C15ull ^ bits(c.g);
        h = h * 0x9E3779B97F4A7C15ull ^ bits(c.b);
        h = h * 0x9E3779B97F4A7C15ull ^ bits(c.a);
        return static_cast<size_t>(h ^ (h >> 29));
    }
};
