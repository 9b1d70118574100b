#pragma once
// Appends flat-shaded faces to a mesh, through an optional placement and with a vertex colour.
// Faces are given with the side they face ("outward"), so no generator has to get its winding
// right by hand: the builder orders each triangle so that Cross(b - a, c - a) points outward.
#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/render/PrimitiveShape.h"

namespace furrow {

class Mesh;

class MeshBuilder {
public:
    explicit MeshBuilder(Mesh& mesh) : mesh_(mesh) {}

    void SetPlacement(const Matrix4& localToMesh) { placement_ = localToMesh; }
    void SetColor(const Color& color) { color_ = color; }

    void Triangle(Vector3 a, Vector3 b, Vector3 c, const Vector3& outward, Vector2 uva = {0, 0},
                  Vector2 uvb = {1, 0}, Vector2 uvc = {1, 1});
    // a, b, c, d around the quad's edge, in either direction.
    void Quad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
              const Vector3& outward);
    void AddShape(const PrimitiveShape& shape);

private:
    void Box(const Vector3& size);
    void Lathe(const PrimitiveShape& shape);
    void RingSector(const PrimitiveShape& shape);
    void TorusSector(const PrimitiveShape& shape);

    Mesh& mesh_;
    Matrix4 placement_{1.0f};
    Color color_ = Color::White();
};

}  // namespace furrow
