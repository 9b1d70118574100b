#pragma once
// A framebuffer of its own (colour and depth) to render into without a window. With samples it
// renders multisampled and resolves into a plain colour buffer before reading.
#include <cstdint>
#include <vector>

namespace furrow {

class OffscreenTarget {
public:
    // Needs a current GL context; throws std::runtime_error if the framebuffer is unusable.
    // Samples beyond what the driver offers are capped; a driver that cannot multisample this
    // framebuffer gets a plain one (Samples() then reads 0).
    OffscreenTarget(int width, int height, int samples = 0);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    void Bind() const;
    int Width() const { return width_; }
    int Height() const { return height_; }
    int Samples() const { return samples_; }
    // RGBA8, rows from the top (as a PNG stores them).
    void ReadPixels(std::vector<uint8_t>& rgba) const;

private:
    bool Build(int samples);
    void Release();

    int width_, height_;
    int samples_ = 0;
    uint32_t framebuffer_ = 0, color_ = 0, depth_ = 0;
    uint32_t resolveFramebuffer_ = 0, resolveColor_ = 0;
};

}  // namespace furrow
