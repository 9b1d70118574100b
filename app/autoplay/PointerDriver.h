#pragma once
// The bot's one finger. It writes press, move and release events into the input system, the
// same path the mouse, touch and --input use, and nothing else. Driving holds the finger down
// at a resting point in the lower part of the screen, clear of the on-screen buttons, and
// offsets it from there: the drag's direction on screen (right = world +x, up = world +z) is
// the way to drive, its length up to the drag radius the share of speed. It keeps the
// offset inside the radius, so the drag's origin never has to follow the finger; it still
// follows the origin the way the game does, should it move.
#include "engine/math/Math.h"

namespace furrow {
class InputSystem;
}

namespace furrow::autoplay {

class PointerDriver {
public:
    // The screen size; the drag radius is this share of its height (what the drag shows).
    void SetScreen(Vector2 size) { screen_ = size; }
    static constexpr float kRadiusShare = 0.05f;

    // Wants the finger down and pushing (direction on the ground, strength 0..1).
    void Drive(Vector2 direction, float strength);
    // Wants the finger up.
    void Release();
    // Lifts the finger if needed, then presses and releases at `position` (a button).
    void Tap(Vector2 position);

    // Once per frame, before the input is sampled: the events that bring the finger where
    // it is wanted.
    void Emit(InputSystem& input);

    bool Held() const { return held_; }
    Vector2 Finger() const { return finger_; }
    Vector2 Origin() const { return origin_; }
    Vector2 RestingPoint() const { return {screen_.x * 0.5f, screen_.y * 0.3125f}; }
    float Radius() const { return kRadiusShare * screen_.y; }

private:
    enum class Want { Up, Drive, Tap };
    Want want_ = Want::Up;
    Vector2 direction_{0.0f};
    float strength_ = 0;
    Vector2 tapAt_{0.0f};
    int tapStep_ = 0;  // 0: not begun; 1: pressed, release next frame
    Vector2 screen_{540.0f, 960.0f};
    bool held_ = false;
    Vector2 finger_{0.0f}, origin_{0.0f};
};

}  // namespace furrow::autoplay
