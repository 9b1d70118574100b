/*
 * Owns a framebuffer with colour and depth renderbuffers, plus a second, single-sampled one when
 * multisampling. The constructor tries the multisampled build, and on failure clears up and builds
 * a plain one. Callers Bind, render, then call ReadPixels, which resolves the samples if there are
 * any and flips the rows. The GL context that made the objects must be current for each of these
 * calls and for the destructor.
 */
#include "engine/render/OffscreenTarget.h"

#include <GL/glcorearb.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

namespace furrow {
namespace {

// Works on whichever renderbuffer is bound, so the caller binds it first.
void Storage(int samples, GLenum format, int width, int height) {
    if (samples > 1)
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    else
        glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
}

}  // namespace

OffscreenTarget::OffscreenTarget(int width, int height, int samples)
    : width_(width), height_(height) {
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // With a driver limit of 8, a request for 16 becomes 8.
    samples = std::min(samples, static_cast<int>(maxSamples));
    if (samples > 1 && Build(samples)) return;
    Release();
    // Errors left by the failed attempt stay queued in GL, and Build tests glGetError, so without
    // draining them the plain build would be reported as failed too.
    while (glGetError() != GL_NO_ERROR) {
    }
    if (!Build(0)) {
        // Read before Release, which binds framebuffer 0 and would change what the status refers
        // to.
        GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        Release();
        throw std::runtime_error("offscreen framebuffer incomplete (status " +
                                 std::to_string(status) + ")");
    }
}

// Returns false with its objects still allocated; the constructor frees them through Release. A
// count of 0 or 1 is stored as 0, meaning no multisampling.
bool OffscreenTarget::Build(int samples) {
    samples_ = samples > 1 ? samples : 0;
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    Storage(samples_, GL_RGBA8, width_, height_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    Storage(samples_, GL_DEPTH_COMPONENT24, width_, height_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glGetError() != GL_NO_ERROR ||
        glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        return false;
    if (samples_ == 0) return true;
    glGenFramebuffers(1, &resolveFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer_);
    glGenRenderbuffers(1, &resolveColor_);
    glBindRenderbuffer(GL_RENDERBUFFER, resolveColor_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                              resolveColor_);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // The resolve framebuffer was bound for setup; this puts the render target back, so a
    // successful build ends with it bound either way.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return ok;
}

void OffscreenTarget::Release() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const GLuint renderbuffers[] = {depth_, color_, resolveColor_};
    const GLuint framebuffers[] = {framebuffer_, resolveFramebuffer_};
    // GL ignores the name 0 when deleting, so this also works after a partial build or a second
    // time.
    glDeleteRenderbuffers(3, renderbuffers);
    glDeleteFramebuffers(2, framebuffers);
    framebuffer_ = color_ = depth_ = resolveFramebuffer_ = resolveColor_ = 0;
    samples_ = 0;
}

OffscreenTarget::~OffscreenTarget() {
    Release();
}

void OffscreenTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

// After a multisampled read the resolve framebuffer stays bound for drawing, so call Bind before
// rendering again.
void OffscreenTarget::ReadPixels(std::vector<uint8_t>& rgba) const {
    const size_t row = static_cast<size_t>(width_) * 4;
    std::vector<uint8_t> bottomUp(row * static_cast<size_t>(height_));
    GLuint source = framebuffer_;
    if (samples_ > 1) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer_);
        // glReadPixels cannot read a multisampled framebuffer, so the blit averages the samples
        // into the plain one. Both rectangles have the same size, as a resolve requires.
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        source = resolveFramebuffer_;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    rgba.resize(bottomUp.size());
    // GL returns the bottom row first. At height 3, output row 0 takes source row 2.
    for (int y = 0; y < height_; ++y)
        std::memcpy(rgba.data() + row * static_cast<size_t>(y),
                    bottomUp.data() + row * static_cast<size_t>(height_ - 1 - y), row);
}

}  // namespace furrow
