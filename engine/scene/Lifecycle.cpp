/*
 * Turns changes of activity, enabling and destruction into hook calls in a fixed order. A cascade
 * lists the affected objects first, then updates their active flags and runs hooks last, so the
 * first hook already sees the final flags. awoken_ and enableCalled_ record which hooks a
 * component has had, and they keep enable and disable calls paired. Since a hook can change almost
 * anything, the loops test the state again before a call. Dead objects and components are handed
 * to the world's graveyard, which frees them later.
 */
#include "engine/scene/Lifecycle.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <typeinfo>

#include "engine/base/Log.h"
#include "engine/base/StableSort.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace furrow {
namespace {

// Scratch lists for the cascades, one set per nesting level (a hook may start another
// cascade), kept with their capacity so that a steady frame allocates nothing.
template <class T>
class Scratch {
public:
    // Depth n uses list n, counted separately for each T. In an outermost Refresh the three
    // GameObject lists are 0, 1 and 2, and CollectSubtree takes 3. The lists sit behind
    // unique_ptr, so growing the pool leaves the outer levels' pointers valid.
    Scratch() {
        auto& pool = Pool();
        if (Depth() == pool.size()) pool.push_back(std::make_unique<std::vector<T>>());
        list_ = pool[Depth()++].get();
        list_->clear();
    }
    // Scratches must end in reverse order of creation, as locals do, or Depth would hand out a
    // list still in use.
    ~Scratch() {
        list_->clear();
        --Depth();
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    std::vector<T>& operator*() { return *list_; }
    std::vector<T>* operator->() { return list_; }

private:
    static std::vector<std::unique_ptr<std::vector<T>>>& Pool() {
        static auto* pool = new std::vector<std::unique_ptr<std::vector<T>>>();
        return *pool;
    }
    static size_t& Depth() {
        static size_t depth = 0;
        return depth;
    }
    std::vector<T>* list_;
};

}  // namespace

// Callers set the matching flag (awoken_, enableCalled_, started_) first, so an Awake, OnEnable or
// Start that throws counts as run and is not retried.
void Lifecycle::Call(Component* c, void (Component::*hook)(), const char* hookName) {
    try {
        (c->*hook)();
    } catch (const std::exception& e) {
        log::EngineError(std::string(typeid(*c).name()) + "." + hookName + " on '" +
                         (c->gameObject() ? c->gameObject()->Name() : std::string()) +
                         "' failed: " + e.what());
    } catch (...) {
        log::EngineError(std::string(typeid(*c).name()) + "." + hookName + " failed");
    }
}

void Lifecycle::CollectSubtree(GameObject* root, std::vector<GameObject*>& out) {
    // Pre-order with an explicit stack, so deep trees cannot overflow the call stack.
    Scratch<GameObject*> scratch;
    std::vector<GameObject*>& stack = *scratch;
    stack.push_back(root);
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        out.push_back(go);
        const auto& kids = go->transform()->Children();
        // Pushed last to first so that the first child is popped first: a root with children A and
        // B gives root, A, everything under A, then B.
        for (size_t k = kids.size(); k-- > 0;) stack.push_back(kids[k]->gameObject());
    }
}

// Looks one level up only, so the parent's flag must be settled first; walking the pre-order lists
// from the front does that.
bool Lifecycle::ParentActive(const GameObject* go) {
    Transform* p = go->transform()->Parent();
    return p ? p->gameObject()->activeInHierarchy_ : true;
}

// The flag, step entries and start request are in place before the hook. If OnEnable switches the
// component off again, EnabledChanged finds enableCalled_ set and runs the matching Disable.
void Lifecycle::Enable(Component* c) {
    c->enableCalled_ = true;
    World& world = World::Current();
    world.StepsEnabled(c);
    if (!c->started_ && !c->startQueued_) world.QueueStart(c);
    Call(c, &Component::OnEnable, "OnEnable");
}

void Lifecycle::Disable(Component* c) {
    c->enableCalled_ = false;
    World::Current().StepsDisabled(c);
    Call(c, &Component::OnDisable, "OnDisable");
}

void Lifecycle::StopRoutines(GameObject* go) {
    for (auto& c : go->components_) c->StopAllCoroutines();
}

namespace {
bool RunsHooks(const GameObject* go) { return go->GetScene() && go->GetScene()->RunsHooks(); }
}  // namespace

void Lifecycle::Refresh(GameObject* root) {
    Scratch<GameObject*> nodes, turnedOn, turnedOff;
    CollectSubtree(root, *nodes);
    for (GameObject* n : *nodes) {
        bool active = n->activeSelf_ && ParentActive(n);
        if (active == n->activeInHierarchy_) continue;
        n->activeInHierarchy_ = active;
        (active ? *turnedOn : *turnedOff).push_back(n);
    }
    if (!RunsHooks(root)) return;

    for (GameObject* n : *turnedOff) {
        if (!n->IsAlive()) continue;
        StopRoutines(n);
        // A hook may add or remove components, which would upset a loop over components_ itself.
        Scratch<Component*> snapshot;
        for (auto& c : n->components_) snapshot->push_back(c.get());
        for (Component* c : *snapshot)
            if (c->IsAlive() && c->enableCalled_ && !n->activeInHierarchy_) Disable(c);
    }
    if (!turnedOn->empty()) ActivateNodes(*turnedOn);
}

void Lifecycle::Activate(const std::vector<GameObject*>& roots) {
    std::vector<GameObject*> nodes;
    for (GameObject* r : roots) CollectSubtree(r, nodes);
    // Settles the flags under all roots before the first hook, so a hook that looks at another
    // root sees its new state.
    for (GameObject* n : nodes) n->activeInHierarchy_ = n->activeSelf_ && ParentActive(n);
    if (!nodes.empty() && RunsHooks(nodes.front())) ActivateNodes(nodes);
}

