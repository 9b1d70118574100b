/*
 * Collects the triangles a bake reads and hands out those over a given xz rectangle. AddBox turns
 * a placed box into twelve outward-wound triangles and passes them to AddTriangles, which stores
 * them as one piece with its bounds; an obstacle box then also gets its hull. Gather rejects whole
 * pieces by their bounds before testing single triangles, and turns obstacles into volumes. Pieces
 * are only appended, which keeps the gathered order stable.
 */
#include "engine/navigation/NavMeshGeometry.h"

#include <algorithm>
#include <utility>

namespace furrow {
namespace {

struct BoxFace {
    int corners[4];
    Vector3 normal;
};
// Corner i has x, y, z of sign bit 0, 1, 2 of i.
constexpr BoxFace kFaces[6] = {
    {{0, 1, 5, 4}, {0, -1, 0}}, {{2, 3, 7, 6}, {0, 1, 0}},  {{0, 2, 6, 4}, {-1, 0, 0}},
    {{1, 3, 7, 5}, {1, 0, 0}},  {{0, 1, 3, 2}, {0, 0, -1}}, {{4, 5, 7, 6}, {0, 0, 1}},
};

// Convex hull of points in the xz plane (monotone chain), as x, 0, z triples.
std::vector<float> HullXZ(const Vector3* points, int n) {
    std::vector<Vector2> p;
    for (int i = 0; i < n; ++i) p.emplace_back(points[i].x, points[i].z);
    // The chain needs its points sorted by x, then by z, which Vector2 holds as y.
    std::sort(p.begin(), p.end(), [](const Vector2& a, const Vector2& b) {
        return a.x < b.x || (a.x == b.x && a.y < b.y);
    });
    auto turn = [](const Vector2& o, const Vector2& a, const Vector2& b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    std::vector<Vector2> hull(p.size() * 2);
    size_t k = 0;
    // Popping on zero as well drops collinear and repeated points: the eight corners of an upright
    // box share four xz positions, and four remain.
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && turn(hull[k - 2], hull[k - 1], p[i]) <= 0) --k;
        hull[k++] = p[i];
    }
    for (size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && turn(hull[k - 2], hull[k - 1], p[i - 1]) <= 0) --k;
        hull[k++] = p[i - 1];
    }
    // The second chain ends on the starting point again, so the last entry goes.
    hull.resize(k > 1 ? k - 1 : k);
    std::vector<float> out;
    for (const Vector2& v : hull) out.insert(out.end(), {v.x, 0.0f, v.y});
    return out;
}

}  // namespace

