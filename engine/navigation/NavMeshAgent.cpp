/*
 * Keeps a crowd slot, a scene object and a destination in step with one another. BeforeStep joins
 * the crowd if needed, sends changed parameters and takes up moves made to the object from
 * outside; AfterStep reads the simulated state back, decides arrival or failure and writes the
 * transform. The methods share position_, the simulated position, and crowdIndex_, where a
 * negative value means off the crowd. moving_ and stopped_ are independent: a stopped agent still
 * has its move, so resuming can ask for the path again.
 */
#include "engine/navigation/NavMeshAgent.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/navigation/TiledNavMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace furrow {
namespace {

// Closer than this to the destination counts as there, whatever the stopping distance; the
// crowd slows down toward the goal and would otherwise only creep up on it.
constexpr float kArrivalDistance = 0.05f;

}  // namespace

NavCrowd::AgentParams NavMeshAgent::Params() const {
    NavCrowd::AgentParams p{radius, height, speed, acceleration, avoidancePriority, true};
    // While joining, crowdIndex_ is still -1, so a new agent starts with avoidance on. With radius
    // 0.5 and no stopping distance it goes off once the last corner is less than 1.0 away.
    if (crowdIndex_ >= 0 && moving_ && !stopped_) {
        const NavCrowd::State s = system_->Crowd().Get(crowdIndex_);
        p.avoid = !(s.target == NavCrowd::Target::Valid && s.endInCorners &&
                    s.cornerDistance < radius * 2.0f + stoppingDistance);
    }
    return p;
}

void NavMeshAgent::OnEnable() {
    moving_ = false;
    // Cleared so that BeforeStep does not take a move made while disabled for an outside one; the
    // join below already starts from the object's position.
    wrote_ = false;
    system_ = NavigationSystem::Current();
    if (!system_) return;
    system_->Attach(this);
    TryJoin(transform()->Position());
}

void NavMeshAgent::OnDisable() {
    // Must come before system_ is cleared, since giving the slot back goes through it.
    Leave();
    moving_ = false;
    if (system_) system_->Detach(this);
    system_ = nullptr;
}

// Any failure leaves crowdIndex_ at -1, and BeforeStep tries again from the object's position.
void NavMeshAgent::TryJoin(const Vector3& from) {
    if (crowdIndex_ >= 0 || !system_ || !system_->Crowd().Ready()) return;
    Vector3 p;
    uint64_t poly = 0;
    if (!system_->Mesh().Nearest(from, system_->Settings().placementDistance, p, poly)) return;
    sent_ = Params();
    const int index = system_->Crowd().Add(p, poly, sent_);
    if (index < 0) {
        // The retries would repeat this warning for as long as the crowd is full; the flag allows
        // one per wait and is cleared on joining.
        if (!warnedFull_)
            log::EngineWarning("navigation: the crowd is full; agent '" + gameObject()->Name() +
                               "' waits for a place");
        warnedFull_ = true;
        return;
    }
    warnedFull_ = false;
    crowdIndex_ = index;
    position_ = p;
    placed_ = true;
    if (!destinationSet_) destination_ = p;
    // moving_ survives both a new crowd and a Relocate that left the mesh, so the interrupted move
    // resumes here. It ends if its destination no longer projects.
    if (moving_ && !Request()) moving_ = false;
}

void NavMeshAgent::Leave() {
    if (crowdIndex_ >= 0 && system_ && system_->Crowd().Ready())
        system_->Crowd().Remove(crowdIndex_);
    crowdIndex_ = -1;
}

// Projects requested_, not the earlier destination_, so that a changed mesh is measured against
// the point first asked for. While stopped only destination_ is updated; SetStopped sends the move
// on resuming.
bool NavMeshAgent::Request() {
    Vector3 q;
    uint64_t poly = 0;
    if (!system_->Mesh().Nearest(requested_, system_->Settings().placementDistance, q, poly)) {
        destination_ = requested_;
        return false;
    }
    destination_ = q;
    if (!stopped_) system_->Crowd().RequestMove(crowdIndex_, poly, q);
    return true;
}

