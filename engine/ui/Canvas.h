#pragma once
// The root of a screen UI. Its subtree is laid out in canvas units on a reference resolution
// of 540 × 960 (portrait) scaled to the screen by the smaller of the two ratios ("expand"):
// the whole reference area stays visible on every phone, and the extra length of a taller
// or wider screen becomes extra canvas along that axis. Elements anchored to the edges
// follow them; nothing designed for 540 × 960 is ever cut off.
//
// Canvas units have their origin at the bottom left of the screen. They double as the
// canvas's world space: a UI element's world position is its centre in canvas units, and the
// UI camera is the orthographic view of the canvas (WorldToViewportPoint).
//
// A canvas inside another canvas is laid out as a plain element of the outer one.
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace furrow {

class RectTransform;

class Canvas : public Component {
public:
    enum class MatchMode { Expand, MatchWidth, MatchHeight };

    Vector2 referenceResolution{540.0f, 960.0f};
    MatchMode matchMode = MatchMode::Expand;
    // Lower draws first (below); equal orders draw in the order the canvases became active.
    int sortingOrder = 0;

    // Window pixels per canvas unit.
    float ScaleFactor() const;
    float ScaleFactorFor(int screenWidth, int screenHeight) const;
    // Canvas units covering the current screen.
    Vector2 Size() const;
    Vector2 SizeFor(int screenWidth, int screenHeight) const;

    Vector2 ScreenToCanvas(Vector2 pixels) const { return pixels / ScaleFactor(); }
    Vector2 CanvasToScreen(Vector2 units) const { return units * ScaleFactor(); }
    // The UI camera: canvas units (world) to viewport (0-1 across the screen) and back; z kept.
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;

    // An element's centre in viewport coordinates.
    static Vector2 ViewportOf(const RectTransform& rect);
    // The first root canvas drawn (lowest order), or none.
    static Canvas* Main();

    // Enabled canvases, in drawing order; roots and nested ones alike.
    static std::vector<Canvas*> ActiveCanvases();
    // The same into a caller's buffer, which keeps its capacity from frame to frame.
    static void ActiveCanvases(std::vector<Canvas*>& out);
    // No enabled canvas above it.
    bool IsRootCanvas() const;

    void OnEnable() override;
    void OnDisable() override;
    ~Canvas() override;
};

}  // namespace furrow
