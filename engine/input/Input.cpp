/*
 * Turns queued pointer and key events into per-frame state. Sources may queue events at any time,
 * and BeginFrame drains them in order into the physical state, the down and up edges and the held
 * flags. The functions in the Input namespace read that sampled state from the current
 * InputSystem.
 */
#include "engine/input/Input.h"

namespace furrow {
namespace {
// The most recently constructed system; it isn't owned here.
InputSystem* currentInput = nullptr;
}

InputSystem::InputSystem() { currentInput = this; }
InputSystem::~InputSystem() {
    // Destroying an older system must not detach a newer one that has taken its place.
    if (currentInput == this) currentInput = nullptr;
}
InputSystem* InputSystem::Current() { return currentInput; }

void InputSystem::PointerDown(Vector2 p) { queue_.push_back({Kind::Down, p, KeyCode::None}); }
void InputSystem::PointerMove(Vector2 p) { queue_.push_back({Kind::Move, p, KeyCode::None}); }
void InputSystem::PointerUp(Vector2 p) { queue_.push_back({Kind::Up, p, KeyCode::None}); }
void InputSystem::KeyDown(KeyCode k) { queue_.push_back({Kind::KeyDown, {}, k}); }
void InputSystem::KeyUp(KeyCode k) { queue_.push_back({Kind::KeyUp, {}, k}); }

void InputSystem::BeginFrame() {
    // Runs before the drain so that what the feeder queues takes effect in this same frame.
    if (feeder_) feeder_(*this);
    pointerDown_ = pointerUp_ = false;
    keyDown_.fill(false);
    keyUp_.fill(false);
    // A list drained in order and cleared, keeping its capacity: no allocation per event.
    for (size_t next = 0; next < queue_.size(); ++next) {
        const Event e = queue_[next];
        switch (e.kind) {
            case Kind::Down:
                // Only a change of state makes an edge: a second Down while held moves the pointer
                // but reports no new press. Up followed by Down within a frame sets both edges.
                if (!physicalHeld_) pointerDown_ = true;
                physicalHeld_ = true;
                position_ = e.position;
                break;
            case Kind::Move: position_ = e.position; break;
            case Kind::Up:
                if (physicalHeld_) pointerUp_ = true;
                physicalHeld_ = false;
                position_ = e.position;
                break;
            case Kind::KeyDown:
                if (!physicalKeys_[Index(e.key)]) keyDown_[Index(e.key)] = true;
                physicalKeys_[Index(e.key)] = true;
                break;
            case Kind::KeyUp:
                if (physicalKeys_[Index(e.key)]) keyUp_[Index(e.key)] = true;
                physicalKeys_[Index(e.key)] = false;
                break;
        }
    }
    queue_.clear();
    // A press released within the frame still reads as held for that frame.
    pointerHeld_ = physicalHeld_ || pointerDown_;
    for (size_t i = 0; i < kKeys; ++i) keyHeld_[i] = physicalKeys_[i] || keyDown_[i];
}

namespace Input {
// There is one pointer, so any button other than 0 reads as false.
bool GetMouseButtonDown(int button) { return button == 0 && currentInput && currentInput->PointerWentDown(); }
bool GetMouseButton(int button) { return button == 0 && currentInput && currentInput->PointerHeld(); }
bool GetMouseButtonUp(int button) { return button == 0 && currentInput && currentInput->PointerWentUp(); }
Vector3 MousePosition() {
    if (!currentInput) return Vector3(0.0f);
    Vector2 p = currentInput->PointerPosition();
    return Vector3(p.x, p.y, 0.0f);
}
bool GetKeyDown(KeyCode key) { return currentInput && currentInput->KeyWentDown(key); }
bool GetKey(KeyCode key) { return currentInput && currentInput->KeyHeld(key); }
bool GetKeyUp(KeyCode key) { return currentInput && currentInput->KeyWentUp(key); }
bool IsPointerOverUi() { return currentInput && currentInput->PointerOverUi(); }
}  // namespace Input

}  // namespace furrow
