#pragma once
// The scene's directional light, shining along its object's +z, with the ambient colour that
// fills what it does not reach and one shadow map. Only the first live light is used.
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace furrow {

class Light : public Component {
public:
    // Content values.
    Color color = Color{1.0f, 0.97f, 0.9f, 1.0f};
    float intensity = 0.75f;
    Color ambientColor = Color{0.5f, 0.53f, 0.58f, 1.0f};
    bool shadows = true;
    float shadowStrength = 0.55f;  // 0: no darkening, 1: only ambient in shadow
    float shadowDistance = 60.0f;  // from the camera; farther casters throw none

    // The light's travel direction.
    Vector3 Direction() const;

    static Light* Main();

    void OnEnable() override;
    void OnDisable() override;
    ~Light() override;
};

}  // namespace furrow
