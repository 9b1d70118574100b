/*
 * Turns the mover's state into sound. While enabled it listens for bumps, and each update starts
 * the loop if needed, then eases its volume towards a target set by ground speed. Disabling undoes
 * both, so the next enable starts afresh.
 */
#include "game/audio/VehicleAudio.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/audio/VibrationManager.h"

namespace furrow {

void VehicleAudio::OnEnable() {
    if (Movement_Directional* m = movement.Get()) m->Bumped.Add(this, &VehicleAudio::OnBumped);
}

void VehicleAudio::OnDisable() {
    if (Movement_Directional* m = movement.Get()) m->Bumped.Remove(this, &VehicleAudio::OnBumped);
    if (HyperAudioEvent_loop* loop = engineLoop.Get(); loop && playing_) loop->StopAudio();
    playing_ = false;
}

void VehicleAudio::Update() {
    Movement_Directional* m = movement.Get();
    HyperAudioEvent_loop* loop = engineLoop.Get();
    if (!m || !loop) return;
    if (!playing_) {
        loop->PlayClip();
        playing_ = true;
    }
    float ratio = 0.0f;
    if (Rigidbody* body = m->MyRigidbody()) {
        const Vector3 v = body->Velocity();
        const float full = m->linearSpeed * Movement::speedMultiplier;
        if (full > 0.0f) ratio = std::clamp(std::sqrt(v.x * v.x + v.z * v.z) / full, 0.0f, 1.0f);
    }
    // At half speed the defaults give 0.08 + 0.27 * 0.5 = 0.215.
    const float target = idleVolume + (fullVolume - idleVolume) * ratio;
    const float dt = Time::DeltaTime();
    // A 0.03 s frame with smoothTime 0.15 closes a fifth of the gap; the cap at 1 prevents
    // overshoot on long frames.
    const float t = smoothTime > 0.0f ? std::min(1.0f, dt / smoothTime) : 1.0f;
    level_ += (target - level_) * t;
    loop->SetVolume(level_);
}

void VehicleAudio::OnBumped() {
    if (HyperAudioEvent* sound = bumpSound.Get()) sound->PlayClip();
    MonetizationTools::VibrationManager::TICK();
}

}  // namespace furrow
