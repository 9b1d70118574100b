#include "engine/navigation/NavCrowd.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>

#include <algorithm>

#include "engine/navigation/TiledNavMesh.h"

namespace furrow {
namespace {

constexpr unsigned char kUpdateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE |
                                       DT_CROWD_SEPARATION | DT_CROWD_OPTIMIZE_VIS |
                                       DT_CROWD_OPTIMIZE_TOPO;
constexpr int kMaxPathCorners = 256;

// A crowd this big is a crowd scene, never the farm (a handful of workers and pickers spread
// over the farms): it trades avoidance quality for a cost per agent that stays flat as the crowd
// fills up, instead of growing with every neighbour each agent weighs. Entered and left at two
// sizes, so that a crowd hovering at one does not flip each frame.
constexpr int kCrowdDetailFrom = 32;
constexpr int kCrowdDetailUntil = 24;  // back to full detail at this many agents or fewer
// At crowd detail an agent weighs the neighbours within a third of the usual range, samples
// fewer velocities, and no longer shortcuts its path by a ray cast each frame (the path stays the
// shortest through its corridor, and the corridor is still tidied now and then).
constexpr float kNeighbourRange = 12.0f;  // radii
constexpr float kCrowdNeighbourRange = 4.0f;

// Priority 0..99 falls into one of the crowd's avoidance settings: the more important an
// agent, the more it holds its line and the less it yields; the less important, the earlier
// and wider it gives way. Different settings on the two sides also break the symmetry that
// makes two equal agents dance in front of each other.
int AvoidanceBand(int priority) {
    return std::clamp(priority, 0, 99) * DT_CROWD_MAX_OBSTAVOIDANCE_PARAMS / 100;
}
float BandT(int band) {
    return static_cast<float>(band) / static_cast<float>(DT_CROWD_MAX_OBSTAVOIDANCE_PARAMS - 1);
}

dtCrowdAgentParams ToDetour(const NavCrowd::AgentParams& p, bool crowdDetail) {
    dtCrowdAgentParams d{};
    d.radius = std::max(0.0f, p.radius);
    d.height = std::max(0.01f, p.height);
    d.maxSpeed = std::max(0.0f, p.speed);
    d.maxAcceleration = std::max(0.0f, p.acceleration);
    const float reach = std::max(0.1f, d.radius);
    d.collisionQueryRange = reach * (crowdDetail ? kCrowdNeighbourRange : kNeighbourRange);
    d.pathOptimizationRange = reach * 30.0f;
    const int band = AvoidanceBand(p.avoidancePriority);
    d.separationWeight = 0.5f + 2.5f * BandT(band);
    d.obstacleAvoidanceType = static_cast<unsigned char>(band);
    unsigned char flags = kUpdateFlags;
    if (!p.avoid) flags &= static_cast<unsigned char>(~DT_CROWD_OBSTACLE_AVOIDANCE);
    if (crowdDetail) flags &= static_cast<unsigned char>(~DT_CROWD_OPTIMIZE_VIS);
    d.updateFlags = flags;
    d.queryFilterType = 0;
    return d;
}

dtObstacleAvoidanceParams AvoidanceParams(int band, bool crowdDetail) {
    const float t = BandT(band);
    dtObstacleAvoidanceParams a{};
    a.velBias = 0.4f;
    a.weightDesVel = 3.0f - 1.5f * t;
    a.weightCurVel = 0.75f;
    a.weightSide = 0.75f + 0.75f * t;
    a.weightToi = 1.5f + 2.5f * t;
    a.horizTime = 1.5f + 2.0f * t;
    a.gridSize = 33;
    // 16 velocities sampled instead of 45: one ring instead of two, refined once less.
    a.adaptiveDivs = 7;
    a.adaptiveRings = crowdDetail ? 1 : 2;
    a.adaptiveDepth = crowdDetail ? 2 : 3;
    return a;
}

Vector3 V(const float* f) {
    return Vector3(f[0], f[1], f[2]);
}

}  // namespace

NavCrowd::NavCrowd() = default;
NavCrowd::~NavCrowd() {
    Clear();
}

void NavCrowd::Clear() {
    dtFreeCrowd(crowd_);
    crowd_ = nullptr;
    mesh_ = nullptr;
    params_.clear();
    count_ = 0;
    crowdDetail_ = false;
}

bool NavCrowd::Init(TiledNavMesh& mesh, int maxAgents, float maxAgentRadius) {
    Clear();
    if (!mesh.HasMesh()) return false;
    maxAgents = std::max(1, maxAgents);
    crowd_ = dtAllocCrowd();
    if (!crowd_ || !crowd_->init(maxAgents, maxAgentRadius, mesh.Mesh())) {
        Clear();
        return false;
    }
    mesh_ = &mesh;
    *crowd_->getEditableFilter(0) = mesh.Filter();
    params_.assign(static_cast<size_t>(maxAgents), AgentParams{});
    for (int band = 0; band < DT_CROWD_MAX_OBSTAVOIDANCE_PARAMS; ++band) {
        const dtObstacleAvoidanceParams a = AvoidanceParams(band, false);
        crowd_->setObstacleAvoidanceParams(band, &a);
    }
    return true;
}

void NavCrowd::SetCrowdDetail(bool on) {
    crowdDetail_ = on;
    for (int band = 0; band < DT_CROWD_MAX_OBSTAVOIDANCE_PARAMS; ++band) {
        const dtObstacleAvoidanceParams a = AvoidanceParams(band, on);
        crowd_->setObstacleAvoidanceParams(band, &a);
    }
    for (int i = 0; i < crowd_->getAgentCount(); ++i)
        if (crowd_->getAgent(i)->active) {
            const dtCrowdAgentParams d = ToDetour(params_[static_cast<size_t>(i)], on);
            crowd_->updateAgentParameters(i, &d);
        }
}

NavCrowd::Stats NavCrowd::GetStats() const {
    Stats s;
    s.crowdDetail = crowdDetail_;
    if (!crowd_) return s;
    s.velocitySamples = crowd_->getVelocitySampleCount();
    for (int i = 0; i < crowd_->getAgentCount(); ++i)
        if (const dtCrowdAgent* ag = crowd_->getAgent(i); ag->active) {
            ++s.agents;
            s.neighbours += ag->nneis;
        }
    return s;
}

int NavCrowd::Add(const Vector3& position, uint64_t poly, const AgentParams& params) {
    const dtCrowdAgentParams d = ToDetour(params, crowdDetail_);
    const int index = crowd_->addAgent(&position.x, &d);
    if (index >= 0) {
        params_[static_cast<size_t>(index)] = params;
        ++count_;
        Place(index, poly, position);
    }
    return index;
}

void NavCrowd::Remove(int index) {
    if (crowd_->getAgent(index) && crowd_->getAgent(index)->active) --count_;
    crowd_->removeAgent(index);
}

void NavCrowd::SetParams(int index, const AgentParams& params) {
    params_[static_cast<size_t>(index)] = params;
    const dtCrowdAgentParams d = ToDetour(params, crowdDetail_);
    crowd_->updateAgentParameters(index, &d);
}

bool NavCrowd::RequestMove(int index, uint64_t poly, const Vector3& target) {
    return crowd_->requestMoveTarget(index, static_cast<dtPolyRef>(poly), &target.x);
}

void NavCrowd::ResetMove(int index) {
    crowd_->resetMoveTarget(index);
}

void NavCrowd::Place(int index, uint64_t poly, const Vector3& position) {
    dtCrowdAgent* ag = crowd_->getEditableAgent(index);
    crowd_->resetMoveTarget(index);
    ag->corridor.reset(static_cast<dtPolyRef>(poly), &position.x);
    ag->boundary.reset();
    dtVcopy(ag->npos, &position.x);
    dtVset(ag->vel, 0, 0, 0);
    dtVset(ag->nvel, 0, 0, 0);
    dtVset(ag->dvel, 0, 0, 0);
    ag->ncorners = 0;
    ag->topologyOptTime = 0;
    ag->state = DT_CROWDAGENT_STATE_WALKING;
}

Vector3 NavCrowd::MoveAlongSurface(int index, const Vector3& position) {
    dtCrowdAgent* ag = crowd_->getEditableAgent(index);
    ag->corridor.movePosition(&position.x, mesh_->Query(), crowd_->getFilter(0));
    dtVcopy(ag->npos, ag->corridor.getPos());
    return V(ag->npos);
}

uint64_t NavCrowd::Poly(int index) const {
    return crowd_->getEditableAgent(index)->corridor.getFirstPoly();
}

void NavCrowd::Update(float dt) {
    if (!crowdDetail_ && count_ >= kCrowdDetailFrom)
        SetCrowdDetail(true);
    else if (crowdDetail_ && count_ <= kCrowdDetailUntil)
        SetCrowdDetail(false);
    crowd_->update(dt, nullptr);
}

NavCrowd::State NavCrowd::Get(int index) const {
    const dtCrowdAgent* ag = crowd_->getEditableAgent(index);
    State s;
    s.position = V(ag->npos);
    s.velocity = V(ag->vel);
    s.steeringTarget = ag->ncorners > 0 ? V(ag->cornerVerts) : s.position;
    switch (ag->targetState) {
        case DT_CROWDAGENT_TARGET_NONE:
        case DT_CROWDAGENT_TARGET_VELOCITY:
            s.target = Target::None;
            break;
        case DT_CROWDAGENT_TARGET_FAILED:
            s.target = Target::Failed;
            break;
        case DT_CROWDAGENT_TARGET_VALID:
            s.target = Target::Valid;
            break;
        default:
            s.target = Target::Pending;
            break;
    }
    s.complete = ag->targetRef != 0 && ag->corridor.getLastPoly() == ag->targetRef;
    s.targetPoly = ag->targetRef;
    s.pathEnd = V(ag->corridor.getTarget());
    if (ag->ncorners == 0) {
        // Corners closer than Detour's pruning distance are dropped: the agent is at the end.
        s.endInCorners = true;
        s.cornerDistance = dtVdist(ag->npos, ag->corridor.getTarget());
    } else {
        const float* prev = ag->npos;
        for (int i = 0; i < ag->ncorners; ++i) {
            s.cornerDistance += dtVdist(prev, &ag->cornerVerts[i * 3]);
            prev = &ag->cornerVerts[i * 3];
        }
        s.endInCorners = (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END) != 0;
    }
    return s;
}

float NavCrowd::PathDistance(int index) const {
    dtCrowdAgent* ag = crowd_->getEditableAgent(index);
    float verts[kMaxPathCorners * 3];
    unsigned char flags[kMaxPathCorners];
    dtPolyRef polys[kMaxPathCorners];
    const int n = ag->corridor.findCorners(verts, flags, polys, kMaxPathCorners, mesh_->Query(),
                                           crowd_->getFilter(0));
    float d = 0;
    const float* prev = ag->npos;
    for (int i = 0; i < n; ++i) {
        d += dtVdist(prev, &verts[i * 3]);
        prev = &verts[i * 3];
    }
    // More corners than the buffer holds: the rest of the way as the crow flies.
    if (n == kMaxPathCorners && !(flags[n - 1] & DT_STRAIGHTPATH_END))
        d += dtVdist(prev, ag->corridor.getTarget());
    return d;
}

}  // namespace furrow
