#pragma once
// Cloning: a deep copy of a template or scene object with every component and field value.
// References that point inside the copied subtree are remapped to the copies; references to
// assets, templates and outside objects are kept. The clone's own active flag equals the
// original's; if it is active in the hierarchy its Awake/OnEnable pairs run inside the call.
#include <type_traits>
#include <vector>

#include "engine/math/Math.h"

namespace furrow {

class GameObject;
class Transform;
class Scene;
class Component;

// At the parent (its local values kept) or, with no parent, at the active scene's root.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr,
                        bool instantiateInWorldSpace = false);
// At a world position and rotation, under an optional parent.
GameObject* Instantiate(const GameObject* original, const Vector3& position,
                        const Quaternion& rotation, Transform* parent = nullptr);

// The clone's counterpart of the given component.
Component* InstantiateComponent(const Component* original, Transform* parent, bool worldSpace);
Component* InstantiateComponent(const Component* original, const Vector3& position,
                                const Quaternion& rotation, Transform* parent);

template <class T>
    requires(!std::is_same_v<T, GameObject>)
T* Instantiate(const T* original, Transform* parent = nullptr, bool instantiateInWorldSpace = false) {
    return dynamic_cast<T*>(InstantiateComponent(original, parent, instantiateInWorldSpace));
}
template <class T>
    requires(!std::is_same_v<T, GameObject>)
T* Instantiate(const T* original, const Vector3& position, const Quaternion& rotation,
               Transform* parent = nullptr) {
    return dynamic_cast<T*>(InstantiateComponent(original, position, rotation, parent));
}

// Copies prototype roots into a scene under their own names, without running hooks (a scene
// load; the world activates the objects afterwards).
void CloneRootsInto(const std::vector<GameObject*>& roots, Scene& scene);
// A copy of a template at the root of a scene, keeping its name and running no hooks (a scene's
// content that places a template).
GameObject* ClonePrototype(const GameObject* original, Scene& scene);

}  // namespace furrow
