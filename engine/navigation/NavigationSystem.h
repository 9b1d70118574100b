#pragma once
// The navigation layer of one engine: bakes the navigation mesh from the active
// NavMeshSources (and triangles fed in by other layers) when a scene is created, before its
// hooks run, and again on request; owns the crowd and steps it once per frame after the
// routines. Create it before loading scenes with agents, and destroy it before its engine.
#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshSettings.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/time/Engine.h"

namespace furrow {

class NavMeshAgent;
class NavCrowd;
class TiledNavMesh;

class NavigationSystem final : public FrameSystem {
public:
    // Adds itself to the engine; one per engine (a second throws std::logic_error).
    explicit NavigationSystem(Engine& engine, const NavMeshSettings& settings = {});
    ~NavigationSystem() override;
    NavigationSystem(const NavigationSystem&) = delete;
    NavigationSystem& operator=(const NavigationSystem&) = delete;

    // The system of the current engine, or none.
    static NavigationSystem* Current();

    const NavMeshSettings& Settings() const;
    // Takes effect at the next bake (Rebake, or a scene created).
    void SetSettings(const NavMeshSettings& settings);

    // Bakes again from what is active now in the active and kept scenes; only tiles whose
    // input changed are rebuilt, and agents keep walking (re-planned where the mesh changed).
    void Rebake();
    struct BakeStats {
        int tiles = 0;         // tiles with a walkable surface
        int rebuiltTiles = 0;  // tiles whose input changed in the last bake
    };
    BakeStats LastBake() const;
    bool HasMesh() const;

    // Triangles in world space from another layer (a ground height field, a mesh); kept until
    // removed and read from the next bake on. Throws std::invalid_argument for an index out of
    // range, an index count that is not a multiple of three, or a vertex that is not finite or
    // more than a million units out.
    int AddTriangles(std::vector<Vector3> vertices, std::vector<int> indices,
                     NavMeshSource::Kind kind = NavMeshSource::Kind::Walkable);
    void RemoveTriangles(int handle);

    bool SamplePosition(const Vector3& point, float maxDistance, NavMeshHit& hit) const;

    // For measuring: walks the crowd, so not for every frame.
    struct CrowdStats {
        int agents = 0;
        int neighbours = 0;  // summed over the agents, as the last step found them
        int velocitySamples = 0;  // weighed by the avoidance in the last step, over all agents
        bool crowdDetail = false;  // the crowd is big enough to step at crowd detail
    };
    CrowdStats GetCrowdStats() const;

    void SceneCreated(Scene& scene) override;
    void AfterRoutines() override;

private:
    friend class NavMeshAgent;
    struct Impl;

    void Bake(const std::vector<Scene*>& scenes);
    void Attach(NavMeshAgent* agent);
    void Detach(NavMeshAgent* agent);
    TiledNavMesh& Mesh();
    NavCrowd& Crowd();

    std::unique_ptr<Impl> impl_;
};

}  // namespace furrow
