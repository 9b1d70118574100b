#include "game/effects/TransformRandomizer.h"

#include "engine/math/Random.h"

namespace furrow {

namespace {
// x, then y, then z: the draw order is part of a seeded run.
Vector3 RandomBetween(const Vector3& min, const Vector3& max) {
    const float x = Random::Range(min.x, max.x);
    const float y = Random::Range(min.y, max.y);
    const float z = Random::Range(min.z, max.z);
    return {x, y, z};
}
}  // namespace

void TransformRandomizer::Start() {
    if (randomizeOnStart) Randomize();
}

void TransformRandomizer::Randomize() {
    Transform* t = target.Get();
    if (!t) return;
    if (position) t->SetLocalPosition(RandomBetween(minPosition, maxPosition));
    if (eulerAngles) t->SetLocalEulerAngles(RandomBetween(minEulerAngles, maxEulerAngles));
    if (scale) t->SetLocalScale(RandomBetween(minScale, maxScale));
}

}  // namespace furrow
