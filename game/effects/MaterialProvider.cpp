/*
 * Looks up a copy in two linear steps, first the base material's table and then the colour inside
 * it, and adds whichever is missing. Callers get plain pointers while the provider keeps
 * ownership, so they must not delete them or use them after it is destroyed.
 */
#include "game/effects/MaterialProvider.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace furrow {

MaterialProvider::~MaterialProvider() {
    // Only the registered provider clears the pointer; the next Instance() call then builds a new
    // one.
    if (_instance == this) _instance = nullptr;
}

MaterialProvider* MaterialProvider::Instance() {
    if (!_instance) {
        GameObject* host = GameObject::Create("_MaterialProvider");
        DontDestroyOnLoad(host);
        _instance = host->AddComponent<MaterialProvider>();
    }
    return _instance;
}

Material* MaterialProvider::GetMaterial(Material* baseMaterial, const Color& color) {
    if (!baseMaterial) return nullptr;
    return Instance()->Find(baseMaterial, color);
}

Material* MaterialProvider::Find(Material* baseMaterial, const Color& color) {
    Table* table = nullptr;
    for (Table& t : allMaterialsDictionary)
        if (t.base.Get() == baseMaterial) table = &t;
    if (!table) {
        allMaterialsDictionary.push_back({Ref<Material>(baseMaterial), {}});
        table = &allMaterialsDictionary.back();
    }
    for (auto& [c, m] : table->byColor)
        if (c == color) return m.get();
    std::unique_ptr<Material> copy = baseMaterial->Copy();
    copy->color = color;
    table->byColor.emplace_back(color, std::move(copy));
    // The material lives on the heap, so its address survives growth of either vector.
    return table->byColor.back().second.get();
}

size_t MaterialProvider::CopyCount() const {
    size_t n = 0;
    for (const Table& t : allMaterialsDictionary) n += t.byColor.size();
    return n;
}

}  // namespace furrow
