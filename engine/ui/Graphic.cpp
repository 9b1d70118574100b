/*
 * Adds a textured rectangle as one quad, counter-clockwise from the bottom left; v is swapped
 * because local y points up and texture v down.
 */
#include "engine/ui/Graphic.h"

namespace furrow {

void Graphic::AddQuad(DrawList2D& list, const UiPlacement& placement, const Rect& local,
                      Vector2 uvMin, Vector2 uvMax, const Color& color) {
    Vector2 lo = local.Min(), hi = local.Max();
    list.AddQuad(MakeVertex(placement, lo, {uvMin.x, uvMax.y}, color),
                 MakeVertex(placement, {hi.x, lo.y}, uvMax, color),
                 MakeVertex(placement, hi, {uvMax.x, uvMin.y}, color),
                 MakeVertex(placement, {lo.x, hi.y}, uvMin, color));
}

}  // namespace furrow
