/*
 * Parses hex colour strings and converts between RGB and HSV. HexDigit feeds FromHex one digit at
 * a time, with -1 marking a bad character. Both conversions measure hue in sixths of a turn:
 * RgbToHsv builds it from the largest channel, and HsvToRgb splits it into a sector and a
 * fraction.
 */
#include "engine/math/Color.h"

#include <algorithm>
#include <cmath>

namespace furrow {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<Color> Color::FromHex(std::string_view text) {
    // The length is tested first, so front() is not called on an empty view.
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text.front() != '#') return std::nullopt;
    float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    size_t count = (text.size() - 1) / 2;
    for (size_t i = 0; i < count; ++i) {
        int hi = HexDigit(text[1 + 2 * i]);
        int lo = HexDigit(text[2 + 2 * i]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // "#FF8000" gives 1, 128 / 255 = 0.502 and 0; alpha keeps its initial 1.
        channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

Hsv RgbToHsv(const Color& c) {
    float max = std::max({c.r, c.g, c.b});
    float min = std::min({c.r, c.g, c.b});
    float delta = max - min;
    Hsv out;
    out.v = max;
    out.s = max > 0.0f ? delta / max : 0.0f;
    if (delta > 0.0f) {
        float sixths;
        if (max == c.r) {
            sixths = (c.g - c.b) / delta;
        } else if (max == c.g) {
            sixths = 2.0f + (c.b - c.r) / delta;
        } else {
            sixths = 4.0f + (c.r - c.g) / delta;
        }
        float h = sixths / 6.0f;
        // Hues between magenta and red start out negative: (1, 0, 0.5) gives -0.5 sixths, so
        // -0.083 wraps to 0.917.
        h -= std::floor(h);
        // A tiny negative hue can round up to exactly 1 when wrapped.
        out.h = h >= 1.0f ? 0.0f : h;
    }
    return out;
}

Color HsvToRgb(const Hsv& hsv) {
    float h = std::isfinite(hsv.h) ? hsv.h - std::floor(hsv.h) : 0.0f;
    float scaled = h * 6.0f;
    float sector = std::floor(scaled);
    float f = scaled - sector;
    float v = hsv.v;
    float p = v * (1.0f - hsv.s);
    float q = v * (1.0f - hsv.s * f);
    float t = v * (1.0f - hsv.s * (1.0f - f));
    // The remainder sends a hue that rounded up to 1 (sector 6) back to sector 0.
    switch (static_cast<int>(sector) % 6) {
        case 0:
            return {v, t, p, 1.0f};
        case 1:
            return {q, v, p, 1.0f};
        case 2:
            return {p, v, t, 1.0f};
        case 3:
            return {p, q, v, 1.0f};
        case 4:
            return {t, p, v, 1.0f};
        default:
            return {v, p, q, 1.0f};
    }
}

}  // namespace furrow
