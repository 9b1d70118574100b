#pragma once
// The GL 3.3 core drawing of one frame: every live camera in depth order (shadow map, opaque
// meshes in instanced batches per mesh and material, then blended lines, sprites, text and
// particles back to front), then the 2D draw list on top. It keeps GPU copies of meshes and
// pictures between frames. Make and destroy it with its GL context current.
#include <cstdint>
#include <memory>

namespace furrow {

class DrawList2D;

class GLRenderer {
public:
    struct Stats {
        int cameras = 0;
        int drawCalls = 0;
        int instances = 0;
    };

    // Throws std::runtime_error when the context cannot run the shaders.
    GLRenderer();
    ~GLRenderer();
    GLRenderer(const GLRenderer&) = delete;
    GLRenderer& operator=(const GLRenderer&) = delete;

    // Into the framebuffer bound now, of that size in pixels; the list may be none.
    void RenderFrame(int width, int height, const DrawList2D* overlay);
    const Stats& LastFrame() const { return stats_; }
    // Waits until the GPU has finished the frame (timing, read-back).
    void Finish();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    Stats stats_;
};

}  // namespace furrow
