#pragma once
// Per-renderer overrides of material properties: a renderer with a block draws with the
// block's values where it has them and the material's elsewhere, without touching the shared
// material. Colours and vectors share one store (a colour is four numbers); a float is x.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Math.h"

namespace furrow {

class MaterialPropertyBlock {
public:
    void SetColor(std::string_view name, const Color& c) { SetVector(name, {c.r, c.g, c.b, c.a}); }
    void SetVector(std::string_view name, const Vector4& v);
    void SetFloat(std::string_view name, float f) { SetVector(name, {f, 0.0f, 0.0f, 0.0f}); }

    // Black / zero when the block does not have the property.
    Color GetColor(std::string_view name) const;
    Vector4 GetVector(std::string_view name) const;
    float GetFloat(std::string_view name) const { return GetVector(name).x; }
    bool HasProperty(std::string_view name) const { return Find(name) != nullptr; }
    const Vector4* Find(std::string_view name) const;

    bool IsEmpty() const { return values_.empty(); }
    void Clear() { values_.clear(); }

private:
    std::vector<std::pair<std::string, Vector4>> values_;
};

}  // namespace furrow
