/*
 * Holds the screen size; SetSize skips non-positive dimensions, so both values stay above zero.
 */
#include "engine/platform/Screen.h"

namespace furrow::Screen {
namespace {
int width = 540;
int height = 960;
}  // namespace

int Width() { return width; }
int Height() { return height; }
void SetSize(int w, int h) {
    if (w > 0) width = w;
    if (h > 0) height = h;
}

}  // namespace furrow::Screen
