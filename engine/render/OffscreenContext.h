#pragma once
// A GL 3.3 core context with no window and no display, for screenshots from headless runs:
// EGL on Mesa's surfaceless platform, falling back to the default display. It renders into
// framebuffer objects only (see OffscreenTarget).
#include <memory>
#include <string>

namespace furrow {

class OffscreenContext {
public:
    // None, with the reason in error, when no context can be made.
    static std::unique_ptr<OffscreenContext> Create(std::string& error);
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    bool MakeCurrent();
    // "EGL surfaceless (llvmpipe ...)" and the like, for logs.
    const std::string& Description() const { return description_; }

private:
    OffscreenContext() = default;
    void* display_ = nullptr;
    void* context_ = nullptr;
    void* surface_ = nullptr;
    std::string description_;
};

}  // namespace furrow
