#pragma once
// A framebuffer of its own (colour and depth) to render into without a window.
#include <cstdint>
#include <vector>

namespace furrow {

class OffscreenTarget {
public:
    // Needs a current GL context; throws std::runtime_error if the framebuffer is unusable.
    OffscreenTarget(int width, int height);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    void Bind() const;
    int Width() const { return width_; }
    int Height() const { return height_; }
    // RGBA8, rows from the top (as a PNG stores them).
    void ReadPixels(std::vector<uint8_t>& rgba) const;

private:
    int width_, height_;
    uint32_t framebuffer_ = 0, color_ = 0, depth_ = 0;
};

}  // namespace furrow
