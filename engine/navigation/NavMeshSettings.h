#pragma once
// How the navigation mesh is baked and how many agents the crowd holds. The mesh is baked for
// one agent size; agents of other sizes still walk it, their own radius only spacing them.
namespace furrow {

struct NavMeshSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float maxClimb = 0.4f;    // highest step walked up or down
    float maxSlope = 45.0f;   // degrees
    float cellSize = 0.25f;   // horizontal voxel size; about half the radius keeps walls accurate
    float cellHeight = 0.1f;  // surfaces sit up to this much above the geometry
    int tileSize = 64;        // cells per tile side; a re-bake rebuilds only changed tiles
    // How far from the mesh a joining agent, a destination or a warp target may be and still
    // be moved onto it.
    float placementDistance = 5.0f;
    int maxAgents = 128;
};

}  // namespace furrow
