/*
 * Keeps the ownership of a scene's objects apart from the order of its roots. objects_ owns them
 * in no fixed order, while roots_ only points at the top-level ones, so Adopt and Release leave
 * roots_ alone and their callers update it.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace furrow {

Scene::Scene(std::string name, int buildIndex, Kind kind)
    : name_(std::move(name)), buildIndex_(buildIndex), kind_(kind) {}

Scene::~Scene() = default;

GameObject* Scene::CreateObject(std::string name) {
    std::unique_ptr<GameObject> go(new GameObject(std::move(name)));
    GameObject* raw = go.get();
    Adopt(std::move(go));
    AddRoot(raw);
    raw->activeInHierarchy_ = raw->activeSelf_;
    return raw;
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
    object->scene_ = this;
    object->sceneIndex_ = objects_.size();
    objects_.push_back(std::move(object));
}

// Fills the gap with the last object instead of shifting: releasing index 1 of 4 moves object 3 to
// index 1 and corrects its sceneIndex_. The object must belong to this scene.
std::unique_ptr<GameObject> Scene::Release(GameObject* object) {
    size_t i = object->sceneIndex_;
    std::unique_ptr<GameObject> out = std::move(objects_[i]);
    if (i + 1 != objects_.size()) {
        objects_[i] = std::move(objects_.back());
        objects_[i]->sceneIndex_ = i;
    }
    objects_.pop_back();
    out->scene_ = nullptr;
    return out;
}

void Scene::AddRoot(GameObject* object, int index) {
    if (index < 0 || index > static_cast<int>(roots_.size()))
        roots_.push_back(object);
    else
        roots_.insert(roots_.begin() + index, object);
}

void Scene::RemoveRoot(GameObject* object) { std::erase(roots_, object); }

}  // namespace furrow
