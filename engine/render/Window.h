#pragma once
// The game's window: SDL2, resizable, with an OpenGL 3.3 core context, vsync off (the app
// paces frames itself). Creating it also sets the screen size to its drawable size.
#include <memory>
#include <string>

#include "engine/math/Math.h"

namespace furrow {

class WindowEventHandler;

class Window {
public:
    struct Options {
        int width = 540;
        int height = 960;
        std::string title = "Furrow";
        bool resizable = true;
        // Multisample anti-aliasing asked for; 0 or 1 turns it off.
        int samples = 4;
    };

    // None, with a one-line reason in error (no display, no GL 3.3), when it cannot be made.
    static std::unique_ptr<Window> Create(const Options& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Hands every waiting event to the handler; returns false once a quit was seen.
    bool PumpEvents(WindowEventHandler& handler);
    // Shows the frame drawn since the last call.
    void Present();
    void MakeCurrent();
    int DrawableWidth() const { return width_; }
    int DrawableHeight() const { return height_; }
    // Samples per pixel the window's framebuffer got (0 without multisampling).
    int Samples() const { return samples_; }

private:
    Window() = default;
    void UpdateSize();
    Vector2 ToPixels(int x, int y) const;
    void SetPaused(bool paused, WindowEventHandler& handler);

    void* window_ = nullptr;
    void* context_ = nullptr;
    int width_ = 0, height_ = 0;
    int samples_ = 0;
    bool quit_ = false;
    bool paused_ = false;
    bool touching_ = false;
    long long touchFinger_ = 0;  // the finger acting as the pointer while touching_
};

}  // namespace furrow
