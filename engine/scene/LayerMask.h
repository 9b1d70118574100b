#pragma once
#include <cstdint>

namespace furrow {

// A set of layers (bit i = layer i). The empty mask matches nothing.
struct LayerMask {
    uint32_t value = 0;
    bool Contains(int layer) const { return layer >= 0 && layer < 32 && ((value >> layer) & 1u); }
    static LayerMask Everything() { return {0xFFFFFFFFu}; }
    friend bool operator==(const LayerMask&, const LayerMask&) = default;
};

}  // namespace furrow
