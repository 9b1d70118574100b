#pragma once
// A scene object: a name, one tag, one layer (0-31), an own active flag, a transform, and
// an ordered list of components. "Active in the hierarchy" is the own flag of the object and
// of all its ancestors; while a disable hook runs the object already reads inactive in the
// hierarchy while its own flag is unchanged.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Object.h"

namespace furrow {

class Component;
class Transform;
class Scene;

class GameObject : public Object {
public:
    // A new empty object at the root of the active scene.
    static GameObject* Create(std::string name);
    ~GameObject() override;

    Transform* transform() const { return transform_; }
    Scene* GetScene() const { return scene_; }

    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer) {
        if (layer != layer_) ++layerClock_;
        layer_ = layer;
    }
    // Ticks whenever any object's layer changes.
    static uint64_t LayerClock() { return layerClock_; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    // Runs every resulting hook of the subtree before returning; the current value is a no-op.
    void SetActive(bool active);

    template <class T, class... A>
    T* AddComponent(A&&... args) {
        return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<A>(args)...)));
    }
    Component* AddComponent(std::unique_ptr<Component> component);

    // First component in component order that is a T (subclasses and interfaces match).
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && IsLiveComponent(c.get())) return t;
        return nullptr;
    }
    template <class T>
    bool TryGetComponent(T*& out) const {
        out = GetComponent<T>();
        return out != nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && IsLiveComponent(c.get())) out.push_back(t);
    }
    // Self first, then children depth-first in order; inactive objects skipped unless asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // The same, appended to `out` (a list the caller keeps, for calls made during play).
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    // Self first, then the nearest ancestor.
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    GameObject* ParentObject() const;

private:
    friend class Scene;
    friend class World;
    friend class Lifecycle;
    friend class Cloner;
    friend class Transform;

    explicit GameObject(std::string name);
    static bool IsLiveComponent(const Component* c);
    void VisitSubtree(bool includeInactive, const std::function<bool(const GameObject*)>& visit) const;

    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    static inline uint64_t layerClock_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyQueued_ = false;
    size_t sceneIndex_ = 0;
    std::vector<std::unique_ptr<Component>> components_;
};


template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    VisitSubtree(includeInactive, [&](const GameObject* go) {
        found = go->GetComponent<T>();
        return found == nullptr;
    });
    return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    GetComponentsInChildren(out, includeInactive);
    return out;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    VisitSubtree(includeInactive, [&](const GameObject* go) {
        go->GetComponents(out);
        return true;
    });
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->ParentObject())
        if (T* c = g->GetComponent<T>()) return c;
    return nullptr;
}

}  // namespace furrow