void Lifecycle::ActivateNodes(const std::vector<GameObject*>& nodes) {
    Scratch<Component*> scratch;
    std::vector<Component*>& comps = *scratch;
    for (GameObject* n : nodes) {
        if (!n->activeInHierarchy_) continue;
        for (auto& c : n->components_) {
            if (c.get() == n->transform_) continue;  // the transform has no hooks
            // A disabled component that has not awoken is taken too: it gets Awake now and
            // OnEnable when it is first enabled.
            if (!c->awoken_ || (c->enabled_ && !c->enableCalled_)) comps.push_back(c.get());
        }
    }
    // Used only inside the sort, which calls no hooks: one list serves every depth.
    static std::vector<Component*> sorting;
    // Orders 0, -10, 0 in hierarchy order run as -10, then the two zeros as they stood.
    StableSort(comps, [](const Component* a, const Component* b) { return a->order_ < b->order_; },
               sorting);
    World& world = World::Current();
    for (Component* c : comps) {
        if (!c->IsAlive() || !c->gameObject_->activeInHierarchy_) continue;
        if (!c->awoken_) {
            // Set first so that a cascade started inside Awake does not call it again. Schedule
            // has to precede Enable, because StepsEnabled ignores a component that is not
            // scheduled.
            c->awoken_ = true;
            world.Schedule(c);
            Call(c, &Component::Awake, "Awake");
        }
        // Awake may have destroyed, disabled or already enabled the component, or deactivated its
        // object.
        if (c->IsAlive() && c->enabled_ && !c->enableCalled_ && c->gameObject_->activeInHierarchy_)
            Enable(c);
    }
}

void Lifecycle::ComponentAdded(Component* c) {
    // Recorded even when no hook runs now, since ActivateNodes sorts by it later.
    c->order_ = c->ExecutionOrder();
    GameObject* go = c->gameObject_;
    if (!RunsHooks(go) || !go->activeInHierarchy_) return;
    c->awoken_ = true;
    World::Current().Schedule(c);
    Call(c, &Component::Awake, "Awake");
    if (c->IsAlive() && c->enabled_ && !c->enableCalled_ && go->activeInHierarchy_) Enable(c);
}

void Lifecycle::EnabledChanged(Component* c) {
    GameObject* go = c->gameObject_;
    if (!go || !RunsHooks(go) || !go->activeInHierarchy_ || !c->awoken_) return;
    if (c->enabled_ && !c->enableCalled_)
        Enable(c);
    else if (!c->enabled_ && c->enableCalled_)
        Disable(c);
}

void Lifecycle::DestroyObject(GameObject* go) {
    if (!go->IsAlive()) return;
    bool hooks = RunsHooks(go);
    std::vector<GameObject*> nodes;
    CollectSubtree(go, nodes);
    World& world = World::Current();

    if (hooks) {
        for (GameObject* n : nodes) StopRoutines(n);
        std::vector<GameObject*> wereActive;
        for (GameObject* n : nodes)
            if (n->activeInHierarchy_) wereActive.push_back(n);
        // These flags all drop before the first OnDisable, so that hook already sees the whole
        // subtree as inactive.
        for (GameObject* n : wereActive) n->activeInHierarchy_ = false;
        for (GameObject* n : wereActive) {
            std::vector<Component*> snapshot;
            for (auto& c : n->components_) snapshot.push_back(c.get());
            for (Component* c : snapshot)
                if (c->IsAlive() && c->enableCalled_) Disable(c);
        }
        // Children before parents.
        for (size_t i = nodes.size(); i-- > 0;) {
            std::vector<Component*> snapshot;
            for (auto& c : nodes[i]->components_) snapshot.push_back(c.get());
            for (Component* c : snapshot) {
                if (!c->IsAlive()) continue;
                c->StopAllCoroutines();
                if (c->awoken_) Call(c, &Component::OnDestroy, "OnDestroy");
            }
        }
    } else {
        for (GameObject* n : nodes) n->activeInHierarchy_ = false;
    }
    // Hooks may have added children; take the final subtree.
    nodes.clear();
    CollectSubtree(go, nodes);
    for (GameObject* n : nodes) {
        for (auto& c : n->components_) {
            world.Unschedule(c.get());
            // OnDisable or OnDestroy may have started new coroutines.
            c->StopAllCoroutines();
            c->MarkDestroyed();
        }
        n->MarkDestroyed();
    }
    // Has to come before Release, which clears the scene pointer that a root needs to find its
    // root list.
    go->transform()->DetachFromParent();
    Scene* scene = go->GetScene();
    for (GameObject* n : nodes)
        if (n->GetScene()) world.Bury(n->GetScene()->Release(n));
    (void)scene;
}

void Lifecycle::DestroyComponent(Component* c) {
    if (!c->IsAlive()) return;
    GameObject* go = c->gameObject_;
    if (c == go->transform()) {
        log::EngineWarning("a transform cannot be destroyed on its own; destroy its object");
        return;
    }
    bool hooks = RunsHooks(go);
    c->StopAllCoroutines();
    if (hooks && c->enableCalled_) Disable(c);
    if (hooks && c->awoken_ && c->IsAlive()) Call(c, &Component::OnDestroy, "OnDestroy");
    World::Current().Unschedule(c);
    c->StopAllCoroutines();
    c->MarkDestroyed();
    // Searched only now, because the hooks above may have changed the list.
    auto& list = go->components_;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == c) {
            World::Current().Bury(std::move(*it));
            list.erase(it);
            break;
        }
    }
}

}  // namespace furrow
