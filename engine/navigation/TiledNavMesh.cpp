/*
 * Keeps a Detour mesh in step with the level's geometry and answers nearest-point queries on it. A
 * bake maps the geometry's bounds to a range of grid tiles, gathers and hashes each tile's input,
 * and rebuilds where the hash differs from the last bake; tiles that fell out of the range are
 * removed afterwards. Mesh, query object and hashes live and die together: Destroy drops all
 * three, so stale hashes cannot make a new, empty mesh skip a tile. Queries rely on the bounds
 * stored by the last completed bake.
 */
#include "engine/navigation/TiledNavMesh.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "engine/base/Log.h"
#include "engine/navigation/NavMeshTileBuilder.h"

namespace furrow {
namespace {

// Polygon references travel through the public interface as uint64_t, so one must fit without
// loss.
static_assert(sizeof(dtPolyRef) <= sizeof(uint64_t));

constexpr int kMaxQueryNodes = 2048;
// Detour's 32-bit references leave 22 bits for tile and polygon indices.
constexpr int kRefIndexBits = 22;
// Leaves room for at least 1024 polygons per tile.
constexpr int kMinPolyBits = 10;

class Fnv {
public:
    void Bytes(const void* data, size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) h_ = (h_ ^ p[i]) * 1099511628211ull;
    }
    template <class T>
    void Value(const T& v) {
        Bytes(&v, sizeof v);
    }
    uint64_t Get() const { return h_; }

private:
    uint64_t h_ = 1469598103934665603ull;
};

// Covers the tile-shaping settings and the geometry, fed one value at a time so that struct
// padding never enters the hash. maxAgents is left out, so changing it rebuilds no tile. The bytes
// are hashed in order, so reordered triangles count as a change.
uint64_t HashTile(const NavMeshSettings& s, int tx, int tz, const NavMeshGeometry::Gathered& g) {
    Fnv h;
    h.Value(tx);
    h.Value(tz);
    for (float f : {s.agentRadius, s.agentHeight, s.maxClimb, s.maxSlope, s.cellSize, s.cellHeight})
        h.Value(f);
    h.Value(s.tileSize);
    h.Bytes(g.vertices.data(), g.vertices.size() * sizeof(float));
    h.Bytes(g.walkable.data(), g.walkable.size());
    return h.Get();
}

// The smallest number of bits whose power of two reaches v: 1 gives 0, 5 gives 3, 8 gives 3.
int Log2Ceil(int v) {
    int bits = 0;
    while ((1 << bits) < v) ++bits;
    return bits;
}

// Keeps the straight-line nearest polygon point; Detour's own nearest-polygon search ranks
// points under the query by height above the floor instead.
class NearestQuery : public dtPolyQuery {
public:
    NearestQuery(const dtNavMeshQuery& query, const float* point) : query_(query), point_(point) {}
    // Detour may call this several times in one query with a batch of polygons each, so the best
    // result is kept in members. On equal distances the first polygon found stays; best remains 0
    // if none qualifies.
    void process(const dtMeshTile*, dtPoly**, dtPolyRef* polys, int count) override {
        for (int i = 0; i < count; ++i) {
            float closest[3];
            bool over = false;
            if (dtStatusFailed(query_.closestPointOnPoly(polys[i], point_, closest, &over)))
                continue;
            const float d = dtVdistSqr(closest, point_);
            if (d < bestDistSqr) {
                bestDistSqr = d;
                best = polys[i];
                dtVcopy(bestPoint, closest);
            }
        }
    }
    dtPolyRef best = 0;
    float bestPoint[3] = {0, 0, 0};
    float bestDistSqr = std::numeric_limits<float>::infinity();

private:
    const dtNavMeshQuery& query_;
    const float* point_;
};

}  // namespace

TiledNavMesh::TiledNavMesh() : filter_(new dtQueryFilter()) {
    // Only polygons with flag bit 1 set pass; IsValid applies the same test.
    filter_->setIncludeFlags(1);
    filter_->setExcludeFlags(0);
}

TiledNavMesh::~TiledNavMesh() {
    Destroy();
    delete filter_;
}

