#include "app/autoplay/PointerDriver.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"

namespace furrow::autoplay {

void PointerDriver::Drive(Vector2 direction, float strength) {
    if (want_ == Want::Tap && tapStep_ != 0) return;  // a tap in progress finishes first
    want_ = Want::Drive;
    const float len = std::sqrt(Dot(direction, direction));
    direction_ = len > 1e-6f ? direction / len : Vector2(0.0f);
    strength_ = std::clamp(strength, 0.0f, 1.0f);
}

void PointerDriver::Release() {
    if (want_ == Want::Tap && tapStep_ != 0) return;
    want_ = Want::Up;
}

void PointerDriver::Tap(Vector2 position) {
    if (want_ == Want::Tap) return;
    want_ = Want::Tap;
    tapAt_ = position;
    tapStep_ = 0;
}

void PointerDriver::Emit(InputSystem& input) {
    switch (want_) {
        case Want::Up:
            if (held_) input.PointerUp(finger_);
            held_ = false;
            return;
        case Want::Tap:
            if (held_) {
                input.PointerUp(finger_);
                held_ = false;
                return;  // the press comes in a frame of its own
            }
            if (tapStep_ == 0) {
                input.PointerDown(tapAt_);
                finger_ = tapAt_;
                tapStep_ = 1;
            } else {
                input.PointerUp(tapAt_);
                want_ = Want::Up;
                tapStep_ = 0;
            }
            return;
        case Want::Drive: {
            if (!held_) {
                // The press sets the drag's origin; the push comes from the next frame on.
                finger_ = origin_ = RestingPoint();
                input.PointerDown(finger_);
                held_ = true;
                return;
            }
            const float radius = Radius();
            const Vector2 wanted = origin_ + direction_ * (strength_ * radius);
            if (wanted != finger_) {
                finger_ = wanted;
                input.PointerMove(finger_);
            }
            // The game's rule: beyond the radius the origin is pulled along behind the finger.
            const Vector2 back = origin_ - finger_;
            const float pull = std::sqrt(Dot(back, back));
            if (pull > radius) origin_ = finger_ + back / pull * radius;
            return;
        }
    }
}

}  // namespace furrow::autoplay
