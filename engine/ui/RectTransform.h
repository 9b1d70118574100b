#pragma once
// The rectangle of a UI element, relative to its parent's: anchors (fractions of the parent
// rectangle), the pivot (fraction of its own), the pivot's offset from the anchors, and the
// size beyond the anchors' span. Scale and a turn about z come from the object's Transform
// (its local scale and rotation), so tweens and splashes that scale or spin UI just work.
//
// An object under a canvas without a RectTransform fills its parent's rectangle. Its
// Transform's world position is kept at the element's centre in canvas units by the UI system
// (write anchoredPosition to move an element, not the Transform position).
#include <glm/mat3x3.hpp>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

namespace furrow {

class Canvas;
class GameObject;

// Where an element sits: its own rectangle (pivot at the origin) and the mapping from there
// to canvas units, then to window pixels.
struct UiPlacement {
    glm::mat3 toCanvas{1.0f};
    Rect rect;
    float scaleFactor = 1.0f;  // window pixels per canvas unit
    Vector2 canvasSize{0.0f};
    const Canvas* canvas = nullptr;  // none: outside any canvas, where 1 unit is 1 pixel

    Vector2 ToCanvas(Vector2 local) const {
        glm::vec3 p = toCanvas * glm::vec3(local, 1.0f);
        return {p.x, p.y};
    }
    Vector2 ToScreen(Vector2 local) const { return ToCanvas(local) * scaleFactor; }
    // False when the element is scaled to nothing.
    bool ScreenToLocal(Vector2 screen, Vector2& local) const;
    // Window pixels per local unit (the mean over both axes when they differ).
    float PixelsPerUnit() const;
    bool Rotated() const { return toCanvas[0][1] != 0.0f || toCanvas[1][0] != 0.0f; }
};

class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0.0f, 0.0f};
    Vector2 sizeDelta{100.0f, 100.0f};

    // Own rectangle in local units, the pivot at the origin.
    Rect GetRect() const { return Placement().rect; }
    Vector2 RectSize() const { return GetRect().Size(); }
    // Changes sizeDelta so that the rectangle gets this size under the current anchors.
    void SetSize(Vector2 size);
    // Bounding box in window pixels.
    Rect ScreenRect() const;
    // Canvas units, in the order bottom left, top left, top right, bottom right.
    void GetWorldCorners(Vector3 corners[4]) const;
    // Centre in canvas units, z = 0.
    Vector3 WorldPosition() const;
    bool ContainsScreenPoint(Vector2 pixels) const;
    bool ScreenPointToLocalPoint(Vector2 pixels, Vector2& local) const;

    // Layout on the current screen, through the parent chain.
    UiPlacement Placement() const { return PlacementOf(*gameObject()); }
    static UiPlacement PlacementOf(const GameObject& object);
    static UiPlacement PlacementOf(const GameObject& object, int screenWidth, int screenHeight);
    static UiPlacement RootPlacement(const Canvas& canvas, int screenWidth, int screenHeight);
    static UiPlacement PlaceChild(const UiPlacement& parent, const GameObject& child);
    // The same with the child's rect already found (none: it has no RectTransform).
    static UiPlacement PlaceChild(const UiPlacement& parent, const GameObject& child,
                                  const RectTransform* rect);
};

}  // namespace furrow
