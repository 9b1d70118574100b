/*
 * Connects a collider to the physics system through record_, which AddCollider sets on enabling
 * and RemoveCollider clears. Calls that find no record or no current system do nothing, so a
 * setter used before enabling just stores its value, and the shape is built from it once the
 * collider has joined.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace furrow {

Collider::~Collider() {
    // Only reached with a record when the object was freed without its disable hook.
    if (record_)
        if (PhysicsSystem* s = PhysicsSystem::Current()) s->RemoveCollider(this, false);
}

void Collider::SetIsTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

Rigidbody* Collider::AttachedRigidbody() const {
    // The search starts at the object itself and passes over disabled bodies, so a collider under
    // one belongs to the next enabled body further up.
    for (GameObject* g = gameObject(); g; g = g->ParentObject())
        if (auto* rb = g->GetComponent<Rigidbody>(); rb && rb->Enabled()) return rb;
    return nullptr;
}

int Collider::Layer() const {
    return gameObject() ? gameObject()->Layer() : 0;
}

const std::string& Collider::Tag() const {
    static const std::string none;
    return gameObject() ? gameObject()->Tag() : none;
}

bool Collider::CompareTag(std::string_view tag) const {
    return gameObject() && gameObject()->CompareTag(tag);
}

void Collider::OnEnable() {
    if (PhysicsSystem* s = PhysicsSystem::Current()) s->AddCollider(this);
}

void Collider::OnDisable() {
    if (record_)
        if (PhysicsSystem* s = PhysicsSystem::Current()) s->RemoveCollider(this);
}

void Collider::ShapeChanged() {
    if (record_)
        if (PhysicsSystem* s = PhysicsSystem::Current()) s->ColliderChanged(this);
}

}  // namespace furrow
