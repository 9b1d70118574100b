/*
 * Stores overrides as name and vector pairs, searched in order; setting an existing name replaces
 * its value, so names stay unique.
 */
#include "engine/render/MaterialPropertyBlock.h"

namespace furrow {

void MaterialPropertyBlock::SetVector(std::string_view name, const Vector4& v) {
    for (auto& [n, value] : values_)
        if (n == name) {
            value = v;
            return;
        }
    values_.emplace_back(std::string(name), v);
}

// The pointer leads into values_, so use it before the next Set call or Clear(), which may
// invalidate it.
const Vector4* MaterialPropertyBlock::Find(std::string_view name) const {
    for (const auto& [n, value] : values_)
        if (n == name) return &value;
    return nullptr;
}

Color MaterialPropertyBlock::GetColor(std::string_view name) const {
    const Vector4* v = Find(name);
    if (!v) return Color{0.0f, 0.0f, 0.0f, 0.0f};
    return {v->x, v->y, v->z, v->w};
}

Vector4 MaterialPropertyBlock::GetVector(std::string_view name) const {
    const Vector4* v = Find(name);
    return v ? *v : Vector4(0.0f);
}

}  // namespace furrow
