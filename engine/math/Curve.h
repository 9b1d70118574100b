#pragma once
// Keyframed float curve with cubic Hermite segments between keys. The keys are shared between
// copies and never changed in place (SetKeys replaces them), so copying a curve allocates
// nothing.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <vector>

namespace furrow {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    // Slopes (value per unit time) arriving at and leaving the key.
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    friend bool operator==(const Keyframe&, const Keyframe&) = default;
};

class Curve {
public:
    Curve() = default;
    // Keys are put in time order (stable, so equal times keep their order: a jump).
    explicit Curve(std::vector<Keyframe> keys);

    // No keys gives 0; before the first or after the last key, that key's value. Never
    // allocates.
    float Evaluate(float time) const;

    const std::vector<Keyframe>& Keys() const;
    void SetKeys(std::vector<Keyframe> keys);

    // Straight line between two keys (tangents are its slope; flat if t0 == t1).
    static Curve Linear(float t0, float v0, float t1, float v1);
    // One key at time 0: the value everywhere.
    static Curve Constant(float value);
    // Flat tangents at both ends: starts and stops gently.
    static Curve EaseInOut(float t0, float v0, float t1, float v1);

    // Accepted forms:
    //   [[t, v, in, out], ...]  keys with explicit tangents
    //   [[t, v], ...]           tangents from the neighbours: an inner key takes the slope
    //                           between the keys either side, an end key the slope to its
    //                           one neighbour, a lone key 0 (the forms may be mixed per key)
    //   {"linear": [t0, v0, t1, v1]}
    // Key times must not decrease. Throws std::invalid_argument on anything else.
    static Curve FromJson(const nlohmann::json& json);
    // Always the explicit [[t, v, in, out], ...] form; FromJson reads finite keys back exactly.
    nlohmann::json ToJson() const;

    friend bool operator==(const Curve& a, const Curve& b) {
        return a.keys_ == b.keys_ || a.Keys() == b.Keys();
    }

private:
    std::shared_ptr<const std::vector<Keyframe>> keys_;  // null: no keys
};

}  // namespace furrow
