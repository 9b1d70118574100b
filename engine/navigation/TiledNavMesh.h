#pragma once
// The baked Detour mesh on a fixed world grid of tiles. Each bake hashes the input of every
// tile and rebuilds only tiles whose input changed, so unlocking a farm re-bakes a few tiles
// and leaves agents elsewhere untouched; the mesh object is only recreated when the grid
// outgrows it or the settings change its shape.
#include <cstdint>
#include <map>
#include <utility>

#include "engine/math/Math.h"
#include "engine/navigation/NavMeshGeometry.h"
#include "engine/navigation/NavMeshSettings.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace furrow {

class TiledNavMesh {
public:
    TiledNavMesh();
    ~TiledNavMesh();
    TiledNavMesh(const TiledNavMesh&) = delete;
    TiledNavMesh& operator=(const TiledNavMesh&) = delete;

    struct BakeResult {
        int tiles = 0;           // tiles with a walkable surface
        int rebuiltTiles = 0;    // tiles whose input changed (built, replaced or removed)
        bool recreated = false;  // a new mesh object: polygon references from before are void
    };
    BakeResult Bake(const NavMeshGeometry& geometry, const NavMeshSettings& settings);

    bool HasMesh() const { return mesh_ != nullptr; }

    // The nearest point of the mesh within maxDistance (straight-line), with its polygon.
    bool Nearest(const Vector3& point, float maxDistance, Vector3& position, uint64_t& poly) const;
    bool IsValid(uint64_t poly) const;

    dtNavMesh* Mesh() const { return mesh_; }
    dtNavMeshQuery* Query() const { return query_; }
    const dtQueryFilter& Filter() const { return *filter_; }

private:
    void Destroy();

    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    dtQueryFilter* filter_ = nullptr;
    float tileWidth_ = 0;
    int capacity_ = 0;
    int maxPolysPerTile_ = 0;
    Vector3 min_{0.0f}, max_{0.0f};
    // Input hash per tile built, including tiles that came out empty.
    std::map<std::pair<int, int>, uint64_t> tileHashes_;
};

}  // namespace furrow
