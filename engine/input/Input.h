#pragma once
// What game code reads of the finger and the keyboard, sampled once per frame before any
// component runs. The primary pointer is the mouse's left button or the first touch;
// positions are pixels with the origin at the bottom left. "Down" and "up" hold for exactly
// the frame they happened in; a press and a release within one frame are both reported.
#include <array>
#include <vector>
#include <functional>

#include "engine/input/KeyCode.h"
#include "engine/math/Math.h"
#include "engine/time/Engine.h"

namespace furrow {

class InputSystem : public FrameSystem {
public:
    InputSystem();
    ~InputSystem() override;
    static InputSystem* Current();

    // Sources (the window, a scripted timeline, tests) report events at any time; they take
    // effect at the next frame's sampling.
    void PointerDown(Vector2 position);
    void PointerMove(Vector2 position);
    void PointerUp(Vector2 position);
    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);
    // Something that feeds events just before each sampling (a scripted timeline).
    void SetFeeder(std::function<void(InputSystem&)> feeder) { feeder_ = std::move(feeder); }
    // The UI's answer to "is the pointer over a UI element now?" (none: never).
    void SetPointerOverUiTest(std::function<bool()> test) { overUi_ = std::move(test); }
    bool PointerOverUi() const { return overUi_ && overUi_(); }

    void BeginFrame() override;

    bool PointerWentDown() const { return pointerDown_; }
    bool PointerHeld() const { return pointerHeld_; }
    bool PointerWentUp() const { return pointerUp_; }
    Vector2 PointerPosition() const { return position_; }
    bool KeyWentDown(KeyCode k) const { return keyDown_[Index(k)]; }
    bool KeyHeld(KeyCode k) const { return keyHeld_[Index(k)]; }
    bool KeyWentUp(KeyCode k) const { return keyUp_[Index(k)]; }

private:
    static size_t Index(KeyCode k) { return static_cast<size_t>(k); }
    enum class Kind { Down, Move, Up, KeyDown, KeyUp };
    struct Event {
        Kind kind;
        Vector2 position;
        KeyCode key;
    };
    std::vector<Event> queue_;
    std::function<void(InputSystem&)> feeder_;
    std::function<bool()> overUi_;
    bool pointerDown_ = false, pointerHeld_ = false, pointerUp_ = false;
    bool physicalHeld_ = false;
    Vector2 position_{0.0f};
    static constexpr size_t kKeys = static_cast<size_t>(KeyCode::Count);
    std::array<bool, kKeys> keyDown_{}, keyHeld_{}, keyUp_{}, physicalKeys_{};
};

// The facade, on the running input system (all false / zero without one).
namespace Input {
bool GetMouseButtonDown(int button);
bool GetMouseButton(int button);
bool GetMouseButtonUp(int button);
Vector3 MousePosition();
bool GetKeyDown(KeyCode key);
bool GetKey(KeyCode key);
bool GetKeyUp(KeyCode key);
// The pointer-over-UI test for the mouse and for the first touch (one pointer here).
bool IsPointerOverUi();
}  // namespace Input

}  // namespace furrow