void NavMeshAgent::Halt() {
    moving_ = false;
    // Dead stop: left to the crowd it would glide on while braking.
    if (crowdIndex_ >= 0)
        system_->Crowd().Place(crowdIndex_, system_->Crowd().Poly(crowdIndex_), position_);
}

bool NavMeshAgent::SetDestination(const Vector3& p) {
    requested_ = p;
    destinationSet_ = true;
    if (crowdIndex_ < 0) {
        // A point recorded off the crowd starts no walk on joining: TryJoin requests a path only
        // for an agent that is moving.
        moving_ = false;
        // A disabled agent has no system_, yet can still project the point for Destination()
        // through the current one.
        NavigationSystem* nav = system_ ? system_ : NavigationSystem::Current();
        Vector3 q;
        uint64_t poly = 0;
        const bool onMesh =
            nav && nav->Mesh().Nearest(p, nav->Settings().placementDistance, q, poly);
        destination_ = onMesh ? q : p;
        return false;
    }
    moving_ = Request();
    if (!moving_) Halt();
    return moving_;
}

bool NavMeshAgent::Warp(const Vector3& p) {
    if (!system_ || !system_->Crowd().Ready()) return false;
    Vector3 q;
    uint64_t poly = 0;
    if (!system_->Mesh().Nearest(p, system_->Settings().placementDistance, q, poly)) return false;
    // Cleared before TryJoin, which would otherwise ask for a path to the old destination.
    moving_ = false;
    if (crowdIndex_ < 0) {
        TryJoin(q);
        if (crowdIndex_ < 0) return false;
    } else {
        system_->Crowd().Place(crowdIndex_, poly, q);
    }
    position_ = q;
    if (!destinationSet_) destination_ = q;
    // A dt of zero leaves the rotation alone; the call also records the version, so BeforeStep
    // does not see the warp as an outside move.
    WriteTransform(Vector3(0.0f), 0.0f);
    return true;
}

void NavMeshAgent::ResetPath() {
    Halt();
}

Vector3 NavMeshAgent::Destination() const {
    if (!destinationSet_ && !placed_ && gameObject()) return transform()->Position();
    return destination_;
}

void NavMeshAgent::SetStopped(bool stopped) {
    if (stopped == stopped_) return;
    stopped_ = stopped;
    if (crowdIndex_ < 0 || !moving_) return;
    // Stopping takes the target from the crowd but leaves moving_ set, which is what makes the new
    // request on resuming possible.
    if (stopped)
        system_->Crowd().ResetMove(crowdIndex_);
    else if (!Request())
        Halt();
}

Vector3 NavMeshAgent::NextPosition() const {
    return crowdIndex_ >= 0 ? position_ : transform()->Position();
}

void NavMeshAgent::SetNextPosition(const Vector3& p) {
    if (crowdIndex_ < 0) return;
    position_ = system_->Crowd().MoveAlongSurface(crowdIndex_, p);
}

Vector3 NavMeshAgent::SteeringTarget() const {
    if (crowdIndex_ < 0 || !moving_) return NextPosition();
    return system_->Crowd().Get(crowdIndex_).steeringTarget;
}

Vector3 NavMeshAgent::Velocity() const {
    if (crowdIndex_ < 0 || !moving_) return Vector3(0.0f);
    return system_->Crowd().Get(crowdIndex_).velocity;
}

bool NavMeshAgent::PathPending() const {
    return crowdIndex_ >= 0 && moving_ && !stopped_ &&
           system_->Crowd().Get(crowdIndex_).target == NavCrowd::Target::Pending;
}

bool NavMeshAgent::HasPath() const {
    // A stopped agent still counts as having a path, because PathPending is false while it is
    // stopped.
    return crowdIndex_ >= 0 && moving_ && !PathPending();
}

float NavMeshAgent::RemainingDistance() const {
    if (crowdIndex_ >= 0 && moving_ && !stopped_) {
        const NavCrowd::State s = system_->Crowd().Get(crowdIndex_);
        if (s.target == NavCrowd::Target::Valid) {
            float d = system_->Crowd().PathDistance(crowdIndex_);
            // A partial path adds the straight gap from its end: 8 along the path and 3 beyond it
            // give 11.
            if (!s.complete) d += Distance(s.pathEnd, destination_);
            return d;
        }
    }
    return Distance(NextPosition(), destination_);
}

