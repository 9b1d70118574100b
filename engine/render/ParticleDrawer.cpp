/*
 * Draws each enabled particle system as camera-facing quads in the blend queue. No particle
 * positions are stored: each one is worked out anew from the system's playback time and a hash of
 * its instance id and particle index. Aimed systems follow a ballistic path inside a cone, the
 * others drift outward and up. Systems that are inactive, empty, on a culled layer or out of view
 * are skipped.
 */
#include "engine/render/ParticleDrawer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderView.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace furrow {
namespace {

constexpr int kMaxDrawnPerSystem = 256;

// Mixes the bits and divides the low 24 by 2^24. A float holds 24-bit integers exactly, so the
// result lies in [0, 1) and never rounds up to 1.
float Hash(uint64_t seed) {
    seed ^= seed >> 33;
    seed *= 0xff51afd7ed558ccdull;
    seed ^= seed >> 33;
    seed *= 0xc4ceb9fe1a85ec53ull;
    seed ^= seed >> 33;
    return static_cast<float>(seed & 0xFFFFFF) / static_cast<float>(0x1000000);
}

// Two-of settings draw their first colour: the stand-in looks have no per-particle random.
Color LifetimeTint(const ParticleSystemMinMaxGradient& g, float age) {
    switch (g.mode) {
        case ParticleSystemGradientMode::Gradient:
        case ParticleSystemGradientMode::TwoGradients:
        case ParticleSystemGradientMode::RandomColor: return g.gradient.Evaluate(age);
        default: return g.color;
    }
}

}  // namespace

void ParticleDrawer::Collect(RenderQueue& queue, const RenderView& view) {
    const std::vector<ParticleSystem*>& systems = ParticleSystem::Enabled();
    const Vector3 right = Normalized(Cross(view.up, view.forward));
    const Vector3 up = Normalized(Cross(view.forward, right));
    for (ParticleSystem* ps : systems) {
        if (!ps->IsActiveAndEnabled() || ps->ParticleCount() <= 0) continue;
        if (!(view.cullingMask & (1u << (ps->gameObject()->Layer() & 31)))) continue;
        const Vector3 origin = ps->transform()->Position();
        if (!view.frustum.Intersects({origin, Vector3(2.0f)})) continue;
        const int count = std::min(ps->ParticleCount(), kMaxDrawnPerSystem);
        // The floor keeps the division by lifetime below from meeting zero.
        const float lifetime = std::max(ps->startLifetime, 0.05f);
        const bool aimed = SqrMagnitude(ps->emitDirection) > 1e-8f;
        Vector3 axis(0.0f, 1.0f, 0.0f), across(1.0f, 0.0f, 0.0f), across2(0.0f, 0.0f, 1.0f);
        if (aimed) {
            axis = Normalized(ps->transform()->Rotation() * ps->emitDirection);
            // The cross product with Y shrinks to nothing as the axis nears vertical, so a steep
            // axis uses X instead.
            const Vector3 helper = std::fabs(axis.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(1, 0, 0);
            across = Normalized(Cross(axis, helper));
            across2 = Cross(axis, across);
        }
        // The tangent grows without bound towards 90 degrees, hence the clamp at 89. A spread of
        // 20 degrees gives about 0.36.
        const float spread = std::tan(std::clamp(ps->spreadAngle, 0.0f, 89.0f) * 0.017453293f);
        queue.BeginBlend(nullptr, Dot(origin - view.eye, view.forward));
        for (int i = 0; i < count; ++i) {
            // The same system and index give the same seed in each frame, which keeps a particle
            // on its path.
            const uint64_t seed = ps->InstanceId() * 7919u + static_cast<uint64_t>(i) * 104729u;
            // The hash staggers the particles, and dropping the whole part wraps the age. With
            // lifetime 2, time 3 and hash 0.75 this is 1.5 + 0.75 = 2.25, so age 0.25.
            float age = ps->PlaybackTime() / lifetime + Hash(seed);
            age -= std::floor(age);
            float yaw = Hash(seed + 1) * 6.2831853f, rise = 0.3f + 0.7f * Hash(seed + 2);
            Vector3 p;
            if (aimed) {
                const float t = age * lifetime;
                // The square root spreads directions evenly over the cone's disc instead of
                // crowding its middle: a hash of 0.25 lands at half the radius.
                const float off = spread * std::sqrt(Hash(seed + 2));
                const Vector3 dir = Normalized(axis + (across * std::sin(yaw) + across2 * std::cos(yaw)) * off);
                p = origin + dir * (ps->startSpeed * t) - Vector3(0.0f, 0.5f * ps->gravity * t * t, 0.0f);
            } else {
                Vector3 dir = Normalized(Vector3(std::sin(yaw), rise, std::cos(yaw)));
                p = origin + dir * (0.2f + 1.6f * age);
            }
            // Shrinks to 40% over the particle's life: a startSize of 0.16 goes from a half-width
            // of 0.08 to 0.032.
            float half = 0.5f * ps->startSize * (1.0f - 0.6f * age);
            Color c = ps->startColor;
            c.a *= 1.0f - age;
            if (ps->colorOverLifetimeEnabled) {
                const Color k = LifetimeTint(ps->colorOverLifetime, age);
                c = {c.r * k.r, c.g * k.g, c.b * k.b, c.a * k.a};
            }
            Vector3 r = right * half, u = up * half;
            queue.AddBlendQuad({p - r - u, {0, 1}, c}, {p + r - u, {1, 1}, c},
                               {p + r + u, {1, 0}, c}, {p - r + u, {0, 0}, c});
        }
    }
}

}  // namespace furrow
