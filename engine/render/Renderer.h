#pragma once
// The rendering step of the frame loop. Null mode (headless) draws nothing and costs nothing;
// the game runs the same. Window mode draws every frame into the window: world cameras, then
// the 2D list from the registered source on top. The app shows the frame with
// Window::Present() after Engine::Frame().
#include <memory>

#include "engine/time/Engine.h"

namespace furrow {

class DrawList2DSource;
class GLRenderer;
class Window;

class Renderer final : public FrameSystem {
public:
    // Null mode.
    Renderer();
    // Window mode, drawing into the window's context; destroy the renderer before the
    // window. Throws std::runtime_error when the context cannot run the renderer's shaders.
    explicit Renderer(Window& window);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The live renderer, or none.
    static Renderer* Current();
    // Creates the renderer (null mode without a window) and adds it to the engine's loop; the
    // caller keeps it alive and removes it from the engine before destroying it.
    static std::unique_ptr<Renderer> Install(Engine& engine, Window* window = nullptr);

    bool IsNull() const { return window_ == nullptr; }
    // One source (the UI), set by the app; none draws no 2D list.
    void SetDrawListSource(DrawList2DSource* source) { source_ = source; }
    DrawList2DSource* DrawListSource() const { return source_; }
    // Window mode only; none in null mode.
    GLRenderer* Backend() const { return backend_.get(); }

    void Render() override;

private:
    Window* window_ = nullptr;
    std::unique_ptr<GLRenderer> backend_;
    DrawList2DSource* source_ = nullptr;
};

}  // namespace furrow
