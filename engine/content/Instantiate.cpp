/*
 * Deep-copies GameObject subtrees in two passes. The first pass builds the new objects with
 * default-constructed components and records each original and its copy in a CloneContext. The
 * second copies the registered field values with that finished map at hand, so a field can refer
 * to an object that is cloned later in the walk. The Instantiate functions then place the clone
 * and activate it as the last step, while ClonePrototype and CloneRootsInto stop after the field
 * copy.
 */
#include "engine/content/Instantiate.h"

#include <stdexcept>

#include "engine/content/FieldTraits.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace furrow {

// Keeps no state of its own: what the two passes share travels in ctx and pairs, so one context
// can span several trees.
class Cloner {
public:
    using Pairs = std::vector<std::pair<const Component*, Component*>>;

    // Works depth first, parent before children, and appends each copy to its parent's list, which
    // keeps the sibling order of the source. Component fields still hold their defaults on return;
    // CopyFields must follow.
    static GameObject* CloneTree(const GameObject* src, Scene& scene, Transform* parent,
                                 CloneContext& ctx, Pairs& pairs) {
        std::unique_ptr<GameObject> owned(new GameObject(src->Name()));
        // The raw pointer is taken before the move, because owned gives the object up on the next
        // line.
        GameObject* go = owned.get();
        scene.Adopt(std::move(owned));
        if (parent) {
            go->transform_->parent_ = parent;
            parent->children_.push_back(go->transform_);
        } else {
            scene.AddRoot(go);
        }
        go->tag_ = src->tag_;
        go->layer_ = src->layer_;
        go->activeSelf_ = src->activeSelf_;
        // Stays false even for an active source, so the copy counts as inactive until a later
        // activation, when its fields are in place.
        go->activeInHierarchy_ = false;
        Transform* t = go->transform_;
        t->localPosition_ = src->transform_->localPosition_;
        t->localRotation_ = src->transform_->localRotation_;
        t->localScale_ = src->transform_->localScale_;
        t->Touch();
        // The object and its transform are mapped separately, since a field may refer to either
        // one.
        ctx.map[src] = go;
        ctx.map[src->transform_] = t;

        World* world = World::CurrentOrNull();
        for (const auto& c : src->components_) {
            // The new GameObject already came with its own transform, filled in above, so copying
            // this one would add a second. Components that are no longer alive get no copy and no
            // map entry.
            if (c.get() == src->transform_ || !c->IsAlive()) continue;
            const TypeInfo* info = TypeRegistry::Instance().FindFor(*c);
            if (!info || !info->create)
                throw std::logic_error(std::string("cannot clone a component of an unregistered type (") +
                                       typeid(*c).name() + ")");
            std::unique_ptr<Component> copy(static_cast<Component*>(info->create().release()));
            copy->gameObject_ = go;
            copy->enabled_ = c->enabled_;
            // Asked of the new component itself rather than copied from the source.
            copy->order_ = copy->ExecutionOrder();
            if (world) copy->sequence_ = world->NextSequence();
            ctx.map[c.get()] = copy.get();
            // These raw pointers stay valid when components_ grows, because the vector holds
            // owning pointers and the components themselves don't move.
            pairs.emplace_back(c.get(), copy.get());
            go->components_.push_back(std::move(copy));
        }
        for (Transform* child : src->transform_->children_)
            CloneTree(child->gameObject(), scene, t, ctx, pairs);
        return go;
    }

    // Needs no null check on info: CloneTree throws for an unregistered type before a pair is
    // recorded.
    static void CopyFields(const Pairs& pairs, CloneContext& ctx) {
        for (const auto& [src, dst] : pairs) {
            const TypeInfo* info = TypeRegistry::Instance().FindFor(*src);
            for (const FieldInfo& f : info->fields) f.copy(*dst, *src, ctx);
        }
    }

    static GameObject* Clone(const GameObject* original, Transform* parent, CloneContext& ctx) {
        if (!original || !original->IsAlive()) throw DeadHandleError();
        World& world = World::Current();
        // A clone under a parent joins the parent's scene, which need not be the active one.
        Scene* scene = parent ? parent->gameObject()->GetScene() : world.ActiveScene();
        Pairs pairs;
        GameObject* clone = CloneTree(original, *scene, parent, ctx, pairs);
        // Only the root is renamed: "Crate" becomes "Crate(Clone)" while its children keep their
        // names.
        clone->SetName(original->Name() + "(Clone)");
        CopyFields(pairs, ctx);
        return clone;
    }
};

namespace {
// Must come last, because activation can run hooks and these should see the final fields and
// placement.
GameObject* Finish(GameObject* clone) {
    Lifecycle::Activate({clone});
    return clone;
}
}  // namespace

GameObject* Instantiate(const GameObject* original, Transform* parent, bool instantiateInWorldSpace) {
    CloneContext ctx;
    GameObject* clone = Cloner::Clone(original, parent, ctx);
    // Without a parent the flag changes nothing. With one, position and rotation are set again
    // from the original's world values, but the scale remains the copied local scale.
    if (parent && instantiateInWorldSpace) {
        clone->transform()->SetPosition(original->transform()->Position());
        clone->transform()->SetRotation(original->transform()->Rotation());
    }
    return Finish(clone);
}

GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    CloneContext ctx;
    GameObject* clone = Cloner::Clone(original, parent, ctx);
    clone->transform()->SetPositionAndRotation(position, rotation);
    return Finish(clone);
}

Component* InstantiateComponent(const Component* original, Transform* parent, bool worldSpace) {
    if (!original || !original->IsAlive()) throw DeadHandleError();
    CloneContext ctx;
    // The whole owning object is cloned, children included, and the map then leads from the
    // original component to its copy.
    GameObject* clone = Cloner::Clone(original->gameObject(), parent, ctx);
    if (parent && worldSpace) {
        clone->transform()->SetPosition(original->transform()->Position());
        clone->transform()->SetRotation(original->transform()->Rotation());
    }
    auto* counterpart = static_cast<Component*>(ctx.map.at(original));
    Finish(clone);
    // Hooks run by Finish may destroy the new component, in which case the caller gets null.
    return counterpart->IsAlive() ? counterpart : nullptr;
}

Component* InstantiateComponent(const Component* original, const Vector3& position,
                                const Quaternion& rotation, Transform* parent) {
    if (!original || !original->IsAlive()) throw DeadHandleError();
    CloneContext ctx;
    GameObject* clone = Cloner::Clone(original->gameObject(), parent, ctx);
    // Position and rotation are world values here, so they apply with or without a parent.
    clone->transform()->SetPositionAndRotation(position, rotation);
    auto* counterpart = static_cast<Component*>(ctx.map.at(original));
    Finish(clone);
    return counterpart->IsAlive() ? counterpart : nullptr;
}

// Unlike Clone, this doesn't check original, which must be non-null and is copied under its own
// name.
GameObject* ClonePrototype(const GameObject* original, Scene& scene) {
    CloneContext ctx;
    Cloner::Pairs pairs;
    GameObject* copy = Cloner::CloneTree(original, scene, nullptr, ctx, pairs);
    Cloner::CopyFields(pairs, ctx);
    return copy;
}

// All roots share one context and fields are copied only after the last tree exists, so a field
// under the first root that refers to an object under the third is remapped to the copy.
void CloneRootsInto(const std::vector<GameObject*>& roots, Scene& scene) {
    CloneContext ctx;
    Cloner::Pairs pairs;
    for (const GameObject* root : roots) Cloner::CloneTree(root, scene, nullptr, ctx, pairs);
    Cloner::CopyFields(pairs, ctx);
}

}  // namespace furrow
