/*
 * Stores placement as local values and works out world values on demand. A setter writes a local
 * value and calls Touch, which stamps a version from a shared clock and marks the subtree stale; a
 * world read calls Refresh, which brings the parents up to date before itself. World setters
 * convert their value into the parent's space and go through the local setters. SetParent joins it
 * all: it moves the object between lists and scenes, restores the placement if asked and lets
 * Lifecycle run the hooks.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"

namespace furrow {
namespace {
uint64_t transformClock = 0;
const Vector3 kUp(0.0f, 1.0f, 0.0f);
}  // namespace

void Transform::Touch() {
    version_ = ++transformClock;
    MarkStale();
}

namespace {
std::vector<Transform*>& MovedList() {
    static auto* list = new std::vector<Transform*>();
    return *list;
}
}  // namespace

Transform::~Transform() {
    if (movedListed_) std::erase(MovedList(), this);
}

const std::vector<Transform*>& Transform::MovedWatched() { return MovedList(); }

void Transform::ClearMovedWatched() {
    // Without this reset a transform would not be listed again after its next move.
    for (Transform* t : MovedList()) t->movedListed_ = false;
    MovedList().clear();
}

// Stopping at a stale transform works because Refresh updates the parent first, so a fresh child
// does not sit under a stale parent.
void Transform::MarkStale() {
    // A watched transform that was read since it last moved is fresh, and so is its chain
    // up; a stale one was listed when it went stale (or before anyone watched it).
    if (stale_) return;  // and so is everything below
    stale_ = true;
    if (watchers_ && !movedListed_) {
        movedListed_ = true;
        MovedList().push_back(this);
    }
    for (Transform* c : children_) c->MarkStale();
}

void Transform::Refresh() const {
    if (!stale_) return;
    const Matrix4 local = glm::translate(Matrix4(1.0f), localPosition_) *
                          glm::mat4_cast(localRotation_) * glm::scale(Matrix4(1.0f), localScale_);
    if (parent_) {
        parent_->Refresh();
        world_ = parent_->world_ * local;
        worldRotation_ = parent_->worldRotation_ * localRotation_;
        // A move of an ancestor shows up here: own version 7 under a parent at 12 gives 12. A new
        // stamp is higher than those before it, so a later write here or above raises the result.
        worldVersion_ = std::max(version_, parent_->worldVersion_);
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
        worldVersion_ = version_;
    }
    stale_ = false;
}

uint64_t Transform::ChangeClock() { return transformClock; }

uint64_t Transform::WorldVersion() const {
    Refresh();
    return worldVersion_;
}

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    Touch();
}
void Transform::SetLocalRotation(const Quaternion& q) {
    localRotation_ = q;
    Touch();
}
void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    Touch();
}
Vector3 Transform::LocalEulerAngles() const { return ToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(FromEuler(degrees)); }

Matrix4 Transform::LocalToWorldMatrix() const {
    Refresh();
    return world_;
}
Matrix4 Transform::WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

Vector3 Transform::Position() const {
    // Its own rotation and scale do not affect its position, so the parent's matrix is enough and
    // this transform may stay stale.
    if (!parent_) return localPosition_;
    parent_->Refresh();
    return Vector3(parent_->world_ * Vector4(localPosition_, 1.0f));
}
void Transform::SetPosition(const Vector3& p) {
    // For an unrotated parent at x = 10 with scale 2, world x = 14 becomes local x = 2.
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}
Quaternion Transform::Rotation() const {
    Refresh();
    return worldRotation_;
}
void Transform::SetRotation(const Quaternion& q) {
    // World rotation is parent times local, so the parent's inverse goes on the left. Normalizing
    // keeps rounding errors from building up.
    SetLocalRotation(parent_ ? Normalized(Inverse(parent_->Rotation()) * q) : q);
}
Vector3 Transform::EulerAngles() const { return ToEuler(Rotation()); }
void Transform::SetEulerAngles(const Vector3& degrees) { SetRotation(FromEuler(degrees)); }
void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}
// Multiplies axis by axis and ignores rotation: parent scale 2 and local scale 3 give 6. For a
// rotated child under an uneven scale this only approximates the matrix.
Vector3 Transform::LossyScale() const {
    return parent_ ? parent_->LossyScale() * localScale_ : localScale_;
}

Vector3 Transform::Forward() const { return Rotation() * Vector3(0.0f, 0.0f, 1.0f); }
Vector3 Transform::Up() const { return Rotation() * kUp; }
Vector3 Transform::Right() const { return Rotation() * Vector3(1.0f, 0.0f, 0.0f); }
void Transform::SetForward(const Vector3& v) { SetRotation(LookRotation(v, kUp)); }
void Transform::SetUp(const Vector3& v) { SetRotation(FromToRotation(kUp, v)); }

Vector3 Transform::TransformPoint(const Vector3& p) const {
    // w = 1 lets the translation count; TransformVector uses 0 to leave it out.
    return Vector3(LocalToWorldMatrix() * Vector4(p, 1.0f));
}
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return Vector3(WorldToLocalMatrix() * Vector4(p, 1.0f));
}
Vector3 Transform::TransformDirection(const Vector3& d) const { return Rotation() * d; }
Vector3 Transform::InverseTransformDirection(const Vector3& d) const {
    return Inverse(Rotation()) * d;
}
Vector3 Transform::TransformVector(const Vector3& v) const {
    return Vector3(LocalToWorldMatrix() * Vector4(v, 0.0f));
}

void Transform::Translate(const Vector3& delta, Space relativeTo) {
    // The delta is turned but not scaled, so its length is in world units for both spaces.
    SetPosition(Position() + (relativeTo == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
    Quaternion r = FromEuler(eulerDegrees);
    // On the right, r turns about the transform's own axes; on the left, about the world axes.
    if (relativeTo == Space::Self)
        SetLocalRotation(Normalized(localRotation_ * r));
    else
        SetRotation(Normalized(r * Rotation()));
}

// Leaves the transform in no list, so the caller must attach it again or release its object. For a
// root, the object's scene must still be set.
void Transform::DetachFromParent() {
    if (parent_) {
        std::erase(parent_->children_, this);
        parent_ = nullptr;
        MarkStale();
    } else if (Scene* s = gameObject()->GetScene()) {
        s->RemoveRoot(gameObject());
    }
}

// A scene owns objects one by one, so the children have to be moved too. Root lists are not
// touched; SetParent updates them.
void Transform::MoveToScene(GameObject* go, Scene* from, Scene* to) {
    to->Adopt(from->Release(go));
    for (Transform* child : go->transform()->children_) MoveToScene(child->gameObject(), from, to);
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    if (parent == parent_) return;
    if (parent && (parent == this || parent->IsChildOf(this))) return;  // would make a cycle
    Vector3 worldPos = Position();
    Quaternion worldRot = Rotation();
    Vector3 worldScale = LossyScale();

    GameObject* go = gameObject();
    Scene* fromScene = go->GetScene();
    DetachFromParent();
    Scene* toScene = parent ? parent->gameObject()->GetScene() : fromScene;
    if (toScene != fromScene && fromScene && toScene) {
        MoveToScene(go, fromScene, toScene);
    }
    parent_ = parent;
    if (parent)
        parent->children_.push_back(this);
    else if (toScene)
        toScene->AddRoot(go);

    if (keepWorld) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vector3 parentScale = parent ? parent->LossyScale() : Vector3(1.0f);
        // World scale 6 under parent scale 3 becomes 2. On an axis where the parent scale is 0 the
        // world value is kept, which avoids a division by zero.
        localScale_ = Vector3(parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                              parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                              parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z);
    }
    // Covers the direct write to localScale_ and the case where the local values stay but the
    // parent differs.
    Touch();
    // Comes last, so that hooks meet the finished hierarchy and placement.
    Lifecycle::Refresh(go);
}

int Transform::SiblingIndex() const {
    if (parent_) {
        auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
        return static_cast<int>(it - parent_->children_.begin());
    }
    Scene* scene = gameObject()->GetScene();
    if (!scene) return 0;
    const auto& roots = scene->RootObjects();
    auto it = std::find(roots.begin(), roots.end(), gameObject());
    return static_cast<int>(it - roots.begin());
}

void Transform::SetAsLastSibling() {
    if (parent_) {
        std::erase(parent_->children_, this);
        parent_->children_.push_back(this);
    } else if (Scene* s = gameObject()->GetScene()) {
        s->RemoveRoot(gameObject());
        s->AddRoot(gameObject());
    }
}

void Transform::SetAsFirstSibling() {
    if (parent_) {
        std::erase(parent_->children_, this);
        parent_->children_.insert(parent_->children_.begin(), this);
    } else if (Scene* s = gameObject()->GetScene()) {
        s->RemoveRoot(gameObject());
        s->AddRoot(gameObject(), 0);
    }
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

// "Body/Arm" looks for Body among the children, then for Arm below it. The first child with a
// matching name is taken without backtracking, even if a later namesake holds the rest of the
// path. An empty path gives this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : current->children_)
            if (c->gameObject()->Name() == name) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

// Counts a transform as a child of itself, which SetParent's cycle test can rely on; null gives
// false.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

}  // namespace furrow
