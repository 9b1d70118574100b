#pragma once
// Colour over [0, 1] (or any time span): RGB from colour keys and alpha from alpha keys,
// each blended linearly between neighbouring keys and held flat outside them.
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "engine/math/Color.h"

namespace furrow {

struct GradientColorKey {
    float time = 0.0f;
    Color color;  // alpha is set to 1 on storing: alpha keys own it

    friend bool operator==(const GradientColorKey&, const GradientColorKey&) = default;
};

struct GradientAlphaKey {
    float time = 0.0f;
    float alpha = 1.0f;

    friend bool operator==(const GradientAlphaKey&, const GradientAlphaKey&) = default;
};

class Gradient {
public:
    // No keys: opaque white everywhere.
    Gradient() = default;
    Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);

    // Without colour keys RGB is white; without alpha keys alpha is 1. Never allocates.
    Color Evaluate(float time) const;

    const std::vector<GradientColorKey>& ColorKeys() const { return colorKeys_; }
    const std::vector<GradientAlphaKey>& AlphaKeys() const { return alphaKeys_; }
    // Replace the keys; each list is put in time order (stable).
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);

    // {"colors": [[t, r, g, b] or [t, "#RRGGBB"], ...], "alphas": [[t, a], ...]}; either
    // member may be left out (no keys). Key times must not decrease within a list. Throws
    // std::invalid_argument on anything else.
    static Gradient FromJson(const nlohmann::json& json);
    // Numeric form; FromJson reads finite keys back exactly.
    nlohmann::json ToJson() const;

    friend bool operator==(const Gradient&, const Gradient&) = default;

private:
    std::vector<GradientColorKey> colorKeys_;
    std::vector<GradientAlphaKey> alphaKeys_;
};

}  // namespace furrow
