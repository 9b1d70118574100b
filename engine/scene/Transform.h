#pragma once
// Position, rotation and scale relative to the parent, and the hierarchy itself. World values
// follow the parent chain (non-uniform scale included). Axes: x right, y up, z forward.
#include <string_view>
#include <vector>

#include "engine/base/BlockPool.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace furrow {

class Scene;

enum class Space { Self, World };

class Transform final : public Component {
public:
    Vector3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p);
    Quaternion LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q);
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s);
    // Degrees, each in [0, 360); z then x then y.
    Vector3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& degrees);

    Vector3 Position() const;
    void SetPosition(const Vector3& p);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 EulerAngles() const;
    void SetEulerAngles(const Vector3& degrees);
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
    Vector3 LossyScale() const;

    // Unit axes, independent of scale.
    Vector3 Forward() const;
    Vector3 Up() const;
    Vector3 Right() const;
    // Rotation looking along v with world up; shortest rotation from world up to v.
    void SetForward(const Vector3& v);
    void SetUp(const Vector3& v);

    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const;
    Vector3 InverseTransformDirection(const Vector3& d) const;
    Vector3 TransformVector(const Vector3& v) const;
    Matrix4 LocalToWorldMatrix() const;
    Matrix4 WorldToLocalMatrix() const;

    void Translate(const Vector3& delta, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);

    Transform* Parent() const { return parent_; }
    // keepWorld: keep the world placement (default), else keep the local values. A parent of
    // none means the scene root. Re-parenting that changes activity runs the matching hooks.
    void SetParent(Transform* parent, bool keepWorld = true);
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_.at(static_cast<size_t>(index)); }
    using ChildList = std::vector<Transform*, block_pool::Allocator<Transform*>>;
    const ChildList& Children() const { return children_; }
    int SiblingIndex() const;
    void SetAsLastSibling();
    void SetAsFirstSibling();
    Transform* Root();
    // A child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* ancestor) const;

    // Changes whenever this transform's world placement may have changed (a local write here
    // or on an ancestor, or a re-parent); physics uses it to notice transforms moved by code.
    uint64_t WorldVersion() const;
    // Ticks on every transform write anywhere; unchanged means no transform moved since.
    static uint64_t ChangeClock();

    // Watched transforms (physics watches those carrying static colliders) are listed once
    // when their world placement may have changed, by a write here or on an ancestor, until
    // the watcher takes the list. Watch and Unwatch pair.
    void Watch() { ++watchers_; }
    void Unwatch() { --watchers_; }
    static const std::vector<Transform*>& MovedWatched();
    static void ClearMovedWatched();
    ~Transform() override;

private:
    friend class GameObject;
    friend class World;
    friend class Lifecycle;
    friend class Cloner;
    void Touch();
    // World values are cached: a write here or on an ancestor marks this subtree stale, and a
    // read recomputes the stale part of the chain once, with the same arithmetic as a walk up
    // the parents. A stale transform's descendants are all stale.
    void MarkStale();
    void Refresh() const;
    void DetachFromParent();
    // Re-parenting across scenes moves the ownership of the whole subtree.
    static void MoveToScene(GameObject* go, Scene* from, Scene* to);

    Vector3 localPosition_{0.0f};
    Quaternion localRotation_ = Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
    Vector3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    // From the block pool: pooled objects change parents all through play (a pickup into a
    // cart, a graphic onto a flying object), and a first child would otherwise take the heap.
    ChildList children_;
    uint64_t version_ = 0;
    mutable Matrix4 world_{1.0f};
    mutable Quaternion worldRotation_ = Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
    mutable uint64_t worldVersion_ = 0;
    mutable bool stale_ = true;
    bool movedListed_ = false;
    uint32_t watchers_ = 0;
};

}  // namespace furrow
