#pragma once
// Feeds the object's world position to a material, for shaders that bend plants around it.
#include <string>

#include "engine/scene/Component.h"

namespace furrow {

class Material;

class PlantForceSetter : public Component {
public:
    Ref<Material> material;
    std::string key;

    void LateUpdate() override;
};

}  // namespace furrow
