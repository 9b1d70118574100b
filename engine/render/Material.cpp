/*
 * Maps property names onto storage. The main colour and the main texture's tiling and offset live
 * in their own fields, and any other name goes to a linear search of vectors. Setters overwrite an
 * existing entry or append a new one, so a name appears once when written through them. Another
 * texture's tiling and offset share one vector under its name plus "_ST".
 */
#include "engine/render/Material.h"

namespace furrow {

// Colours and vectors share storage, so an unknown name reads as transparent black.
Color Material::GetColor(std::string_view name) const {
    if (name == kColor) return color;
    Vector4 v = GetVector(name);
    return {v.x, v.y, v.z, v.w};
}

void Material::SetColor(std::string_view name, const Color& c) {
    if (name == kColor)
        color = c;
    else
        SetVector(name, {c.r, c.g, c.b, c.a});
}

Vector4 Material::GetVector(std::string_view name) const {
    if (name == kColor) return {color.r, color.g, color.b, color.a};
    if (name == "_MainTex_ST")
        return {mainTextureScale.x, mainTextureScale.y, mainTextureOffset.x, mainTextureOffset.y};
    for (const MaterialVector& v : vectors)
        if (v.name == name) return v.value;
    return Vector4(0.0f);
}

void Material::SetVector(std::string_view name, const Vector4& v) {
    if (name == kColor) {
        color = {v.x, v.y, v.z, v.w};
        return;
    }
    if (name == "_MainTex_ST") {
        mainTextureScale = {v.x, v.y};
        mainTextureOffset = {v.z, v.w};
        return;
    }
    for (MaterialVector& mv : vectors)
        if (mv.name == name) {
            mv.value = v;
            return;
        }
    vectors.push_back({std::string(name), v});
}

bool Material::HasProperty(std::string_view name) const {
    if (name == kColor || name == kMainTex || name == "_MainTex_ST") return true;
    for (const MaterialVector& v : vectors)
        if (v.name == name) return true;
    return false;
}

Vector2 Material::GetTextureOffset(std::string_view name) const {
    if (IsMainTexture(name)) return mainTextureOffset;
    // An absent vector reads as zero, which is already the right default offset, so this needs no
    // HasProperty() check, unlike the scale.
    Vector4 st = GetVector(std::string(name) + "_ST");
    return {st.z, st.w};
}

void Material::SetTextureOffset(std::string_view name, const Vector2& offset) {
    if (IsMainTexture(name)) {
        mainTextureOffset = offset;
        return;
    }
    std::string st = std::string(name) + "_ST";
    // Starts from tiling 1 when nothing is stored, since a zero tiling would collapse the texture.
    // Setting offset (0.5, 0) on a new name stores (1, 1, 0.5, 0).
    Vector4 v = HasProperty(st) ? GetVector(st) : Vector4(1.0f, 1.0f, 0.0f, 0.0f);
    SetVector(st, {v.x, v.y, offset.x, offset.y});
}

Vector2 Material::GetTextureScale(std::string_view name) const {
    if (IsMainTexture(name)) return mainTextureScale;
    std::string st = std::string(name) + "_ST";
    if (!HasProperty(st)) return Vector2(1.0f);
    Vector4 v = GetVector(st);
    return {v.x, v.y};
}

void Material::SetTextureScale(std::string_view name, const Vector2& scale) {
    if (IsMainTexture(name)) {
        mainTextureScale = scale;
        return;
    }
    std::string st = std::string(name) + "_ST";
    Vector4 v = HasProperty(st) ? GetVector(st) : Vector4(1.0f, 1.0f, 0.0f, 0.0f);
    // Only xy changes; the offset already stored in zw is kept.
    SetVector(st, {scale.x, scale.y, v.z, v.w});
}

std::unique_ptr<Material> Material::Copy() const {
    auto m = std::make_unique<Material>();
    m->SetName(Name());
    m->CopyPropertiesFrom(*this);
    return m;
}

// The name is left alone, which is why Copy() sets it separately. The vectors are duplicated, but
// the picture is shared through its pointer.
void Material::CopyPropertiesFrom(const Material& other) {
    color = other.color;
    mainTextureScale = other.mainTextureScale;
    mainTextureOffset = other.mainTextureOffset;
    vectors = other.vectors;
    unlit = other.unlit;
    mainTexture = other.mainTexture;
}

}  // namespace furrow
