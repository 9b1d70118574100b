/*
 * Stores, evaluates and serialises keyframed curves. The constructor and the factory functions all
 * end in SetKeys, which establishes what Evaluate depends on: the key list is either null or
 * non-empty and in time order. FromJson is stricter than SetKeys, refusing keys that are out of
 * order instead of sorting them, and works out missing tangents before it builds the curve.
 */
#include "engine/math/Curve.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace furrow {
namespace {

float ReadFloat(const nlohmann::json& j) {
    if (!j.is_number()) throw std::invalid_argument("curve: expected a number");
    double d = j.get<double>();
    // Out-of-range doubles have no float value (the cast would be undefined).
    if (!(std::fabs(d) <= std::numeric_limits<float>::max())) {
        throw std::invalid_argument("curve: number out of range");
    }
    return static_cast<float>(d);
}

// Two keys at the same time have no finite slope, so they count as flat.
float Slope(const Keyframe& a, const Keyframe& b) {
    float dt = b.time - a.time;
    return dt != 0.0f ? (b.value - a.value) / dt : 0.0f;
}

}  // namespace

Curve::Curve(std::vector<Keyframe> keys) {
    SetKeys(std::move(keys));
}

void Curve::SetKeys(std::vector<Keyframe> keys) {
    const auto earlier = [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; };
    // Keys mostly come in order; sorting them anyway takes a scratch buffer.
    if (!std::is_sorted(keys.begin(), keys.end(), earlier))
        std::stable_sort(keys.begin(), keys.end(), earlier);
    // An empty list is stored as null, so a non-null keys_ has a front and a back for Evaluate to
    // read.
    if (keys.empty())
        keys_.reset();
    else
        keys_ = std::make_shared<const std::vector<Keyframe>>(std::move(keys));
}

const std::vector<Keyframe>& Curve::Keys() const {
    static const std::vector<Keyframe> none;
    return keys_ ? *keys_ : none;
}

float Curve::Evaluate(float time) const {
    if (!keys_) return 0.0f;
    const std::vector<Keyframe>& keys = *keys_;
    // Written so that NaN lands here rather than in the search.
    if (!(time > keys.front().time)) return keys.front().value;
    // This also answers a curve with one key, so the search below has at least two keys.
    if (time >= keys.back().time) return keys.back().value;

    // Strictly inside the range, so the found key has a predecessor and a later time.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    // At a jump, where several keys share a time, the search passes all of them, so k0 is the last
    // one and its value applies from that time on.
    const Keyframe& k1 = *next;
    const Keyframe& k0 = *(next - 1);
    float dt = k1.time - k0.time;
    // Tangents are per unit of time, but the blend runs over s from 0 to 1, so they are scaled by
    // the segment's length.
    float m0 = k0.outTangent * dt;
    float m1 = k1.inTangent * dt;

    float s = (time - k0.time) / dt;
    float s2 = s * s;
    float s3 = s2 * s;
    // The four weights are the cubic Hermite basis. For EaseInOut(0, 0, 1, 1) at time 0.25 only
    // the k1 weight counts: -2 * 0.015625 + 3 * 0.0625 = 0.15625.
    return (2.0f * s3 - 3.0f * s2 + 1.0f) * k0.value + (s3 - 2.0f * s2 + s) * m0 +
           (-2.0f * s3 + 3.0f * s2) * k1.value + (s3 - s2) * m1;
}

Curve Curve::Linear(float t0, float v0, float t1, float v1) {
    Keyframe a{t0, v0, 0.0f, 0.0f};
    Keyframe b{t1, v1, 0.0f, 0.0f};
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    a.inTangent = a.outTangent = b.inTangent = b.outTangent = slope;
    return Curve({a, b});
}

Curve Curve::Constant(float value) {
    return Curve({Keyframe{0.0f, value, 0.0f, 0.0f}});
}

Curve Curve::EaseInOut(float t0, float v0, float t1, float v1) {
    return Curve({Keyframe{t0, v0, 0.0f, 0.0f}, Keyframe{t1, v1, 0.0f, 0.0f}});
}

Curve Curve::FromJson(const nlohmann::json& json) {
    if (json.is_object()) {
        if (json.size() != 1 || !json.contains("linear")) {
            throw std::invalid_argument("curve: object form is {\"linear\": [t0, v0, t1, v1]}");
        }
        const auto& l = json.at("linear");
        if (!l.is_array() || l.size() != 4) {
            throw std::invalid_argument("curve: \"linear\" needs [t0, v0, t1, v1]");
        }
        float t0 = ReadFloat(l[0]);
        float t1 = ReadFloat(l[2]);
        // Checked here because Linear would accept the times and the constructor would silently
        // reorder the keys.
        if (t1 < t0) throw std::invalid_argument("curve: key times must not decrease");
        return Linear(t0, ReadFloat(l[1]), t1, ReadFloat(l[3]));
    }
    if (!json.is_array()) throw std::invalid_argument("curve: expected an array or object");

    std::vector<Keyframe> keys;
    std::vector<bool> autoTangent;
    keys.reserve(json.size());
    for (const auto& k : json) {
        if (!k.is_array() || (k.size() != 2 && k.size() != 4)) {
            throw std::invalid_argument("curve: a key is [t, v] or [t, v, in, out]");
        }
        Keyframe key{ReadFloat(k[0]), ReadFloat(k[1]), 0.0f, 0.0f};
        if (k.size() == 4) {
            key.inTangent = ReadFloat(k[2]);
            key.outTangent = ReadFloat(k[3]);
        }
        if (!keys.empty() && key.time < keys.back().time) {
            throw std::invalid_argument("curve: key times must not decrease");
        }
        keys.push_back(key);
        autoTangent.push_back(k.size() == 2);
    }
    // Automatic tangents need the following key, hence a second pass. For [[0, 0], [1, 2], [3, 3]]
    // the slopes are 2, 1 and 0.5. Slope reads only times and values, so tangents already written
    // do not affect later ones.
    size_t n = keys.size();
    for (size_t i = 0; i < n; ++i) {
        if (!autoTangent[i] || n == 1) continue;
        const Keyframe& before = keys[i == 0 ? 0 : i - 1];
        const Keyframe& after = keys[i + 1 == n ? n - 1 : i + 1];
        keys[i].inTangent = keys[i].outTangent = Slope(before, after);
    }
    return Curve(std::move(keys));
}

nlohmann::json Curve::ToJson() const {
    nlohmann::json out = nlohmann::json::array();
    for (const Keyframe& k : Keys()) {
        out.push_back({k.time, k.value, k.inTangent, k.outTangent});
    }
    return out;
}

}  // namespace furrow