void TiledNavMesh::Destroy() {
    // The query points into the mesh, so it goes first. Both calls accept null, which lets this
    // run after a half-failed creation. The bounds and tile width keep old values, but neither is
    // read while mesh_ is null.
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
    query_ = nullptr;
    mesh_ = nullptr;
    tileHashes_.clear();
    capacity_ = 0;
}

TiledNavMesh::BakeResult TiledNavMesh::Bake(const NavMeshGeometry& geometry,
                                            const NavMeshSettings& s) {
    BakeResult result;
    if (geometry.Empty()) {
        result.recreated = mesh_ != nullptr;
        // Read before Destroy clears the hashes: each tile known so far counts as removed.
        result.rebuiltTiles = static_cast<int>(tileHashes_.size());
        Destroy();
        return result;
    }
    const float tileWidth = static_cast<float>(s.tileSize) * s.cellSize;
    const Vector3 lo = geometry.Min(), hi = geometry.Max();
    // Floor, not truncation, keeps negative coordinates in their own tiles. With a tile width of
    // 16, x from -0.5 to 40 gives tiles -1 to 2, four columns; truncation would put -0.5 in tile
    // 0.
    const int tx0 = static_cast<int>(std::floor(lo.x / tileWidth));
    const int tz0 = static_cast<int>(std::floor(lo.z / tileWidth));
    const int tx1 = static_cast<int>(std::floor(hi.x / tileWidth));
    const int tz1 = static_cast<int>(std::floor(hi.z / tileWidth));
    const long count = (static_cast<long>(tx1) - tx0 + 1) * (static_cast<long>(tz1) - tz0 + 1);
    // Room for the level to grow a little without recreating the mesh.
    const int tileBits = Log2Ceil(static_cast<int>(std::min<long>(count, 1 << 20))) + 2;
    // The tile index and the polygon index share the 22 bits. 1024 tiles need 10 + 2 = 12 bits and
    // leave 10, which just passes; 1025 need 13, leave 9 and are refused.
    if (kRefIndexBits - tileBits < kMinPolyBits) {
        log::EngineError("navigation bake: the level spans " + std::to_string(count) +
                         " tiles, too many; raise tileSize or cellSize");
        result.recreated = mesh_ != nullptr;
        Destroy();
        return result;
    }

    // Growth within the spare room keeps the mesh: 5 tiles give 3 + 2 = 5 bits, so capacity is 32
    // and the range may reach 32 tiles before references are voided.
    if (!mesh_ || tileWidth != tileWidth_ || count > capacity_) {
        result.recreated = true;
        Destroy();
        dtNavMeshParams params{};
        // The origin is fixed at the world's zero, not at the level's corner, so a place keeps its
        // tile coordinates, and its hash entry, when the bounds change.
        params.orig[0] = params.orig[1] = params.orig[2] = 0.0f;
        params.tileWidth = params.tileHeight = tileWidth;
        params.maxTiles = 1 << tileBits;
        params.maxPolys = 1 << (kRefIndexBits - tileBits);
        mesh_ = dtAllocNavMesh();
        query_ = dtAllocNavMeshQuery();
        if (!mesh_ || !query_ || dtStatusFailed(mesh_->init(&params)) ||
            dtStatusFailed(query_->init(mesh_, kMaxQueryNodes))) {
            log::EngineError("navigation bake: cannot create the navigation mesh");
            Destroy();
            return result;
        }
        tileWidth_ = tileWidth;
        capacity_ = params.maxTiles;
        maxPolysPerTile_ = params.maxPolys;
    }

    const float border = NavMeshTileBuilder::BorderWorld(s);
    NavMeshGeometry::Gathered gathered;
    std::map<std::pair<int, int>, uint64_t> hashes;
    for (int tz = tz0; tz <= tz1; ++tz) {
        for (int tx = tx0; tx <= tx1; ++tx) {
            const float minX = static_cast<float>(tx) * tileWidth;
            const float minZ = static_cast<float>(tz) * tileWidth;
            const float maxX = minX + tileWidth, maxZ = minZ + tileWidth;
            // The border belongs to the input, so a change just outside a tile also alters its
            // hash and rebuilds it.
            geometry.Gather(minX - border, minZ - border, maxX + border, maxZ + border, gathered);
            const uint64_t hash = HashTile(s, tx, tz, gathered);
            hashes[{tx, tz}] = hash;
            auto old = tileHashes_.find({tx, tz});
            if (old != tileHashes_.end() && old->second == hash) continue;
            ++result.rebuiltTiles;
            // The old tile must go first, as Detour refuses to add a tile where one already
            // stands. It also goes when the new build comes out empty.
            if (dtTileRef ref = mesh_->getTileRefAt(tx, tz, 0))
                mesh_->removeTile(ref, nullptr, nullptr);
            NavMeshTileBuilder::Tile tile =
                NavMeshTileBuilder::Build(s, tx, tz, minX, minZ, maxX, maxZ, gathered);
            if (!tile.data) continue;
            const auto* header = reinterpret_cast<const dtMeshHeader*>(tile.data);
            // More polygons than the reference bits can number would make references ambiguous.
            if (header->polyCount > maxPolysPerTile_) {
                log::EngineError("navigation bake: too many polygons in one tile; lower tileSize");
                dtFree(tile.data);
                continue;
            }
            // On success the mesh owns the data and frees it with the tile; on failure ownership
            // stays here, hence the dtFree.
            if (dtStatusFailed(
                    mesh_->addTile(tile.data, tile.size, DT_TILE_FREE_DATA, 0, nullptr))) {
                log::EngineError("navigation bake: cannot add a tile");
                dtFree(tile.data);
            }
        }
    }
    // Tiles from the last bake that lie outside the new range were not visited above.
    for (const auto& [key, hash] : tileHashes_) {
        if (hashes.count(key)) continue;
        ++result.rebuiltTiles;
        if (dtTileRef ref = mesh_->getTileRefAt(key.first, key.second, 0))
            mesh_->removeTile(ref, nullptr, nullptr);
    }
    tileHashes_ = std::move(hashes);
    for (int i = 0; i < mesh_->getMaxTiles(); ++i) {
        // The cast selects the public const overload of getTile. Unused slots have no header.
        const dtMeshTile* tile = static_cast<const dtNavMesh*>(mesh_)->getTile(i);
        if (tile && tile->header) ++result.tiles;
    }
    min_ = lo;
    max_ = hi;
    return result;
}

