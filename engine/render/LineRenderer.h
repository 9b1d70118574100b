#pragma once
// A polyline drawn as a flat ribbon that turns to face the camera, unlit, with width and colour
// blended from start to end along its length.
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/RendererComponent.h"

namespace furrow {

class LineRenderer : public RendererComponent {
public:
    // Content values.
    std::vector<Vector3> positions;
    bool useWorldSpace = true;  // else the points are in the object's local space
    bool loop = false;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::White();
    Color endColor = Color::White();

    int PositionCount() const { return static_cast<int>(positions.size()); }
    void SetPositionCount(int count) {
        positions.resize(static_cast<size_t>(std::max(0, count)), Vector3(0.0f));
    }
    // Out-of-range indices are ignored (read as zero).
    void SetPosition(int index, const Vector3& p);
    Vector3 GetPosition(int index) const;
    void SetPositions(std::vector<Vector3> points) { positions = std::move(points); }
    void SetWidth(float width) { startWidth = endWidth = width; }
    void SetColor(const Color& c) { startColor = endColor = c; }

    Bounds WorldBounds() const override;
    void Collect(RenderQueue& queue, const RenderView& view) override;

private:
    std::vector<Vector3> WorldPoints() const;
};

}  // namespace furrow
