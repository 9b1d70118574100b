/*
 * Counts live particles without simulating them one by one. Each Update advances the clock,
 * expires old batches, emits the burst and the steady rate, moves the cycle on, and finally runs
 * the stop action once playback has ended and the count is zero. Emission appends a batch with its
 * birth time, and expiry takes batches off the front. Play, Stop and Clear reach the children
 * through one shared helper, and a static list tracks the enabled systems.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace furrow {

// With children, f must not come back here for children as well, as that would refill the shared
// list during the loop. Stop's callback calls Clear(false), which returns before touching it.
template <class F>
void ParticleSystem::ForEachInHierarchy(bool withChildren, F&& f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    // Inactive children are left alone: they would not simulate anyway. The list is kept (a
    // tool plays its dust on every work tick) and f only sets flags, so one serves all calls.
    static std::vector<ParticleSystem*> found;
    found.clear();
    gameObject()->GetComponentsInChildren(found);
    for (ParticleSystem* ps : found) f(*ps);
    if (!gameObject()->ActiveInHierarchy()) f(*this);
}

void ParticleSystem::Play(bool withChildren) {
    ForEachInHierarchy(withChildren, [](ParticleSystem& ps) {
        if (!ps.playing_) ps.Restart();
    });
}

// Leaves stopActionArmed_ set, so Update still runs the stop action once the last particle is
// gone.
void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForEachInHierarchy(withChildren, [behavior](ParticleSystem& ps) {
        ps.playing_ = false;
        ps.emitting_ = false;
        ps.burstPending_ = false;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) ps.Clear(false);
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEachInHierarchy(withChildren, [](ParticleSystem& ps) {
        // particleCount_ is the sum of the counts from batchHead_ on. All three are reset
        // together, or later expiry would subtract particles already removed.
        ps.particleCount_ = 0;
        ps.batches_.clear();
        ps.batchHead_ = 0;
    });
}

namespace {
std::vector<ParticleSystem*>& EnabledList() {
    static std::vector<ParticleSystem*> list;
    return list;
}
}  // namespace

const std::vector<ParticleSystem*>& ParticleSystem::Enabled() { return EnabledList(); }

// Erasing is harmless when OnDisable has already taken the entry out.
ParticleSystem::~ParticleSystem() { std::erase(EnabledList(), this); }

void ParticleSystem::OnEnable() {
    EnabledList().push_back(this);
    // A batch per emitting frame lives startLifetime seconds: room for that at 60 frames per
    // second and some over, so that emitting does not grow the list in play.
    const float lifetimeFrames = std::clamp(startLifetime, 0.0f, 60.0f) * 64.0f;
    // With the default lifetime of 1 and maxParticles of 1000 this reserves 64 + 4 = 68 entries.
    batches_.reserve(std::min(static_cast<size_t>(std::max(maxParticles, 0)),
                              static_cast<size_t>(lifetimeFrames) + 4));
    if (playOnAwake) Restart();
}

void ParticleSystem::OnDisable() { std::erase(EnabledList(), this); }

// Particles still alive are kept, and so is simTime_: their births are measured on it, and setting
// it back would upset their ages.
void ParticleSystem::Restart() {
    playing_ = true;
    emitting_ = true;
    burstPending_ = true;
    stopActionArmed_ = true;
    time_ = 0.0f;
    emitCarry_ = 0.0f;
}

void ParticleSystem::Update() {
    const float dt = Time::DeltaTime();
    simTime_ += dt;
    // Expiring first frees room under maxParticles for this frame's emission.
    ExpireParticles();

    if (emitting_) {
        if (burstPending_) {
            burstPending_ = false;
            Emit(burstCount);
        }
        // Carries the fraction between frames. At rate 10 and 0.016 s each frame adds 0.16, so the
        // seventh reaches 1.12, emits one particle and keeps 0.12.
        emitCarry_ += std::max(emissionRate, 0.0f) * dt;
        const int whole = static_cast<int>(emitCarry_);
        emitCarry_ -= static_cast<float>(whole);
        Emit(whole);

        time_ += dt;
        if (time_ >= duration) {
            if (!loop) {
                emitting_ = false;
            } else if (duration > 0.0f) {
                while (time_ >= duration) time_ -= duration;
                // The next cycle's burst goes out in the next Update.
                burstPending_ = true;
            } else {
                // With a zero duration the subtraction above would never end, so the clock is held
                // at 0.
                time_ = 0.0f;
            }
        }
    }
    // A non-looping cycle keeps playing until its last particle is gone.
    if (playing_ && !emitting_ && particleCount_ == 0) playing_ = false;

    if (stopActionArmed_ && !playing_ && particleCount_ == 0) {
        // Disarmed before it runs, so the action happens once per Restart.
        stopActionArmed_ = false;
        RunStopAction();
    }
}

void ParticleSystem::Emit(int count) {
    // Trims the request to the room left; zero or less adds no batch.
    count = std::min(count, maxParticles - particleCount_);
    if (count <= 0) return;
    particleCount_ += count;
    batches_.push_back({simTime_, count});
}

void ParticleSystem::ExpireParticles() {
    // Batches are in birth order, so the loop can stop at the first one still alive.
    while (batchHead_ < batches_.size() && simTime_ - batches_[batchHead_].birth >= startLifetime) {
        particleCount_ -= batches_[batchHead_].count;
        ++batchHead_;
    }
    if (batchHead_ == batches_.size()) {
        batches_.clear();
        batchHead_ = 0;
    } else if (batchHead_ > 64 && batchHead_ * 2 > batches_.size()) {
        // Erasing moves the remaining entries, so it waits until more than 64 have expired and
        // they fill over half the list: 65 of 129 are erased, 65 of 130 are not.
        batches_.erase(batches_.begin(),
                       batches_.begin() + static_cast<std::ptrdiff_t>(batchHead_));
        batchHead_ = 0;
    }
}

void ParticleSystem::RunStopAction() {
    switch (stopAction) {
        case ParticleSystemStopAction::None:
            break;
        case ParticleSystemStopAction::Disable:
            gameObject()->SetActive(false);
            break;
        case ParticleSystemStopAction::Destroy:
            Destroy(gameObject());
            break;
    }
}

}  // namespace furrow
