#pragma once
// Pictures of the current world without a window: the world cameras, then the 2D list of the
// live renderer's source, into an offscreen target of the asked size. With a window renderer
// its context is used; otherwise (headless) an offscreen context is made for the call. The
// screen size reads as the target's while it renders.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace furrow {

// Pictures are multisampled this many times per pixel where the driver offers it.
inline constexpr int kScreenshotSamples = 4;

// Writes a PNG; false with a one-line reason in error.
bool RenderScreenshot(const std::filesystem::path& png, int width, int height, std::string& error);
// RGBA8, rows from the top. samples 0 renders without anti-aliasing.
bool RenderToPixels(int width, int height, std::vector<uint8_t>& rgba, std::string& error,
                    int samples = kScreenshotSamples);

}  // namespace furrow