void NavMeshAgent::BeforeStep() {
    if (crowdIndex_ < 0) {
        TryJoin(transform()->Position());
        if (crowdIndex_ < 0) return;
    }
    const NavCrowd::AgentParams params = Params();
    if (!(params == sent_)) {
        system_->Crowd().SetParams(crowdIndex_, params);
        sent_ = params;
    }
    // Code that moved the object itself meant the agent to be there.
    if (updatePosition && wrote_ && transform()->WorldVersion() != writtenVersion_) {
        const Vector3 p = transform()->Position();
        // A new version need not mean a new place: within 1e-5 units (1e-10 squared) of position_
        // the agent keeps its path.
        if (SqrMagnitude(p - position_) > 1e-10f) Relocate(p);
        writtenVersion_ = transform()->WorldVersion();
    }
}

void NavMeshAgent::Relocate(const Vector3& p) {
    Vector3 q;
    uint64_t poly = 0;
    if (!system_->Mesh().Nearest(p, system_->Settings().placementDistance, q, poly)) {
        // Nowhere near the mesh any more: off the crowd until it is.
        Leave();
        return;
    }
    system_->Crowd().Place(crowdIndex_, poly, q);
    position_ = q;
    // Place has dropped the path, so a move under way must be requested again from the new spot.
    if (moving_ && !Request()) Halt();
}

void NavMeshAgent::AfterStep(float dt) {
    if (crowdIndex_ < 0) return;
    const NavCrowd::State s = system_->Crowd().Get(crowdIndex_);
    // Taken over before any Halt below, which pins the agent at position_.
    position_ = s.position;
    // The arrival threshold is the larger of two distances: a stoppingDistance of 0 gives 0.05,
    // one of 2 gives 2.
    if (moving_ && !stopped_) {
        if (s.target == NavCrowd::Target::Failed) {
            Halt();
        } else if (s.target == NavCrowd::Target::Valid && s.endInCorners &&
                   s.cornerDistance <= std::max(stoppingDistance, kArrivalDistance)) {
            // Only a path that reaches the destination ends on it; the end of a partial one
            // is as near as the agent can get.
            if (s.complete) {
                // Placed on the target polygon first, so that the Halt after it reads a polygon
                // that matches the new position_.
                system_->Crowd().Place(crowdIndex_, s.targetPoly, destination_);
                position_ = destination_;
            }
            Halt();
        }
    }
    WriteTransform(moving_ ? s.velocity : Vector3(0.0f), dt);
}

void NavMeshAgent::WriteTransform(const Vector3& velocity, float dt) {
    Transform* t = transform();
    if (updatePosition && t->Position() != position_) t->SetPosition(position_);
    // Height is dropped so that walking a slope does not tilt the object. Below 0.01 units per
    // second the heading is too small to turn by.
    const Vector3 heading(velocity.x, 0.0f, velocity.z);
    if (updateRotation && dt > 0.0f && SqrMagnitude(heading) > 1e-4f) {
        const Quaternion current = t->Rotation();
        const Quaternion turned = RotateTowards(current, LookRotation(heading), angularSpeed * dt);
        if (turned != current) t->SetRotation(turned);
    }
    wrote_ = true;
    // Read after both writes, so that only later changes look like somebody else's.
    writtenVersion_ = t->WorldVersion();
}

void NavMeshAgent::MeshChanged(bool newCrowd) {
    if (newCrowd) {
        const bool wasIn = crowdIndex_ >= 0;
        // The slot went with the old crowd, so there is nothing to remove; TryJoin needs the -1 to
        // go ahead.
        crowdIndex_ = -1;
        TryJoin(wasIn ? position_ : transform()->Position());
        return;
    }
    if (crowdIndex_ < 0) return;
    // A rebuilt tile voids the polygons in it: get back onto the mesh, and re-plan so that the
    // path takes the new walls into account.
    if (!system_->Mesh().IsValid(system_->Crowd().Poly(crowdIndex_))) {
        Relocate(position_);
    } else if (moving_ && !Request()) {
        Halt();
    }
}

}  // namespace furrow
