/*
 * Renders the current world at a chosen size into an offscreen target, then hands back the pixels
 * or writes them as a PNG. RenderScreenshot is a thin layer over RenderToPixels, which borrows the
 * window renderer's backend or builds a temporary context and backend of its own. Failures come
 * back as false with the reason in error, and exceptions derived from std::exception are turned
 * into the same form.
 */
#include "engine/render/Screenshot.h"

#include <GL/glcorearb.h>

#include <memory>
#include <string>

#include "engine/base/OutputFile.h"
#include "engine/platform/Screen.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
// Private copy: other parts of the engine may compile their own.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace furrow {
namespace {

// Restores the screen size however the render ends.
class ScreenSizeScope {
public:
    // The old size is read in the initialiser list, before the body overwrites it.
    ScreenSizeScope(int w, int h) : w_(Screen::Width()), h_(Screen::Height()) {
        Screen::SetSize(w, h);
    }
    ~ScreenSizeScope() { Screen::SetSize(w_, h_); }

private:
    int w_, h_;
};

}  // namespace

bool RenderToPixels(int width, int height, std::vector<uint8_t>& rgba, std::string& error,
                    int samples) {
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
        error = "screenshot size must be between 1 and 8192 pixels a side, not " +
                std::to_string(width) + " x " + std::to_string(height);
        return false;
    }
    Renderer* live = Renderer::Current();
    // Declared before the backend on purpose: locals are destroyed in reverse order, so the
    // temporary GLRenderer goes while its context still exists.
    std::unique_ptr<OffscreenContext> context;
    std::unique_ptr<GLRenderer> own;
    // A live renderer in null mode has no backend either, so it takes the offscreen path, yet its
    // draw list source is still used below.
    GLRenderer* backend = live ? live->Backend() : nullptr;
    try {
        if (!backend) {
            context = OffscreenContext::Create(error);
            if (!context) return false;
            own = std::make_unique<GLRenderer>();
            backend = own.get();
        }
        // Set before the list is built, so the source lays out for the picture's size. Both this
        // and the target are destroyed on leaving the try block, also when something throws.
        ScreenSizeScope screen(width, height);
        OffscreenTarget target(width, height, samples);
        target.Bind();
        DrawList2D list;
        if (live && live->DrawListSource())
            live->DrawListSource()->BuildDrawList(list, width, height);
        backend->RenderFrame(width, height, &list);
        target.ReadPixels(rgba);
    } catch (const std::exception& e) {
        error = std::string("cannot render offscreen: ") + e.what();
        return false;
    }
    // Leaves the default framebuffer bound, so later drawing does not land in the target that has
    // just been destroyed.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

bool RenderScreenshot(const std::filesystem::path& png, int width, int height, std::string& error) {
    std::vector<uint8_t> rgba;
    if (!RenderToPixels(width, height, rgba, error)) return false;
    // Encoded in memory, then written like every other output file (never through a link).
    std::string bytes;
    // The encoder may deliver its output in several pieces, so each is appended. The lambda
    // captures nothing because it must convert to a C function pointer; the string arrives through
    // context instead.
    auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
    };
    // Four channels of one byte make each row width * 4 bytes, so a picture 640 pixels wide has a
    // stride of 2560.
    if (!stbi_write_png_to_func(append, &bytes, width, height, 4, rgba.data(), width * 4)) {
        error = "cannot encode the screenshot";
        return false;
    }
    return WriteOutputFile(png, bytes, error);
}

}  // namespace furrow
