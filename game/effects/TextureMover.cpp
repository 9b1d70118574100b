#include "game/effects/TextureMover.h"

#include "engine/time/Time.h"

namespace furrow {

std::vector<TextureMover::Use>& TextureMover::Uses() {
    static std::vector<Use> uses;
    return uses;
}

int TextureMover::UserCount(const Material* material) {
    for (const Use& u : Uses())
        if (material && u.material.Get() == material) return u.users;
    return 0;
}

void TextureMover::Start() {
    Material* m = renderer ? renderer->SharedMaterial() : nullptr;
    if (!m) return;
    held_ = m;
    auto& uses = Uses();
    // Entries whose material is gone are dead weight; drop them as we pass.
    std::erase_if(uses, [](const Use& u) { return !u.material; });
    for (Use& u : uses)
        if (u.material.Get() == m) {
            ++u.users;
            return;
        }
    uses.push_back({Ref<Material>(m), 1, m->mainTextureOffset});
}

void TextureMover::Update() {
    Material* m = renderer ? renderer->SharedMaterial() : nullptr;
    if (!m) return;
    m->mainTextureOffset += moveAmount * Time::DeltaTime();
}

void TextureMover::OnDestroy() {
    Material* m = held_.Get();
    if (!m) return;
    auto& uses = Uses();
    for (auto it = uses.begin(); it != uses.end(); ++it) {
        if (it->material.Get() != m) continue;
        if (--it->users == 0) {
            // The last mover: the material goes back to how it was loaded.
            m->mainTextureOffset = it->originalOffset;
            uses.erase(it);
        }
        return;
    }
}

}  // namespace furrow
