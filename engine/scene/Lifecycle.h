#pragma once
// The activity cascades and hook dispatch behind SetActive, SetEnabled, AddComponent,
// re-parenting, instantiation, scene loads and destruction. Internal to the engine.
#include <vector>

namespace furrow {

class Component;
class GameObject;
class Transform;

class Lifecycle {
public:
    // Recomputes active-in-hierarchy for the subtree of root (after its own flag or parent
    // changed) and runs the resulting hooks. Works from a snapshot taken at the start; skips
    // components whose state a hook already changed.
    static void Refresh(GameObject* root);
    // Brings freshly created, not yet live objects to life: creation and enable pairs in
    // execution order (stable; ties in hierarchy order), across all given roots.
    static void Activate(const std::vector<GameObject*>& roots);
    // A component added at run time.
    static void ComponentAdded(Component* c);
    static void EnabledChanged(Component* c);
    // Destroys now: disable hooks, then destroy hooks (children before parents), then frees
    // (into the world's graveyard).
    static void DestroyObject(GameObject* go);
    static void DestroyComponent(Component* c);

    // Runs a hook, reporting an escaping error on the engine channel and carrying on.
    static void Call(Component* c, void (Component::*hook)(), const char* hookName);

private:
    static void ActivateNodes(const std::vector<GameObject*>& nodes);
    static void CollectSubtree(GameObject* root, std::vector<GameObject*>& out);
    static bool ParentActive(const GameObject* go);
    static void Enable(Component* c);
    static void Disable(Component* c);
    static void StopRoutines(GameObject* go);
};

}  // namespace furrow
