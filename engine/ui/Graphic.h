#pragma once
// Something a canvas draws: an image or a text. It appends its own triangles for the
// rectangle the layout gives it, in window pixels.
#include "engine/math/Color.h"
#include "engine/render/DrawList2D.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"

namespace furrow {

inline Color MultiplyColors(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

class Graphic : public Component {
public:
    Color color = Color{1, 1, 1, 1};
    // Catches the pointer (for widgets and the pointer-over-UI test).
    bool raycastTarget = true;

    // tint multiplies every colour (the owning widget's state, canvas group opacity).
    virtual void Populate(DrawList2D& list, const UiPlacement& placement,
                          const Color& tint) const = 0;

    // The multiplier this frame's widget state puts on the graphic (a pressed button's tint,
    // a toggle's hidden mark); white when no widget drives it.
    const Color& StateTint() const { return stateTint_; }

    static Vertex2D MakeVertex(const UiPlacement& placement, Vector2 local, Vector2 uv,
                               const Color& color) {
        return {placement.ToScreen(local), uv, color};
    }
    // uvMin is the texture's top left of the region, as in sprites.
    static void AddQuad(DrawList2D& list, const UiPlacement& placement, const Rect& local,
                        Vector2 uvMin, Vector2 uvMax, const Color& color);

private:
    friend class UISystem;
    Color stateTint_ = Color{1, 1, 1, 1};
};

}  // namespace furrow
