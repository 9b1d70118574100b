/*
 * Update turns mouse button 0 into a drag: a press sets the anchor and raises DragStarted, each
 * held frame recomputes direction and ratio before Dragging, and release raises DragFinished. The
 * provider looks for an instance in its cache, then in the current world, and only then creates
 * one.
 */
#include "game/vehicle/DragInput.h"

#include "engine/content/Instantiate.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace furrow {

float DragInput::Radius() const { return radiusMultiplier * static_cast<float>(Screen::Height()); }

void DragInput::Reanchor() {
    if (!_isDragging) return;
    mousePos_ = initialMousePos_ = Input::MousePosition();
    direction_ = Vector3(0.0f);
    ratio_ = 0.0f;
}

void DragInput::SetIsDragging(bool value) {
    if (_isDragging == value) return;
    _isDragging = value;
    (value ? DragStarted : DragFinished).Invoke();
}

void DragInput::Update() {
    // Only the press is tested against the UI, so a drag that began outside it continues when the
    // pointer moves over it.
    if (Input::GetMouseButtonDown(0) && !Input::IsPointerOverUi()) {
        initialMousePos_ = Input::MousePosition();
        direction_ = Vector3(0.0f);
        ratio_ = 0.0f;
        if (!_isDragging) SetIsDragging(true);
    }
    if (!_isDragging) return;
    if (Input::GetMouseButtonUp(0)) {
        // Raised before the values are cleared, so DragFinished listeners can still read the last
        // direction and ratio.
        SetIsDragging(false);
        direction_ = Vector3(0.0f);
        ratio_ = 0.0f;
        return;
    }
    mousePos_ = Input::MousePosition();
    float radius = Radius();
    float dist = Distance(initialMousePos_, mousePos_);
    if (dist > radius) {
        // Pulls the anchor along the line to the finger. With radius 50, anchor x 0 and finger x
        // 80, the anchor moves to 30 and the ratio becomes 1.
        initialMousePos_ = mousePos_ + Normalized(initialMousePos_ - mousePos_) * radius;
        dist = radius;
    }
    direction_ = Normalized(Vector3(mousePos_.x - initialMousePos_.x, 0.0f, mousePos_.y - initialMousePos_.y));
    ratio_ = dist / radius;
    Dragging.Invoke();
}

DragInput* DragInputProvider::GetDragInput() {
    if (instance) return instance.Get();
    World& world = World::Current();
    if (DragInput* found = world.FindObjectOfType<DragInput>()) {
        instance = found;
        return found;
    }
    if (prefab)
        instance = Instantiate(prefab.Get());
    else
        instance = GameObject::Create("DragInput")->AddComponent<DragInput>();
    return instance.Get();
}

}  // namespace furrow
