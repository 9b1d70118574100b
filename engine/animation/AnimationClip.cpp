/*
 * Turns property text into a typed target when a track is made and works out how long a clip runs.
 * Parsing up front means playback can switch on a kind and an axis instead of comparing strings.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <stdexcept>

#include "engine/content/TypeRegistry.h"

namespace furrow {
namespace {

// Position of a one-letter axis within `axes`: "z" in "xyz" gives 2, while "xy" or "w" gives -1.
int AxisOf(std::string_view name, std::string_view axes) {
    if (name.size() != 1) return -1;
    size_t i = axes.find(name[0]);
    return i == std::string_view::npos ? -1 : static_cast<int>(i);
}

}  // namespace

std::optional<TrackProperty> TrackProperty::Parse(std::string_view text) {
    TrackProperty p;
    if (text == "active") {
        p.kind = Kind::Active;
        return p;
    }
    // Tested before the split at the dot, which would otherwise look it up as a component field.
    if (text == "Image.fillAmount") {
        p.kind = Kind::FillAmount;
        return p;
    }
    // The last dot splits, so a type name may hold dots itself: "a.b.c" gives head "a.b" and field
    // "c".
    size_t dot = text.rfind('.');
    if (dot == std::string_view::npos) return std::nullopt;
    std::string_view head = text.substr(0, dot);
    std::string_view tail = text.substr(dot + 1);

    struct Vectorish {
        std::string_view name;
        Kind kind;
        std::string_view axes;
    };
    static constexpr Vectorish kVectors[] = {
        {"localPosition", Kind::LocalPosition, "xyz"},
        {"localEulerAngles", Kind::LocalEuler, "xyz"},
        {"localRotation", Kind::LocalRotation, "xyzw"},
        {"localScale", Kind::LocalScale, "xyz"},
        {"color", Kind::Color, "rgba"},
    };
    for (const auto& v : kVectors) {
        if (head != v.name) continue;
        p.kind = v.kind;
        p.axis = AxisOf(tail, v.axes);
        // A vector name with a wrong axis, such as "color.x", fails here and is not tried as a
        // component type.
        if (p.axis < 0) return std::nullopt;
        return p;
    }

    const TypeInfo* info = TypeRegistry::Instance().Find(head);
    if (!info || info->kind != TypeKind::Component || !info->FindField(tail)) return std::nullopt;
    p.kind = Kind::Field;
    p.component = std::string(head);
    p.field = std::string(tail);
    return p;
}

AnimationTrack AnimationTrack::Make(std::string path, std::string_view property, Curve curve) {
    auto target = TrackProperty::Parse(property);
    if (!target) throw std::invalid_argument("cannot animate '" + std::string(property) + "'");
    return AnimationTrack{std::move(path), std::string(property), std::move(*target),
                          std::move(curve)};
}

float AnimationClip::Length() const {
    if (length > 0.0f) return length;
    // Only each curve's last key is read, which relies on keys being in time order. A last key at
    // 0.3 and an event at 0.5 give 0.5; a clip with neither gives 0.
    float end = 0.0f;
    for (const auto& t : tracks)
        if (!t.curve.Keys().empty()) end = std::max(end, t.curve.Keys().back().time);
    for (const auto& e : events) end = std::max(end, e.time);
    return end;
}

}  // namespace furrow
