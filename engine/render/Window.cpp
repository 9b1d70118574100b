/*
 * Opens an SDL2 window with an OpenGL context and turns SDL events into calls on a
 * WindowEventHandler. Create builds the whole thing or reports why it could not; after that
 * PumpEvents drains the SDL queue, translating keys and positions on the way to the handler.
 * width_ and height_ hold the drawable size in pixels. UpdateSize refreshes them at creation and
 * on a size change, and mouse and finger positions are both scaled by them.
 */
#include "engine/render/Window.h"

#include <SDL2/SDL.h>

#include <cstdlib>

#include "engine/platform/Screen.h"
#include "engine/render/WindowEventHandler.h"

namespace furrow {
namespace {

// The three range cases rely on KeyCode keeping A to Z, Alpha0 to Alpha9 and F1 to F12 in unbroken
// runs: SDLK_c is 2 past SDLK_a, so it becomes KeyCode::A + 2. Reordering that enum would silently
// remap keys.
KeyCode ToKeyCode(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
            return KeyCode::Return;
        // Both Enter keys give Return, so a handler cannot tell them apart.
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        default:
            // PumpEvents drops keys that map to None, so a new key needs a case here before a
            // handler can see it.
            return KeyCode::None;
    }
}

SDL_Window* Sdl(void* w) {
    return static_cast<SDL_Window*>(w);
}

}  // namespace

std::unique_ptr<Window> Window::Create(const Options& options, std::string& error) {
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    // A variable that is set but empty counts as unset. Naming a driver skips both display checks
    // below, so SDL_VIDEODRIVER=offscreen is accepted when asked for.
    const bool explicitDriver = asked && *asked;
    // Without a display SDL falls back to drivers that show nothing; say so rather than play
    // in an invisible window.
    auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    if (!explicitDriver && !set("DISPLAY") && !set("WAYLAND_DISPLAY")) {
        error =
            "cannot open a window: no display (DISPLAY is not set; --headless runs without one)";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot open a window: ") + SDL_GetError() +
                " (--headless runs without a display)";
        return nullptr;
    }
    // SDL returns null when no driver is active, and a std::string must not be built from null.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!explicitDriver && (driver == "offscreen" || driver == "dummy")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        error = "cannot open a window: no display could be opened (--headless runs without one)";
        return nullptr;
    }
    std::unique_ptr<Window> w(new Window());
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI |
                   (options.resizable ? SDL_WINDOW_RESIZABLE : 0);
    // Multisampled first; a display that offers no such visual or context gets a plain one.
    const int wanted = options.samples > 1 ? options.samples : 0;
    // With 4 samples asked for, the passes try 4 and then 0. With 0 or 1 asked for, the first pass
    // already runs at 0 and either succeeds or returns, so the second is not reached.
    for (int samples : {wanted, 0}) {
        // SDL reads these attributes when the window and context are created, so they are set
        // again ahead of each attempt.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 1 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 1 ? samples : 0);
        w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                      SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
        if (!w->window_) {
            if (samples > 1) continue;
            error = std::string("cannot open a window: ") + SDL_GetError() + " (--headless runs without one)";
            // window_ is null here and the destructor would skip this call, so the video subsystem
            // is given back by hand.
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            return nullptr;
        }
        w->context_ = SDL_GL_CreateContext(Sdl(w->window_));
        if (w->context_) break;
        if (samples <= 1) {
            error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError() +
                    " (--headless runs without one)";
            return nullptr;  // the destructor closes the window
        }
        // The pixel format is fixed when a window is created, so the plain attempt needs a new
        // window rather than just another context.
        SDL_DestroyWindow(Sdl(w->window_));
        w->window_ = nullptr;
    }
    // The driver may grant a different count than was asked for, so the real one is read back from
    // the new context, which is current at this point. A count of 4 is kept; a count of 1 is
    // stored as 0.
    int buffers = 0, got = 0;
    SDL_GL_GetAttribute(SDL_GL_MULTISAMPLEBUFFERS, &buffers);
    SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &got);
    w->samples_ = buffers > 0 && got > 1 ? got : 0;
    SDL_GL_SetSwapInterval(0);
    // Fills in the size before the first event; until then it is 0 by 0 and every position would
    // collapse to the left edge.
    w->UpdateSize();
    return w;
}

