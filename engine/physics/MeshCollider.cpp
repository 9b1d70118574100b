/*
 * Moves both lists in before one ShapeChanged, so a rebuild sees them matched.
 */
#include "engine/physics/MeshCollider.h"

namespace furrow {

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
    vertices_ = std::move(vertices);
    triangles_ = std::move(triangles);
    ShapeChanged();
}

}  // namespace furrow
