#pragma once
// Voxelises the gathered triangles of one tile (plus a border, so that tiles meet cleanly)
// into Detour tile data.
#include <cstdint>

#include "engine/navigation/NavMeshGeometry.h"
#include "engine/navigation/NavMeshSettings.h"

namespace furrow {

class NavMeshTileBuilder {
public:
    // Detour tile data allocated with dtAlloc (the mesh takes ownership), or null when the tile
    // has nothing walkable or the build failed.
    struct Tile {
        unsigned char* data = nullptr;
        int size = 0;
    };
    // tileMin/tileMax: the tile's xz rectangle; geometry must already be gathered for that
    // rectangle grown by BorderWorld().
    static Tile Build(const NavMeshSettings& settings, int tileX, int tileZ, float minX, float minZ,
                      float maxX, float maxZ, const NavMeshGeometry::Gathered& input);
    static float BorderWorld(const NavMeshSettings& settings);
};

}  // namespace furrow
