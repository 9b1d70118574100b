/*
 * Opens an EGL display, makes an OpenGL 3.3 core context on it and makes that current, all without
 * a window. Create tries Mesa's surfaceless platform first and the default display second; only
 * the second path gets a pbuffer. Each handle goes into the object as soon as it exists, so an
 * early return lets the destructor free exactly what was made. Create leaves the new context
 * current on the calling thread.
 */
#include "engine/render/OffscreenContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/glcorearb.h>

#include <cstring>

namespace furrow {
namespace {

// eglGetError also resets the error, so this must run right after the failing call, before other
// EGL calls.
std::string EglError(const char* what) {
    char buf[64];
    std::snprintf(buf, sizeof buf, " (EGL error 0x%04x)", eglGetError());
    return std::string(what) + buf;
}

// Matches whole names in a space-separated list. Looking for EGL_KHR_image in "EGL_KHR_image_base
// EGL_KHR_image", the first hit is followed by an underscore and rejected, and the search resumes
// behind it and accepts the second. The p == list test comes first so that p[-1] is never read
// before the start.
bool HasExtension(const char* list, const char* name) {
    if (!list) return false;
    const size_t n = std::strlen(name);
    for (const char* p = list; (p = std::strstr(p, name)); p += n)
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
    return false;
}

}  // namespace

std::unique_ptr<OffscreenContext> OffscreenContext::Create(std::string& error) {
    // The constructor is private, which std::make_unique could not reach.
    std::unique_ptr<OffscreenContext> ctx(new OffscreenContext());
    // Without a display this asks for the client extensions. EGL libraries that lack them return
    // null, which HasExtension takes as not found.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    EGLDisplay display = EGL_NO_DISPLAY;
    bool surfaceless = false;
    if (HasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
        // Extension entry points are not guaranteed to be exported by the library, so the address
        // is fetched at run time.
        auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
            eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay) {
            display =
                getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
            if (display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr))
                surfaceless = true;
            else
                display = EGL_NO_DISPLAY;
        }
    }
    if (display == EGL_NO_DISPLAY) {
        display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
        if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) {
            error = EglError("cannot open an EGL display for offscreen rendering");
            return nullptr;
        }
    }
    // Until here display_ is null, and the destructor returns at once for a failed Create.
    ctx->display_ = display;
    // EGL starts out bound to OpenGL ES, and eglCreateContext makes a context for the bound API,
    // so this has to come first.
    if (!eglBindAPI(EGL_OPENGL_API)) {
        error = EglError("EGL cannot bind desktop OpenGL");
        return nullptr;
    }
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE,
                                       EGL_PBUFFER_BIT,
                                       EGL_RENDERABLE_TYPE,
                                       EGL_OPENGL_BIT,
                                       EGL_RED_SIZE,
                                       8,
                                       EGL_GREEN_SIZE,
                                       8,
                                       EGL_BLUE_SIZE,
                                       8,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // Finding no match is not an EGL failure: the call succeeds with a count of 0, hence the
    // second test.
    if (!eglChooseConfig(display, configAttributes, &config, 1, &count) || count < 1) {
        error = EglError("no EGL configuration for offscreen OpenGL");
        return nullptr;
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                                        3,
                                        EGL_CONTEXT_MINOR_VERSION,
                                        3,
                                        EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                        EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                        EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) {
        error = EglError("cannot create an OpenGL 3.3 core context");
        return nullptr;
    }
    ctx->context_ = context;
    if (!surfaceless) {
        // Some drivers want a surface to make a context current; a tiny pbuffer will do.
        const EGLint pbufferAttributes[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
        EGLSurface surface = eglCreatePbufferSurface(display, config, pbufferAttributes);
        if (surface == EGL_NO_SURFACE) {
            error = EglError("cannot create an EGL pbuffer");
            return nullptr;
        }
        ctx->surface_ = surface;
    }
    if (!ctx->MakeCurrent()) {
        error = EglError("cannot make the offscreen context current");
        return nullptr;
    }
    // GL strings can be read only with a current context, so this follows MakeCurrent.
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    ctx->description_ = std::string(surfaceless ? "EGL surfaceless" : "EGL default display") +
                        " (" + (renderer ? renderer : "unknown renderer") + ")";
    return ctx;
}

bool OffscreenContext::MakeCurrent() {
    // On the surfaceless path surface_ stays null, and the context is made current with no surface
    // at all.
    auto surface = surface_ ? static_cast<EGLSurface>(surface_) : EGL_NO_SURFACE;
    return eglMakeCurrent(static_cast<EGLDisplay>(display_), surface, surface,
                          static_cast<EGLContext>(context_));
}

OffscreenContext::~OffscreenContext() {
    if (!display_) return;
    auto display = static_cast<EGLDisplay>(display_);
    // EGL puts off destroying a surface or context while it is current, so it is released first.
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (surface_) eglDestroySurface(display, static_cast<EGLSurface>(surface_));
    if (context_) eglDestroyContext(display, static_cast<EGLContext>(context_));
    // The display stays initialised: EGL shares it per process, and another context may use it.
}

}  // namespace furrow
