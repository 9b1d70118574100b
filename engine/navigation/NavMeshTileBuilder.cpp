/*
 * Bakes the triangles gathered for one tile into Detour tile data. Build runs Recast's stages in
 * order: voxels, walkability filters, compact field, obstacle cuts, erosion, regions, contours,
 * polygons and detail heights, each reading what the earlier ones left. Intermediate results sit
 * in owning pointers, so an early return frees them. An empty Tile means either that nothing
 * walkable remained or that a stage failed. BorderWorld gives the margin of geometry Build expects
 * around the tile.
 */
#include "engine/navigation/NavMeshTileBuilder.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/base/Log.h"

namespace furrow {
namespace {

// Recast's own failure lines go to the engine channel; its timers stay off.
class BuildContext : public rcContext {
public:
    BuildContext() : rcContext(true) { enableTimer(false); }

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_ERROR)
            log::EngineError("navigation bake: " + std::string(msg, static_cast<size_t>(len)));
    }
};

// Recast's objects come from its own allocator and must go back through its matching free
// functions, not delete.
template <class T, void (*Free)(T*)>
struct Freer {
    void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, Freer<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield =
    std::unique_ptr<rcCompactHeightfield, Freer<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, Freer<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, Freer<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetail =
    std::unique_ptr<rcPolyMeshDetail, Freer<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

// A Detour query filter passes only polygons that share a flag bit with it, so walkable ones need
// a non-zero value.
constexpr unsigned short kWalkFlag = 1;

// Erosion and region building near a tile's edge need to see what lies beyond it, or neighbouring
// tiles would not meet. Radius 0.5 with 0.25 cells gives 2 + 3 = 5 cells.
int BorderCells(const NavMeshSettings& s) {
    return static_cast<int>(std::ceil(s.agentRadius / s.cellSize)) + 3;
}

}  // namespace

float NavMeshTileBuilder::BorderWorld(const NavMeshSettings& settings) {
    return static_cast<float>(BorderCells(settings)) * settings.cellSize;
}

