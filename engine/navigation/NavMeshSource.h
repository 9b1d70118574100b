#pragma once
// Marks geometry the navigation mesh is baked from: a box in the object's local space (moved,
// rotated and scaled with it). Walkable boxes give their upward-facing surfaces; obstacles
// block and cut holes, never walked on. Changes take effect at the next bake.
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace furrow {

class NavMeshSource : public Component {
public:
    enum class Kind { Walkable, Obstacle };

    Kind kind = Kind::Walkable;
    Vector3 center{0.0f};
    Vector3 size{1.0f};
};

}  // namespace furrow
