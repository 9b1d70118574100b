#pragma once
// The world-space triangles one bake reads, in pieces that each know their footprint, so
// that a tile gathers only what overlaps it.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Math.h"

namespace furrow {

class NavMeshGeometry {
public:
    // Geometry further out than this is refused, like non-finite geometry: the tile grid
    // could not hold it.
    static constexpr float kMaxCoordinate = 1.0e6f;

    // A box of the given local centre and size, placed by localToWorld; false (nothing added)
    // when its corners are not finite or too far out.
    bool AddBox(const Matrix4& localToWorld, const Vector3& center, const Vector3& size,
                bool walkable);
    // Indices are validated by the caller.
    void AddTriangles(std::span<const Vector3> vertices, std::span<const int> indices,
                      bool walkable);

    bool Empty() const { return pieces_.empty(); }
    Vector3 Min() const { return min_; }
    Vector3 Max() const { return max_; }

    // A convex xz outline (x, y, z triples; y unused) with a height range: what an obstacle
    // takes away from the walkable surface, however low it is.
    struct Volume {
        std::vector<float> outline;
        float minY, maxY;
    };
    // Triangles (three vertices each, unshared) whose footprint overlaps the xz rectangle, in a
    // stable order, with one walkable flag per triangle, the obstacle volumes there, and the y
    // range of what was gathered.
    struct Gathered {
        std::vector<float> vertices;
        std::vector<uint8_t> walkable;
        std::vector<Volume> volumes;
        float minY = 0, maxY = 0;
        void Clear() {
            vertices.clear();
            walkable.clear();
            volumes.clear();
        }
    };
    void Gather(float minX, float minZ, float maxX, float maxZ, Gathered& out) const;

private:
    struct Piece {
        std::vector<Vector3> vertices;
        std::vector<int> indices;
        Vector3 min, max;
        bool walkable;
        // Obstacle boxes: their hull; other obstacles mark triangle by triangle.
        std::vector<float> hull;
    };
    std::vector<Piece> pieces_;
    Vector3 min_{0.0f}, max_{0.0f};
};

}  // namespace furrow
