#pragma once
// How a surface looks, shared by every renderer that uses it: a write here changes all of
// them (a renderer's property block overrides it for that renderer only). The main colour is
// "_Color"; the main texture's tiling and offset are "_MainTex" (also readable as the vector
// "_MainTex_ST": tiling in xy, offset in zw). Any other name is a vector property.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/render/Image2D.h"

namespace furrow {

template <class S>
class StructFields;

struct MaterialVector {
    std::string name;
    Vector4 value{0.0f};
    static void Describe(StructFields<MaterialVector>& f);
};

class Material : public Asset {
public:
    static constexpr std::string_view kColor = "_Color";
    static constexpr std::string_view kMainTex = "_MainTex";

    // Content values.
    Color color = Color::White();
    Vector2 mainTextureScale{1.0f};
    Vector2 mainTextureOffset{0.0f};
    std::vector<MaterialVector> vectors;
    bool unlit = false;  // ignores lights and shadows (glows, markers)

    // Optional picture multiplied into the colour; none is plain white.
    std::shared_ptr<const Image2D> mainTexture;

    Color GetColor(std::string_view name = kColor) const;
    void SetColor(std::string_view name, const Color& c);
    void SetColor(const Color& c) { color = c; }
    Vector4 GetVector(std::string_view name) const;
    void SetVector(std::string_view name, const Vector4& v);
    float GetFloat(std::string_view name) const { return GetVector(name).x; }
    void SetFloat(std::string_view name, float f) { SetVector(name, {f, 0.0f, 0.0f, 0.0f}); }
    bool HasProperty(std::string_view name) const;
    Vector2 GetTextureOffset(std::string_view name = kMainTex) const;
    void SetTextureOffset(std::string_view name, const Vector2& offset);
    Vector2 GetTextureScale(std::string_view name = kMainTex) const;
    void SetTextureScale(std::string_view name, const Vector2& scale);

    // A new material with the same values (and name); the copy is the caller's.
    std::unique_ptr<Material> Copy() const;
    void CopyPropertiesFrom(const Material& other);

private:
    static bool IsMainTexture(std::string_view name) { return name.empty() || name == kMainTex; }
};

}  // namespace furrow
