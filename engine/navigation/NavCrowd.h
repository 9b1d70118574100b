#pragma once
// The Detour crowd in engine terms: agents by slot index, positions as vectors, polygons as
// opaque numbers. Only the navigation layer uses it.
#include <cstdint>
#include <vector>

#include "engine/math/Math.h"

class dtCrowd;

namespace furrow {

class TiledNavMesh;

class NavCrowd {
public:
    struct AgentParams {
        float radius = 0.5f;
        float height = 2.0f;
        float speed = 3.5f;
        float acceleration = 8.0f;
        int avoidancePriority = 50;
        // Off for the last stretch: the crowd's avoidance holds an agent about a radius off the
        // mesh edge, so a destination near a wall could never be reached with it on.
        bool avoid = true;
        bool operator==(const AgentParams&) const = default;
    };
    enum class Target { None, Pending, Valid, Failed };
    struct State {
        Vector3 position{0.0f};
        Vector3 velocity{0.0f};
        Vector3 steeringTarget{0.0f};  // the next corner, or the position when there is none
        Target target = Target::None;
        bool complete = false;  // the path found reaches the target's polygon
        uint64_t targetPoly = 0;
        Vector3 pathEnd{0.0f};
        float cornerDistance = 0;  // along the known corners, when they reach the path's end
        bool endInCorners = false;
    };

    NavCrowd();
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    // Drops every agent of a previous mesh.
    bool Init(TiledNavMesh& mesh, int maxAgents, float maxAgentRadius);
    void Clear();
    bool Ready() const { return crowd_ != nullptr; }

    // -1 when the crowd is full.
    int Add(const Vector3& position, uint64_t poly, const AgentParams& params);
    void Remove(int index);
    void SetParams(int index, const AgentParams& params);

    bool RequestMove(int index, uint64_t poly, const Vector3& target);
    void ResetMove(int index);
    // Teleports onto a mesh point: no path, no velocity.
    void Place(int index, uint64_t poly, const Vector3& position);
    // Along the surface toward position, stopped by walls.
    Vector3 MoveAlongSurface(int index, const Vector3& position);
    uint64_t Poly(int index) const;

    void Update(float dt);

    // Read for measuring, not per frame.
    struct Stats {
        int agents = 0;
        int neighbours = 0;  // summed over agents, as the last step found them (six at most each)
        int velocitySamples = 0;  // weighed by the avoidance in the last step, over all agents
        bool crowdDetail = false;
    };
    Stats GetStats() const;

    State Get(int index) const;
    // Along the whole path from the agent to the path's end.
    float PathDistance(int index) const;

private:
    void SetCrowdDetail(bool on);

    dtCrowd* crowd_ = nullptr;
    TiledNavMesh* mesh_ = nullptr;
    std::vector<AgentParams> params_;  // by slot, as last given
    int count_ = 0;
    bool crowdDetail_ = false;
};

}  // namespace furrow
