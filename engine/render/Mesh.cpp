/*
 * Gives each constructed mesh an id, keeps its bounds and version up to date, and caches meshes by
 * shape. Build() fills a new mesh through MeshBuilder and then calls MarkChanged(), while
 * Primitive() builds only on the first request for a key.
 */
#include "engine/render/Mesh.h"

#include <atomic>
#include <glm/common.hpp>
#include <map>
#include <tuple>

#include "engine/render/MeshBuilder.h"

namespace furrow {
namespace {

std::atomic<uint64_t> nextMeshId{1};

// Values compare exactly, so radius 0.5 and 0.5001 make two meshes. A field the shape type does
// not use still separates entries.
auto Key(const PrimitiveShape& s) {
    return std::make_tuple(static_cast<int>(s.type), s.size.x, s.size.y, s.size.z, s.radius,
                           s.height, s.innerRadius, s.tubeRadius, s.arc, s.segments, s.rings);
}

}  // namespace

Mesh::Mesh() : id_(nextMeshId++) {}

void Mesh::MarkChanged() {
    ++version_;
    if (vertices.empty()) {
        bounds_ = {};
        return;
    }
    Vector3 lo = vertices.front().position, hi = lo;
    for (const MeshVertex& v : vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    bounds_ = Bounds::FromMinMax(lo, hi);
}

std::shared_ptr<Mesh> Mesh::Build(const PrimitiveShape& shape) {
    auto mesh = std::make_shared<Mesh>();
    MeshBuilder(*mesh).AddShape(shape);
    mesh->MarkChanged();
    return mesh;
}

std::shared_ptr<const Mesh> Mesh::Primitive(const PrimitiveShape& shape) {
    // Kept for the whole run: a level uses a few dozen distinct shapes.
    static std::map<decltype(Key(shape)), std::shared_ptr<const Mesh>> cache;
    auto& slot = cache[Key(shape)];
    if (!slot) slot = Build(shape);
    return slot;
}

}  // namespace furrow
