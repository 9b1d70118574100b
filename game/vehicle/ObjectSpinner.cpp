#include "game/vehicle/ObjectSpinner.h"

#include "engine/time/Time.h"

namespace furrow {

void ObjectSpinner::Update() {
    // A wheel of a vehicle standing still turns by nothing: leaving its transform alone spares
    // everything below it the work of a moved transform.
    if (rotation == Vector3(0.0f)) return;
    float dt = useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    transform()->Rotate(rotation * dt, space);
}

}  // namespace furrow