bool NavMeshGeometry::AddBox(const Matrix4& localToWorld, const Vector3& center,
                             const Vector3& size, bool walkable) {
    // A negative size gives the same box as a positive one.
    const Vector3 h = glm::abs(size) * 0.5f;
    Vector3 world[8];
    // Every corner is checked before pieces_ is touched, so a refused box leaves nothing behind.
    for (int i = 0; i < 8; ++i) {
        const Vector3 local(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
        world[i] = Vector3(localToWorld * Vector4(center + local, 1.0f));
        // Written so that NaN fails too.
        if (!(glm::all(glm::lessThanEqual(glm::abs(world[i]), Vector3(kMaxCoordinate)))))
            return false;
    }
    // Face normals go through the cofactor matrix, which stays meaningful for a flattened
    // (zero-scale) axis where the inverse does not exist; a mirroring transform flips it.
    const glm::mat3 m(localToWorld);
    const glm::mat3 cof(Cross(m[1], m[2]), Cross(m[2], m[0]), Cross(m[0], m[1]));
    const float sign = glm::determinant(m) < 0.0f ? -1.0f : 1.0f;
    // Recast reads a triangle as facing up when cross(b - a, c - a) points up: every face is
    // wound to point out of the box.
    int indices[36];
    int n = 0;
    for (const BoxFace& f : kFaces) {
        const Vector3 out = cof * f.normal * sign;
        for (int t = 0; t < 2; ++t) {
            // Corners run round the face, so t = 0 and 1 give the fan (0, 1, 2) and (0, 2, 3).
            int a = f.corners[0], b = f.corners[t + 1], c = f.corners[t + 2];
            // Swapping two corners reverses a triangle that faces inwards; one without area gives
            // 0 and stays as it is.
            if (Dot(Cross(world[b] - world[a], world[c] - world[a]), out) < 0.0f) std::swap(b, c);
            indices[n++] = a;
            indices[n++] = b;
            indices[n++] = c;
        }
    }
    AddTriangles(world, indices, walkable);
    // back() is the piece AddTriangles has just stored, so nothing may be added in between.
    if (!walkable && !pieces_.empty()) pieces_.back().hull = HullXZ(world, 8);
    return true;
}

void NavMeshGeometry::AddTriangles(std::span<const Vector3> vertices, std::span<const int> indices,
                                   bool walkable) {
    if (vertices.empty() || indices.size() < 3) return;
    Piece p;
    p.vertices.assign(vertices.begin(), vertices.end());
    // An incomplete last triangle is cut off: 8 indices keep 6.
    p.indices.assign(indices.begin(), indices.end() - static_cast<long>(indices.size() % 3));
    p.walkable = walkable;
    // Bounds cover indexed vertices only, so unused ones cannot stretch the footprint.
    p.min = p.max = vertices[static_cast<size_t>(indices[0])];
    for (int i : p.indices) {
        p.min = glm::min(p.min, vertices[static_cast<size_t>(i)]);
        p.max = glm::max(p.max, vertices[static_cast<size_t>(i)]);
    }
    // The first piece sets the bounds outright; merging with the initial zeros would pull the
    // origin in.
    if (pieces_.empty()) {
        min_ = p.min;
        max_ = p.max;
    } else {
        min_ = glm::min(min_, p.min);
        max_ = glm::max(max_, p.max);
    }
    pieces_.push_back(std::move(p));
}

void NavMeshGeometry::Gather(float minX, float minZ, float maxX, float maxZ, Gathered& out) const {
    out.Clear();
    bool any = false;
    for (const Piece& p : pieces_) {
        // Touching counts as overlapping, so geometry on a shared border reaches the tiles on both
        // sides.
        if (p.max.x < minX || p.min.x > maxX || p.max.z < minZ || p.min.z > maxZ) continue;
        for (size_t t = 0; t + 2 < p.indices.size(); t += 3) {
            const Vector3& a = p.vertices[static_cast<size_t>(p.indices[t])];
            const Vector3& b = p.vertices[static_cast<size_t>(p.indices[t + 1])];
            const Vector3& c = p.vertices[static_cast<size_t>(p.indices[t + 2])];
            // Compares the triangle's bounding rectangle, so a slanted one may be kept although it
            // only passes near.
            if (std::max({a.x, b.x, c.x}) < minX || std::min({a.x, b.x, c.x}) > maxX ||
                std::max({a.z, b.z, c.z}) < minZ || std::min({a.z, b.z, c.z}) > maxZ)
                continue;
            for (const Vector3* v : {&a, &b, &c}) {
                out.vertices.insert(out.vertices.end(), {v->x, v->y, v->z});
                // Clear() keeps the old y range, so the first vertex has to start it afresh.
                if (!any) out.minY = out.maxY = v->y;
                out.minY = std::min(out.minY, v->y);
                out.maxY = std::max(out.maxY, v->y);
                any = true;
            }
            out.walkable.push_back(p.walkable ? 1 : 0);
            if (!p.walkable && p.hull.empty())
                out.volumes.push_back({{a.x, 0.0f, a.z, b.x, 0.0f, b.z, c.x, 0.0f, c.z},
                                       std::min({a.y, b.y, c.y}),
                                       std::max({a.y, b.y, c.y})});
        }
        // Nine floats are three points, the fewest that enclose an area. The box becomes one
        // volume over its full height, even where only part of it overlaps.
        if (!p.walkable && p.hull.size() >= 9) out.volumes.push_back({p.hull, p.min.y, p.max.y});
    }
}

}  // namespace furrow