NavMeshTileBuilder::Tile NavMeshTileBuilder::Build(const NavMeshSettings& s, int tileX, int tileZ,
                                                   float minX, float minZ, float maxX, float maxZ,
                                                   const NavMeshGeometry::Gathered& input) {
    const int triangles = static_cast<int>(input.walkable.size());
    if (triangles == 0) return {};
    BuildContext ctx;

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.maxSlope;
    // Rounding goes to the cautious side: height and radius up, climb down. The default settings
    // give 20 cells of height, 4 of climb and 2 of radius.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.maxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Small enough to keep a one-square-metre platform.
    cfg.minRegionArea = static_cast<int>(1.0f / (cfg.cs * cfg.cs));
    // Region areas count cells: with 0.25 cells the minimum above is 16, and regions below 400
    // cells (25 square units) are merged into neighbours where possible.
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    cfg.tileSize = s.tileSize;
    cfg.borderSize = BorderCells(s);
    // 64 cells and two borders of 5 make 74. The width comes from tileSize while the bounds come
    // from the arguments, so the rectangle passed in must be exactly tileSize cells wide.
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.width;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    // Heights are rounded up to whole cells. Starting the grid on a cell boundary of the world
    // keeps a tile's heights independent of geometry elsewhere, and starting it a hair above
    // puts surfaces at whole-cell heights (flat ground at y = 0) on themselves, not a cell up.
    cfg.bmin[0] = minX - border;
    // With minY = 0 and ch = 0.1 the grid starts at -0.099; ground at 0 is 0.99 cells up, rounds
    // to 1 and lands at 0.001.
    cfg.bmin[1] = std::floor(input.minY / cfg.ch) * cfg.ch - cfg.ch + cfg.ch * 0.01f;
    cfg.bmin[2] = minZ - border;
    cfg.bmax[0] = maxX + border;
    cfg.bmax[1] = input.maxY + s.agentHeight + cfg.ch;
    cfg.bmax[2] = maxZ + border;

    Heightfield solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                       cfg.cs, cfg.ch))
        return {};
    // Walkable input keeps only its gentle faces; obstacles are solid and never walkable.
    std::vector<unsigned char> areas(static_cast<size_t>(triangles), RC_NULL_AREA);
    const float cosSlope = std::cos(cfg.walkableSlopeAngle / 180.0f * 3.14159265f);
    for (int t = 0; t < triangles; ++t) {
        if (!input.walkable[static_cast<size_t>(t)]) continue;
        const float* v = &input.vertices[static_cast<size_t>(t) * 9];
        const float e0[3] = {v[3] - v[0], v[4] - v[1], v[5] - v[2]};
        const float e1[3] = {v[6] - v[0], v[7] - v[1], v[8] - v[2]};
        const float n[3] = {e0[1] * e1[2] - e0[2] * e1[1], e0[2] * e1[0] - e0[0] * e1[2],
                            e0[0] * e1[1] - e0[1] * e1[0]};
        const float len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        // n[1] / len is the cosine of the slope, so a limit of 45 degrees asks for more than about
        // 0.707. Downward faces and triangles without area stay unwalkable.
        if (len > 0.0f && n[1] / len > cosSlope) areas[static_cast<size_t>(t)] = RC_WALKABLE_AREA;
    }
    if (!rcRasterizeTriangles(&ctx, input.vertices.data(), areas.data(), triangles, *solid,
                              cfg.walkableClimb))
        return {};

    // This can make the top of a low obstacle walkable when it rises no more than a climb above
    // the floor; the volumes marked further down take it away again. The next two filters then
    // remove ledges and places without headroom.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    CompactHeightfield chf(rcAllocCompactHeightfield());
    if (!chf ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return {};
    // The compact field holds all that later stages need, so the voxels are freed early.
    solid.reset();
    // Before erosion, so that the holes grow by the agent radius like walls do.
    for (const NavMeshGeometry::Volume& v : input.volumes)
        rcMarkConvexPolyArea(&ctx, v.outline.data(), static_cast<int>(v.outline.size() / 3),
                             v.minY - s.maxClimb, v.maxY + cfg.ch, RC_NULL_AREA, *chf);
    // From here the surface describes where an agent's centre may be, about a radius away from
    // walls and holes.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return {};
    // Regions grow out of this distance field, so it has to be built after erosion and before
    // them.
    if (!rcBuildDistanceField(&ctx, *chf)) return {};
    if (!rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
        return {};

    ContourSet cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
        return {};
    // Not an error: erosion or the minimum region area may leave nothing to walk on.
    if (cset->nconts == 0) return {};
    PolyMesh pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return {};
    PolyMeshDetail dmesh(rcAllocPolyMeshDetail());
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist,
                                         cfg.detailSampleMaxError, *dmesh))
        return {};
    if (pmesh->npolys == 0) return {};
    // Detour indexes vertices of a tile in 16 bits.
    if (pmesh->nverts >= 0xffff) {
        log::EngineError("navigation bake: too many vertices in one tile; lower tileSize");
        return {};
    }
    for (int i = 0; i < pmesh->npolys; ++i)
        pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

    dtNavMeshCreateParams params{};
    // The parameters only point into pmesh and dmesh, which must stay alive until
    // dtCreateNavMeshData has copied them.
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // These three are in world units, unlike the cell counts in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.maxClimb;
    params.tileX = tileX;
    // Detour calls the second axis of its tile grid y; here it runs along world z.
    params.tileY = tileZ;
    params.tileLayer = 0;
    // The polygon mesh's bounds already exclude the border, while cfg's still include it.
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    Tile tile;
    // Detour allocates this block itself, so its release belongs to dtFree.
    if (!dtCreateNavMeshData(&params, &tile.data, &tile.size)) return {};
    return tile;
}

}  // namespace furrow
