/*
 * Draws a frame by publishing the window's drawable size, letting the source fill a fresh 2D list
 * and handing both to the GL backend. The newest instance is the current one.
 */
#include "engine/render/Renderer.h"

#include <GL/glcorearb.h>

#include "engine/platform/Screen.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Window.h"

namespace furrow {
namespace {
Renderer* current = nullptr;
}

Renderer::Renderer() {
    current = this;
}

Renderer::Renderer(Window& window) : window_(&window) {
    window.MakeCurrent();
    backend_ = std::make_unique<GLRenderer>();
    current = this;
}

// GL calls act on whichever context is current, so the window's is selected before the backend
// goes. A newer renderer stays registered when an older one is destroyed.
Renderer::~Renderer() {
    if (window_) window_->MakeCurrent();
    backend_.reset();
    if (current == this) current = nullptr;
}

Renderer* Renderer::Current() {
    return current;
}

std::unique_ptr<Renderer> Renderer::Install(Engine& engine, Window* window) {
    auto r = window ? std::make_unique<Renderer>(*window) : std::make_unique<Renderer>();
    engine.AddSystem(r.get());
    return r;
}

void Renderer::Render() {
    if (!window_) return;
    const int w = window_->DrawableWidth(), h = window_->DrawableHeight();
    if (w <= 0 || h <= 0) return;  // minimised
    // Set before the list is built, so that a source reading the screen size sees this frame's.
    Screen::SetSize(w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    DrawList2D list;
    if (source_) source_->BuildDrawList(list, w, h);
    backend_->RenderFrame(w, h, &list);
}

}  // namespace furrow
