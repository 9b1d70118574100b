/*
 * Expands one 64-bit seed into four state words, then derives every number, point and key from the
 * 64-bit step that advances them. Each draw changes that shared state, so the order and number of
 * calls decide what later callers get. Ranges, shapes and keys are built from the smaller draws,
 * and one lazily created generator serves the static interface.
 */
#include "engine/math/Random.h"

#include <algorithm>
#include <random>

namespace furrow {
namespace {

// Advances x in place, so repeated calls on the same variable give successive outputs.
uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t Rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

uint64_t EntropySeed() {
    std::random_device device;
    return (static_cast<uint64_t>(device()) << 32) ^ device();
}

}  // namespace

RandomGenerator::RandomGenerator() {
    Seed(EntropySeed());
}

RandomGenerator::RandomGenerator(uint64_t seed) {
    Seed(seed);
}

// The by-value seed doubles as the running mixer state. Its four steps give four different words,
// so the state can't be all zero, where the generator would stay stuck.
void RandomGenerator::Seed(uint64_t seed) {
    for (uint64_t& s : s_) s = SplitMix64(seed);
}

uint64_t RandomGenerator::NextUInt64() {
    uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    // Taken before s_[1] changes below; the updates feed each other, so their order matters.
    uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
}

uint32_t RandomGenerator::NextUInt32() {
    return static_cast<uint32_t>(NextUInt64() >> 32);
}

double RandomGenerator::NextDouble() {
    // Dropping 11 bits leaves 53, which a double holds exactly; dividing by 2^53 keeps the result
    // below 1.
    return static_cast<double>(NextUInt64() >> 11) * (1.0 / 9007199254740992.0);
}

float RandomGenerator::Value() {
    // The largest 24-bit draw is 16777215, so it gives exactly 1.
    return static_cast<float>(NextUInt32() >> 8) / 16777215.0f;
}

float RandomGenerator::Range(float min, float max) {
    float v = Value();
    // This blend hits both ends exactly and cannot overflow for wide ranges; the clamp
    // absorbs a last-bit rounding past an end.
    float r = min * (1.0f - v) + max * v;
    return std::clamp(r, std::min(min, max), std::max(min, max));
}

uint32_t RandomGenerator::Below(uint32_t bound) {
    // Multiply-and-reject: the rejected low range removes the modulo bias.
    uint64_t m = static_cast<uint64_t>(NextUInt32()) * bound;
    auto low = static_cast<uint32_t>(m);
    // The threshold is 2^32 mod bound, which is less than bound, so the division is skipped when
    // low is already big enough. For bound 6 it is 4: low halves 0 to 3 are redrawn.
    if (low < bound) {
        uint32_t threshold = (0u - bound) % bound;
        while (low < threshold) {
            m = static_cast<uint64_t>(NextUInt32()) * bound;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<uint32_t>(m >> 32);
}

int RandomGenerator::Range(int min, int max) {
    // An empty range returns without consuming a draw.
    if (max <= min) return min;
    // Unsigned subtraction keeps a span wider than INT_MAX from overflowing.
    uint32_t span = static_cast<uint32_t>(max) - static_cast<uint32_t>(min);
    return static_cast<int>(static_cast<uint32_t>(min) + Below(span));
}

int RandomGenerator::RangeInclusive(int min, int max) {
    if (max < min) return min;
    uint32_t span = static_cast<uint32_t>(max) - static_cast<uint32_t>(min);
    // The full int range would make span + 1 wrap to 0, so raw bits are used.
    if (span == UINT32_MAX) return static_cast<int>(NextUInt32());
    return static_cast<int>(static_cast<uint32_t>(min) + Below(span + 1));
}

// Draws go through locals: the order of evaluating constructor arguments is unspecified, and
// a seed must give the same points everywhere.
Vector2 RandomGenerator::InsideUnitCircle() {
    // Rejecting points outside the circle keeps the density even, but the number of draws varies
    // per call.
    for (;;) {
        float x = Range(-1.0f, 1.0f);
        float y = Range(-1.0f, 1.0f);
        Vector2 p(x, y);
        if (SqrMagnitude(p) <= 1.0f) return p;
    }
}

Vector3 RandomGenerator::InsideUnitSphere() {
    for (;;) {
        float x = Range(-1.0f, 1.0f);
        float y = Range(-1.0f, 1.0f);
        float z = Range(-1.0f, 1.0f);
        Vector3 p(x, y, z);
        if (SqrMagnitude(p) <= 1.0f) return p;
    }
}

Vector3 RandomGenerator::OnUnitSphere() {
    for (;;) {
        float x = Range(-1.0f, 1.0f);
        float y = Range(-1.0f, 1.0f);
        float z = Range(-1.0f, 1.0f);
        Vector3 p(x, y, z);
        float sqr = SqrMagnitude(p);
        // Points near the centre have too little direction left to normalise well.
        if (sqr > 1e-4f && sqr <= 1.0f) return p / std::sqrt(sqr);
    }
}

Key128 RandomGenerator::Next128() {
    Key128 key;
    key.hi = NextUInt64();
    key.lo = NextUInt64();
    return key;
}

RandomGenerator& Random::Global() {
    // Built on first use, so InitState first seeds it from entropy, then replaces that state.
    static RandomGenerator generator;
    return generator;
}

}  // namespace furrow
