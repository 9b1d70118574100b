/*
 * Builds scene objects, adds their components and walks their subtrees. Changes to the active flag
 * or the component list are recorded first and then handed to Lifecycle.
 */
#include "engine/scene/GameObject.h"

#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace furrow {

// The transform becomes the first component, owned by components_ with transform_ as a plain
// pointer to it. It bypasses AddComponent, so it is marked awoken by hand and asks for no frame
// steps.
GameObject::GameObject(std::string name) {
    SetName(std::move(name));
    auto t = std::make_unique<Transform>();
    t->gameObject_ = this;
    t->awoken_ = true;
    t->wants_ = 0;
    transform_ = t.get();
    components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name) {
    return World::Current().ActiveScene()->CreateObject(std::move(name));
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    Lifecycle::Refresh(this);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    // The owner and sequence number are set before Lifecycle learns of the component.
    c->gameObject_ = this;
    if (World* w = World::CurrentOrNull()) c->sequence_ = w->NextSequence();
    components_.push_back(std::move(component));
    Lifecycle::ComponentAdded(c);
    return c;
}

GameObject* GameObject::ParentObject() const {
    Transform* p = transform_->Parent();
    return p ? p->gameObject() : nullptr;
}

bool GameObject::IsLiveComponent(const Component* c) { return c->IsAlive(); }

void GameObject::VisitSubtree(bool includeInactive,
                              const std::function<bool(const GameObject*)>& visit) const {
    // Iterative pre-order so deep hierarchies cannot overflow the stack. The stack lists are
    // kept, one per nesting level (a visit may walk another subtree): a walk made in play,
    // such as a tool playing its dust, takes nothing from the heap.
    static std::vector<std::unique_ptr<std::vector<const GameObject*>>> stacks;
    // Counts the walks in progress. Each list sits behind its own pointer, so a nested walk that
    // grows stacks leaves the outer walk's reference valid.
    static size_t depth = 0;
    if (stacks.size() <= depth) stacks.push_back(std::make_unique<std::vector<const GameObject*>>());
    std::vector<const GameObject*>& stack = *stacks[depth];
    // Lowers depth on every way out, including the early return when a visit stops the walk.
    struct Leave {
        size_t& depth;
        ~Leave() { --depth; }
    } leave{++depth};
    stack.clear();
    stack.push_back(this);
    while (!stack.empty()) {
        const GameObject* go = stack.back();
        stack.pop_back();
        // Skipping an inactive object skips its whole subtree, since its children are not pushed.
        if (!includeInactive && !go->activeInHierarchy_) continue;
        if (!visit(go)) return;
        const auto& kids = go->transform_->Children();
        // Pushed last to first, so children A, B, C are popped as A, B, C, with A's subtree
        // finished before B.
        for (size_t i = kids.size(); i-- > 0;) stack.push_back(kids[i]->gameObject());
    }
}

}  // namespace furrow