bool TiledNavMesh::Nearest(const Vector3& point, float maxDistance, Vector3& position,
                           uint64_t& poly) const {
    // The negated comparison also turns away a NaN distance.
    if (!mesh_ || !(maxDistance >= 0.0f)) return false;
    if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z)) return false;
    // Beyond the mesh's own extent a larger box finds nothing more; an unbounded one would
    // overflow the tile range.
    const Vector3 far = glm::max(glm::abs(point - min_), glm::abs(point - max_));
    // With bounds 0 to 10 on each axis and the point at (20, 0, 0), far is (20, 10, 10), about
    // 24.5 long, so even an infinite maxDistance searches only about 25.5 units.
    const float reach = std::min(maxDistance, Magnitude(far) + 1.0f);
    const float center[3] = {point.x, point.y, point.z};
    const float extents[3] = {reach, reach, reach};
    NearestQuery nearest(*query_, center);
    if (dtStatusFailed(query_->queryPolygons(center, extents, filter_, &nearest)) || !nearest.best)
        return false;
    // The search volume is a box, whose corners lie farther away than maxDistance; this cuts it
    // down to a sphere.
    if (nearest.bestDistSqr > maxDistance * maxDistance) return false;
    position = Vector3(nearest.bestPoint[0], nearest.bestPoint[1], nearest.bestPoint[2]);
    poly = nearest.best;
    return true;
}

// Detour changes a tile's salt when the tile is removed, so a reference from before a rebuild
// fails the lookup even if a new tile takes its slot.
bool TiledNavMesh::IsValid(uint64_t poly) const {
    const dtMeshTile* tile = nullptr;
    const dtPoly* p = nullptr;
    if (!mesh_ || !poly ||
        dtStatusFailed(mesh_->getTileAndPolyByRef(static_cast<dtPolyRef>(poly), &tile, &p)))
        return false;
    // The filter's own test is not exported by the library.
    return (p->flags & filter_->getIncludeFlags()) != 0 &&
           (p->flags & filter_->getExcludeFlags()) == 0;
}

}  // namespace furrow
