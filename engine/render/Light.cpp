/*
 * Adds the light to ActiveList<Light> on enable and removes it on disable or destruction; Main()
 * returns the front entry, or null when there is none.
 */
#include "engine/render/Light.h"

#include "engine/render/ActiveList.h"
#include "engine/scene/Transform.h"

namespace furrow {

Vector3 Light::Direction() const {
    return transform()->Forward();
}

Light* Light::Main() {
    const auto& lights = ActiveList<Light>::Items();
    return lights.empty() ? nullptr : lights.front();
}

void Light::OnEnable() {
    ActiveList<Light>::Add(this);
}
void Light::OnDisable() {
    ActiveList<Light>::Remove(this);
}
Light::~Light() {
    ActiveList<Light>::Remove(this);
}

}  // namespace furrow
