#pragma once
// The current screen (window or offscreen target) size in pixels. Portrait 540 × 960 unless a
// window says otherwise.
namespace furrow::Screen {

int Width();
int Height();
void SetSize(int width, int height);

}  // namespace furrow::Screen
