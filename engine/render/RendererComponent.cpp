/*
 * Keeps the global list of enabled renderers and settles which material, colour and texture
 * transform a renderer draws with. Enabling appends to the list and remembers the slot in
 * listIndex_, where -1 means not listed; disabling uses the slot to leave without a search. A
 * property block value wins over the material's, and the material's over a default.
 */
#include "engine/render/RendererComponent.h"

namespace furrow {

// The derived part is already gone here, so the call reaches this class's OnDisable and not an
// override.
RendererComponent::~RendererComponent() {
    // Destroyed without its disable hook (an object that never went live keeps no slot).
    if (listIndex_ >= 0) OnDisable();
}

Material* RendererComponent::SharedMaterial() const {
    return sharedMaterials.empty() ? nullptr : sharedMaterials.front().Get();
}

void RendererComponent::SetSharedMaterial(Material* material) {
    if (sharedMaterials.empty())
        sharedMaterials.emplace_back(material);
    else
        sharedMaterials.front().Reset(material);
}

// Copies only when the first shared material is not already one of ours, so repeated calls return
// the same pointer. If SetSharedMaterial then puts in another, the next call makes a new copy;
// older copies live as long as this component.
Material* RendererComponent::GetMaterial() {
    Material* current = SharedMaterial();
    for (const auto& own : ownCopies_)
        if (own.get() == current) return current;
    auto copy = current ? current->Copy() : std::make_unique<Material>();
    Material* raw = copy.get();
    ownCopies_.push_back(std::move(copy));
    SetSharedMaterial(raw);
    return raw;
}

void RendererComponent::AddMaterial(Material* material) {
    if (material) extraMaterials.emplace_back(material);
}

void RendererComponent::RemoveMaterial(Material* material) {
    for (auto it = extraMaterials.rbegin(); it != extraMaterials.rend(); ++it)
        if (it->Get() == material) {
            // A reverse iterator's base() lies one past its element, hence the extra step: in [A,
            // B, A], removing A erases index 2.
            extraMaterials.erase(std::next(it).base());
            return;
        }
}

std::vector<Material*> RendererComponent::Materials() const {
    std::vector<Material*> out;
    for (const auto& m : sharedMaterials)
        if (m) out.push_back(m.Get());
    for (const auto& m : extraMaterials)
        if (m) out.push_back(m.Get());
    return out;
}

Color RendererComponent::ColorFor(const Material* material) const {
    if (const Vector4* v = block_.Find(Material::kColor)) return {v->x, v->y, v->z, v->w};
    return material ? material->color : Color::White();
}

Vector4 RendererComponent::TextureSTFor(const Material* material) const {
    if (const Vector4* v = block_.Find("_MainTex_ST")) return *v;
    return material ? material->GetVector("_MainTex_ST") : Vector4(1.0f, 1.0f, 0.0f, 0.0f);
}

void RendererComponent::OnEnable() {
    if (listIndex_ >= 0) return;
    listIndex_ = static_cast<int>(all_.size());
    all_.push_back(this);
}

void RendererComponent::OnDisable() {
    if (listIndex_ < 0) return;
    // Order does not matter for drawing, so the last entry fills the gap.
    RendererComponent* last = all_.back();
    all_[static_cast<size_t>(listIndex_)] = last;
    last->listIndex_ = listIndex_;
    all_.pop_back();
    // Has to come last: when this renderer is itself the last entry, the line that updates
    // last->listIndex_ writes to this same field.
    listIndex_ = -1;
}

}  // namespace furrow
