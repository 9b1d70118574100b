/*
 * Places a badge on its target, plays its clip and eases it after the target on each update. The
 * clip's end runs the stored callback and switches the object off, which also ends the following.
 */
#include "game/unlocking/MaxSign.h"

#include <algorithm>
#include <utility>

#include "engine/animation/Animation.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace furrow {

void MaxSign::Initial(Transform* newTarget, std::function<void()> newOnSignDone) {
    target = newTarget;
    if (newTarget) transform()->SetPosition(newTarget->Position());
    transform()->SetEulerAngles(rotation);
    gameObject()->SetActive(true);
    if (Animation* animation = maxAnimation.Get()) animation->Play();
    onSignDone = std::move(newOnSignDone);
    followTarget = true;
}

void MaxSign::Update() {
    if (!followTarget) return;
    Transform* t = target.Get();
    if (!t) return;
    // The clamp keeps a long frame from overshooting: at speed 10 a 0.016 s frame closes 16% of
    // the gap, and one of 0.1 s or more closes it fully.
    const float k = std::clamp(speed * Time::DeltaTime(), 0.0f, 1.0f);
    transform()->SetPosition(Lerp(transform()->Position(), t->Position(), k));
}

void MaxSign::OnMaxAnimDone() {
    // Taken first: the callback may show the next sign from this very pool.
    std::function<void()> done = std::move(onSignDone);
    onSignDone = nullptr;
    if (done) done();
    gameObject()->SetActive(false);
}

void MaxSign::OnDisable() {
    followTarget = false;
    PooledMonobehaviour::OnDisable();
}

}  // namespace furrow
