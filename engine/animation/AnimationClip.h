#pragma once
// A keyframed clip: float curves that drive properties of an object and its children, and
// events that call registered methods on the animated object's components. A data asset, so
// clips compare by identity and outlive scenes.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/content/MethodArg.h"
#include "engine/math/Curve.h"

namespace furrow {

enum class AnimationWrap { Once, Loop };

// What a track writes, parsed from its property text.
struct TrackProperty {
    enum class Kind {
        LocalPosition,  // localPosition.x|y|z
        LocalEuler,     // localEulerAngles.x|y|z, degrees
        LocalRotation,  // localRotation.x|y|z|w, quaternion components (normalised on write)
        LocalScale,     // localScale.x|y|z
        Active,         // active: the object is active while the curve is >= 0.5
        Color,          // color.r|g|b|a of the object's colour carrier (see AnimatedColor)
        FillAmount,     // Image.fillAmount
        Field,          // Type.field: a float field of a registered component type
    };
    Kind kind = Kind::LocalPosition;
    int axis = 0;  // x y z w, or r g b a
    std::string component;
    std::string field;

    // None for text that names nothing animatable (a Type.field needs the type registered).
    static std::optional<TrackProperty> Parse(std::string_view text);
};

struct AnimationTrack {
    std::string path;  // "" = the animated object, else child names joined by '/'
    std::string property;
    TrackProperty target;
    Curve curve;

    // Throws std::invalid_argument when the property names nothing animatable.
    static AnimationTrack Make(std::string path, std::string_view property, Curve curve);
};

struct AnimationEvent {
    float time = 0.0f;
    std::string function;
    MethodArg arg;  // empty: the method is called without an argument
};

class AnimationClip : public Asset {
public:
    float length = 0.0f;  // seconds; 0 takes the latest key or event
    AnimationWrap wrap = AnimationWrap::Once;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;

    float Length() const;
};

}  // namespace furrow
