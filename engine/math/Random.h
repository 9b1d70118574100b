#pragma once
// Seedable pseudo-random numbers. The generator is xoshiro256** seeded through splitmix64,
// and every mapping to a range is written out here (not std::uniform_*_distribution, which
// differs between standard libraries), so a seed gives the same numbers on every platform.
#include <compare>
#include <cstdint>

#include "engine/math/Math.h"

namespace furrow {

// A uniform 128-bit value, ordered, for sorting elements into a random order.
struct Key128 {
    uint64_t hi = 0;
    uint64_t lo = 0;

    friend auto operator<=>(const Key128&, const Key128&) = default;
};

class RandomGenerator {
public:
    // Seeded from the operating system's entropy source.
    RandomGenerator();
    explicit RandomGenerator(uint64_t seed);
    void Seed(uint64_t seed);

    uint64_t NextUInt64();
    uint32_t NextUInt32();
    // [0, 1), 53 random bits.
    double NextDouble();
    // [0, 1] with both ends included (2^24 evenly spaced values).
    float Value();
    // Between min and max, both included (either order).
    float Range(float min, float max);
    // [min, max) without bias; min when max <= min.
    int Range(int min, int max);
    // [min, max] without bias; min when max < min.
    int RangeInclusive(int min, int max);
    Vector2 InsideUnitCircle();
    Vector3 InsideUnitSphere();
    Vector3 OnUnitSphere();
    Key128 Next128();

private:
    uint32_t Below(uint32_t bound);  // [0, bound), bound > 0
    uint64_t s_[4];
};

// The game's one global generator. Not thread-safe: main thread only. Unless InitState is
// called it starts from the operating system's entropy source.
class Random {
public:
    static RandomGenerator& Global();
    static void InitState(uint32_t seed) { Global().Seed(seed); }

    static float Value() { return Global().Value(); }
    static float Range(float min, float max) { return Global().Range(min, max); }
    static int Range(int min, int max) { return Global().Range(min, max); }
    static int RangeInclusive(int min, int max) { return Global().RangeInclusive(min, max); }
    static Vector2 InsideUnitCircle() { return Global().InsideUnitCircle(); }
    static Vector3 InsideUnitSphere() { return Global().InsideUnitSphere(); }
    static Vector3 OnUnitSphere() { return Global().OnUnitSphere(); }
    static Key128 Next128() { return Global().Next128(); }
};

}  // namespace furrow
