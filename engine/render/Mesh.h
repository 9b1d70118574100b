#pragma once
// Triangle geometry for the renderer. Vertices are never shared between faces, so every
// triangle carries its own face normal: the flat, low-poly look. A mesh is handed around as a
// shared pointer; the renderer keeps its GPU copy while the mesh lives and re-uploads it when
// the version changes.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/render/Bounds.h"
#include "engine/render/PrimitiveShape.h"

namespace furrow {

struct MeshVertex {
    Vector3 position{0.0f};
    Vector3 normal{0.0f, 1.0f, 0.0f};
    Vector2 uv{0.0f};  // (0, 0) is the top left of a texture
    Color color = Color::White();
};

class Mesh {
public:
    Mesh();

    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;  // three per triangle

    // After editing vertices or indices: recomputes the bounds and bumps the version.
    void MarkChanged();
    const Bounds& LocalBounds() const { return bounds_; }
    uint64_t Id() const { return id_; }
    uint64_t Version() const { return version_; }
    size_t TriangleCount() const { return indices.size() / 3; }

    // A fresh mesh of the shape.
    static std::shared_ptr<Mesh> Build(const PrimitiveShape& shape);
    // One shared mesh per distinct shape, so that equal shapes draw as one instanced batch.
    static std::shared_ptr<const Mesh> Primitive(const PrimitiveShape& shape);

private:
    Bounds bounds_;
    uint64_t id_;
    uint64_t version_ = 1;
};

}  // namespace furrow
