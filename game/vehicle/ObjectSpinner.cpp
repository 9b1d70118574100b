#include "game/vehicle/ObjectSpinner.h"

#include "engine/time/Time.h"

namespace furrow {

void ObjectSpinner::Update() {
    float dt = useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    transform()->Rotate(rotation * dt, space);
}

}  // namespace furrow
