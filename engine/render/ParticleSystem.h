#pragma once
// A particle effect's playback without its looks: play, stop and clear (optionally down the
// hierarchy), a playback clock over `duration`, and a live particle count that emission fills
// and `startLifetime` drains. The renderer draws from this state later; nothing here depends
// on it.
//
// Finished means stopped with no live particle left; `stopAction` then runs once (deactivating
// the object is what hands pooled effects back to their pool).
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace furrow {

enum class ParticleSystemStopAction { None, Disable, Destroy };
enum class ParticleSystemStopBehavior { StopEmitting, StopEmittingAndClear };
enum class ParticleSystemGradientMode { Color, Gradient, TwoColors, TwoGradients, RandomColor };

// A colour setting that is one colour, a gradient over the particle's life, or a random pick
// between two of either (RandomColor picks along `gradient`).
struct ParticleSystemMinMaxGradient {
    ParticleSystemGradientMode mode = ParticleSystemGradientMode::Color;
    Color color = Color::White();
    Color colorMax = Color::White();
    Gradient gradient;
    Gradient gradientMax;
};

class ParticleSystem : public Component {
public:
    // Editor values.
    float duration = 1.0f;  // seconds of one playback cycle
    bool loop = false;
    bool playOnAwake = true;  // restarts whenever the object becomes active
    float startLifetime = 1.0f;
    float emissionRate = 10.0f;  // particles per second while emitting
    int burstCount = 0;          // particles emitted at the start of every cycle
    int maxParticles = 1000;
    ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;
    // Looks. With a zero emitDirection particles drift up and out in every direction; with one
    // (in the object's own axes) they leave along it, spread within spreadAngle degrees, at
    // startSpeed, and fall under gravity (world units per second squared).
    Color startColor{1.0f, 0.95f, 0.8f, 1.0f};
    float startSize = 0.16f;
    Vector3 emitDirection{0.0f};
    float spreadAngle = 20.0f;
    float startSpeed = 1.0f;
    float gravity = 0.0f;
    bool colorOverLifetimeEnabled = false;
    ParticleSystemMinMaxGradient colorOverLifetime;

    // Already playing: nothing changes. Otherwise starts a new cycle from time 0. The
    // argument-less forms include the children.
    void Play(bool withChildren);
    void Play() { Play(true); }
    void Stop(bool withChildren,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Stop() { Stop(true); }
    // Removes every live particle; playback goes on.
    void Clear(bool withChildren);
    void Clear() { Clear(true); }

    bool IsPlaying() const { return playing_; }
    bool IsEmitting() const { return playing_ && emitting_; }
    // Playing, or stopped with particles still alive.
    bool IsAlive() const { return playing_ || particleCount_ > 0; }
    int ParticleCount() const { return particleCount_; }
    // Seconds into the current cycle.
    float PlaybackTime() const { return time_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    ~ParticleSystem() override;

    // The enabled systems, in the order they were enabled: what the renderer draws from,
    // instead of a walk over every object.
    static const std::vector<ParticleSystem*>& Enabled();

private:
    // Particles born together share one entry, so the cost is per frame, not per particle.
    struct Batch {
        double birth;
        int count;
    };

    template <class F>
    void ForEachInHierarchy(bool withChildren, F&& f);
    void Restart();
    void Emit(int count);
    void ExpireParticles();
    void RunStopAction();

    bool playing_ = false;
    bool emitting_ = false;
    bool burstPending_ = false;
    bool stopActionArmed_ = false;
    float time_ = 0.0f;
    double simTime_ = 0.0;
    float emitCarry_ = 0.0f;
    int particleCount_ = 0;
    std::vector<Batch> batches_;  // oldest first, from batchHead_
    size_t batchHead_ = 0;
};

}  // namespace furrow
