/*
 * Blends colour and alpha over time from two independent key lists and converts them to and from
 * JSON. Both lists go through the same Sample template, which needs them in time order; SetKeys
 * ensures that by sorting, and the constructor and FromJson both store through it. FromJson checks
 * the order itself as it reads, so badly ordered input is an error there and not quietly sorted.
 */
#include "engine/math/Gradient.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/math/Numbers.h"

namespace furrow {
namespace {

float ReadFloat(const nlohmann::json& j) {
    if (!j.is_number()) throw std::invalid_argument("gradient: expected a number");
    double d = j.get<double>();
    // The negated comparison also refuses NaN, and the check comes before the cast because an
    // out-of-range double has no defined float result.
    if (!(std::fabs(d) <= std::numeric_limits<float>::max())) {
        throw std::invalid_argument("gradient: number out of range");
    }
    return static_cast<float>(d);
}

// Linear blend of T over keys sorted by time, held flat outside them.
template <typename Key, typename T, typename Get>
T Sample(const std::vector<Key>& keys, float time, T fallback, Get get) {
    // The empty case must come first, since front() and back() need at least one key.
    if (keys.empty()) return fallback;
    // Negated so that a NaN time takes the first key and does not reach the search.
    if (!(time > keys.front().time)) return get(keys.front());
    if (time >= keys.back().time) return get(keys.back());
    // The search finds the first key strictly later than time, so k1.time > k0.time and the
    // division below is not by zero, even where keys share a time. Among equal times the last key
    // wins as the left end.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Key& k) { return t < k.time; });
    const Key& k1 = *next;
    const Key& k0 = *(next - 1);
    float s = (time - k0.time) / (k1.time - k0.time);
    // With keys 0 at time 1 and 1 at time 3, time 1.5 gives s = 0.25 and a result of 0.25. The
    // clamped form isn't needed, as s already lies between 0 and 1.
    return LerpUnclamped(get(k0), get(k1), s);
}

template <typename Key>
void SortByTime(std::vector<Key>& keys) {
    // Stability matters: two keys at one time form a jump, and swapping them would reverse it.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Key& a, const Key& b) { return a.time < b.time; });
}

// Compares only the last two keys, so it must be called after each push_back to cover the whole
// list.
template <typename Key>
void CheckOrder(const std::vector<Key>& keys) {
    if (keys.size() >= 2 && keys.back().time < keys[keys.size() - 2].time) {
        throw std::invalid_argument("gradient: key times must not decrease");
    }
}

}  // namespace

Gradient::Gradient(std::vector<GradientColorKey> colorKeys,
                   std::vector<GradientAlphaKey> alphaKeys) {
    SetKeys(std::move(colorKeys), std::move(alphaKeys));
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys,
                       std::vector<GradientAlphaKey> alphaKeys) {
    // Evaluate ignores this alpha, but operator== compares it, so a fixed value keeps gradients
    // that look the same equal.
    for (auto& k : colorKeys) k.color.a = 1.0f;
    SortByTime(colorKeys);
    SortByTime(alphaKeys);
    colorKeys_ = std::move(colorKeys);
    alphaKeys_ = std::move(alphaKeys);
}

Color Gradient::Evaluate(float time) const {
    Color rgb =
        Sample(colorKeys_, time, Color::White(), [](const GradientColorKey& k) { return k.color; });
    float alpha = Sample(alphaKeys_, time, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
    return {rgb.r, rgb.g, rgb.b, alpha};
}

Gradient Gradient::FromJson(const nlohmann::json& json) {
    if (!json.is_object()) throw std::invalid_argument("gradient: expected an object");
    // Without this loop a misspelt member would pass for an absent one and silently yield the
    // default.
    for (const auto& item : json.items()) {
        if (item.key() != "colors" && item.key() != "alphas") {
            throw std::invalid_argument("gradient: unknown member \"" + item.key() + "\"");
        }
    }
    std::vector<GradientColorKey> colors;
    std::vector<GradientAlphaKey> alphas;
    if (json.contains("colors")) {
        const auto& list = json.at("colors");
        if (!list.is_array()) throw std::invalid_argument("gradient: \"colors\" is an array");
        for (const auto& k : list) {
            GradientColorKey key;
            // The second element's type selects the form: a string means hex, while a pair of
            // numbers falls through to the error.
            if (k.is_array() && k.size() == 2 && k[1].is_string()) {
                auto color = Color::FromHex(k[1].get<std::string>());
                if (!color) throw std::invalid_argument("gradient: colour is \"#RRGGBB\"");
                key = {ReadFloat(k[0]), *color};
            } else if (k.is_array() && k.size() == 4) {
                key = {ReadFloat(k[0]), Color{ReadFloat(k[1]), ReadFloat(k[2]), ReadFloat(k[3])}};
            } else {
                throw std::invalid_argument(
                    "gradient: a colour key is [t, r, g, b] or [t, \"#RRGGBB\"]");
            }
            colors.push_back(key);
            CheckOrder(colors);
        }
    }
    if (json.contains("alphas")) {
        const auto& list = json.at("alphas");
        if (!list.is_array()) throw std::invalid_argument("gradient: \"alphas\" is an array");
        for (const auto& k : list) {
            if (!k.is_array() || k.size() != 2) {
                throw std::invalid_argument("gradient: an alpha key is [t, a]");
            }
            alphas.push_back({ReadFloat(k[0]), ReadFloat(k[1])});
            CheckOrder(alphas);
        }
    }
    return Gradient(std::move(colors), std::move(alphas));
}

nlohmann::json Gradient::ToJson() const {
    nlohmann::json colors = nlohmann::json::array();
    for (const auto& k : colorKeys_) colors.push_back({k.time, k.color.r, k.color.g, k.color.b});
    nlohmann::json alphas = nlohmann::json::array();
    // Each inner list starts with a number, so the JSON library makes it an array; the pairs below
    // start with a string and so become object members.
    for (const auto& k : alphaKeys_) alphas.push_back({k.time, k.alpha});
    return {{"colors", colors}, {"alphas", alphas}};
}

}  // namespace furrow
