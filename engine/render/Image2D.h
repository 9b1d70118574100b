#pragma once
// A CPU-side RGBA8 picture (sprites, the font atlas). The renderer uploads it when `version`
// changes; whoever edits the pixels bumps it.
#include <cstdint>
#include <vector>

namespace furrow {

struct Image2D {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4, rows from the top
    uint64_t version = 1;
};

}  // namespace furrow