// The context goes before the window it was made for. The subsystem is released only along with a
// window, which matches the one SDL_InitSubSystem call in Create.
Window::~Window() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) {
        SDL_DestroyWindow(Sdl(window_));
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

void Window::MakeCurrent() {
    SDL_GL_MakeCurrent(Sdl(window_), static_cast<SDL_GLContext>(context_));
}
void Window::Present() {
    SDL_GL_SwapWindow(Sdl(window_));
}

void Window::UpdateSize() {
    SDL_GL_GetDrawableSize(Sdl(window_), &width_, &height_);
    Screen::SetSize(width_, height_);
}

// With a 540x960 window and a 1080x1920 drawable, both scales are 2, so point (10, 20) becomes
// (20, 1919 - 40) = (20, 1879). The top row, y = 0, maps to 1919, the last pixel row.
Vector2 Window::ToPixels(int x, int y) const {
    // Window coordinates (top-left origin, points) to drawable pixels from the bottom left.
    int ww = 0, wh = 0;
    SDL_GetWindowSize(Sdl(window_), &ww, &wh);
    // A window size of zero falls back to a scale of 1 instead of dividing by zero.
    float sx = ww > 0 ? static_cast<float>(width_) / static_cast<float>(ww) : 1.0f;
    float sy = wh > 0 ? static_cast<float>(height_) / static_cast<float>(wh) : 1.0f;
    return {static_cast<float>(x) * sx,
            static_cast<float>(height_ - 1) - static_cast<float>(y) * sy};
}

// Minimising and going to the background can both report the same pause, so the handler hears only
// real changes of state.
void Window::SetPaused(bool paused, WindowEventHandler& handler) {
    if (paused == paused_) return;
    paused_ = paused;
    handler.OnPause(paused);
}

bool Window::PumpEvents(WindowEventHandler& handler) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                // Nothing here resets quit_, so this call and later ones return false. The loop
                // still delivers the events queued behind the quit.
                quit_ = true;
                handler.OnQuit();
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                SetPaused(true, handler);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                SetPaused(false, handler);
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    // The stored size is updated first, so a handler that asks for DrawableWidth
                    // or Screen during OnResize gets the new values.
                    UpdateSize();
                    handler.OnResize(width_, height_);
                } else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                    SetPaused(true, handler);
                } else if (e.window.event == SDL_WINDOWEVENT_RESTORED) {
                    SetPaused(false, handler);
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Touches arrive again as fingers; the copies SDL makes for the mouse are dropped.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                    break;
                if (e.type == SDL_MOUSEBUTTONDOWN)
                    handler.OnPointerDown(ToPixels(e.button.x, e.button.y));
                else
                    handler.OnPointerUp(ToPixels(e.button.x, e.button.y));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                handler.OnPointerMove(ToPixels(e.motion.x, e.motion.y));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                const auto finger = static_cast<long long>(e.tfinger.fingerId);
                // The first finger down becomes the pointer and others are ignored until it lifts.
                // A second finger still down at that moment does not take over; it takes a new
                // SDL_FINGERDOWN.
                if (e.type == SDL_FINGERDOWN && !touching_) {
                    touching_ = true;
                    touchFinger_ = finger;
                }
                if (!touching_ || finger != touchFinger_) break;
                // Finger positions come as fractions of the window from the top left, so they skip
                // ToPixels: y = 0.25 on a height of 1920 gives 1440 from the bottom.
                Vector2 p{e.tfinger.x * static_cast<float>(width_),
                          (1.0f - e.tfinger.y) * static_cast<float>(height_)};
                if (e.type == SDL_FINGERDOWN)
                    handler.OnPointerDown(p);
                else if (e.type == SDL_FINGERMOTION)
                    handler.OnPointerMove(p);
                else {
                    handler.OnPointerUp(p);
                    touching_ = false;
                }
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // A held key reaches the handler as one OnKeyDown, without the system's repeats.
                if (e.key.repeat) break;
                KeyCode k = ToKeyCode(e.key.keysym.sym);
                if (k == KeyCode::None) break;
                if (e.type == SDL_KEYDOWN)
                    handler.OnKeyDown(k);
                else
                    handler.OnKeyUp(k);
                break;
            }
            default:
                break;
        }
    }
    return !quit_;
}

}  // namespace furrow
