#pragma once
// Static ground over a triangle list in the object's local space (vertices and three indices
// per triangle). Triangles with an index outside the vertex list are left out and reported
// once. Meant for geometry without a Rigidbody: on a body it only serves queries, triggers
// and kinematic contacts.
#include <vector>

#include "engine/physics/Collider.h"

namespace furrow {

class MeshCollider final : public Collider {
public:
    ColliderShape Shape() const override { return ColliderShape::Mesh; }

    const std::vector<Vector3>& Vertices() const { return vertices_; }
    const std::vector<int>& Triangles() const { return triangles_; }
    void SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles);

private:
    friend void RegisterPhysicsTypes();

    std::vector<Vector3> vertices_;
    std::vector<int> triangles_;
};

}  // namespace furrow
