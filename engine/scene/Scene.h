#pragma once
// A scene owns its objects. The world has three kinds: the active scene (replaced by loads),
// the scene of objects kept across loads, and the prototype scene that holds templates and
// parsed scene content, where no hook ever runs.
#include <memory>
#include <string>
#include <vector>

namespace furrow {

class GameObject;

class Scene {
public:
    enum class Kind { Live, Kept, Prototype };

    Scene(std::string name, int buildIndex, Kind kind);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    int BuildIndex() const { return buildIndex_; }
    Kind GetKind() const { return kind_; }
    // No hook runs in prototypes, nor in a scene while it is being built.
    bool RunsHooks() const { return kind_ != Kind::Prototype && !building_; }

    // Root objects in order.
    const std::vector<GameObject*>& RootObjects() const { return roots_; }
    size_t ObjectCount() const { return objects_.size(); }

    // A new object at this scene's root, with its transform.
    GameObject* CreateObject(std::string name);

private:
    friend class World;
    friend class Lifecycle;
    friend class Cloner;
    friend class Transform;
    friend class GameObject;

    void Adopt(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> Release(GameObject* object);
    void AddRoot(GameObject* object, int index = -1);
    void RemoveRoot(GameObject* object);

    std::string name_;
    int buildIndex_;
    Kind kind_;
    bool building_ = false;
    std::vector<GameObject*> roots_;
    std::vector<std::unique_ptr<GameObject>> objects_;
};

}  // namespace furrow
