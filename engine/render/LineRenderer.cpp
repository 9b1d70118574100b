/*
 * Builds a camera-facing ribbon from a list of points. WorldPoints() gives the world-space path to
 * both WorldBounds() and Collect(), so culling and drawing follow the same line. Collect()
 * measures the length along the path, makes a left and a right vertex per point, and queues one
 * blended quad per segment.
 */
#include "engine/render/LineRenderer.h"

#include "engine/render/RenderQueue.h"
#include "engine/render/RenderView.h"
#include "engine/scene/Transform.h"

namespace furrow {

void LineRenderer::SetPosition(int index, const Vector3& p) {
    if (index >= 0 && index < PositionCount()) positions[static_cast<size_t>(index)] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= PositionCount()) return Vector3(0.0f);
    return positions[static_cast<size_t>(index)];
}

std::vector<Vector3> LineRenderer::WorldPoints() const {
    std::vector<Vector3> pts = positions;
    if (!useWorldSpace) {
        Matrix4 m = transform()->LocalToWorldMatrix();
        for (Vector3& p : pts) p = Vector3(m * Vector4(p, 1.0f));
    }
    // A closed loop repeats its first point, so three points give three segments; two points would
    // only retrace the same segment.
    if (loop && pts.size() > 2) pts.push_back(pts.front());
    return pts;
}

Bounds LineRenderer::WorldBounds() const {
    std::vector<Vector3> pts = WorldPoints();
    if (pts.empty()) return {transform()->Position(), Vector3(0.0f)};
    Bounds b{pts.front(), Vector3(0.0f)};
    for (const Vector3& p : pts) b.Encapsulate(p);
    b.extents += Vector3(std::max(startWidth, endWidth) * 0.5f);
    return b;
}

void LineRenderer::Collect(RenderQueue& queue, const RenderView& view) {
    std::vector<Vector3> pts = WorldPoints();
    if (pts.size() < 2) return;
    Bounds b{pts.front(), Vector3(0.0f)};
    for (const Vector3& p : pts) b.Encapsulate(p);
    b.extents += Vector3(std::max(startWidth, endWidth) * 0.5f);
    if (!view.frustum.Intersects(b)) return;

    std::vector<float> along(pts.size(), 0.0f);
    for (size_t i = 1; i < pts.size(); ++i) along[i] = along[i - 1] + Distance(pts[i - 1], pts[i]);
    // When all points coincide, 1 stands in for the length to avoid dividing by zero.
    const float total = along.back() > 0.0f ? along.back() : 1.0f;
    const Color tint = sharedMaterials.empty() && !HasPropertyBlock() ? Color::White()
                                                                      : ColorFor(SharedMaterial());

    std::vector<BlendVertex> left(pts.size()), right(pts.size());
    for (size_t i = 0; i < pts.size(); ++i) {
        // An inner point takes the direction between its two neighbours, which keeps the joint
        // continuous; the ends use their single segment.
        Vector3 tangent = Normalized(pts[std::min(i + 1, pts.size() - 1)] - pts[i > 0 ? i - 1 : 0]);
        Vector3 side = Normalized(Cross(tangent, view.eye - pts[i]));
        // A segment pointing straight at the eye has no sideways direction of its own, so the
        // camera's up supplies one.
        if (SqrMagnitude(side) == 0.0f) side = Normalized(Cross(tangent, view.up));
        float t = along[i] / total;
        // Widths 0.1 to 0.3 at t = 0.5 give a full width of 0.2, so each edge lies 0.1 from the
        // line.
        float half = (startWidth + (endWidth - startWidth) * t) * 0.5f;
        Color c = LerpUnclamped(startColor, endColor, t);
        c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
        left[i] = {pts[i] - side * half, {0.0f, t}, c};
        right[i] = {pts[i] + side * half, {1.0f, t}, c};
    }
    // The whole ribbon sorts as one item, by the depth of its box centre along the view direction.
    queue.BeginBlend(nullptr, Dot(b.center - view.eye, view.forward));
    for (size_t i = 0; i + 1 < pts.size(); ++i)
        queue.AddBlendQuad(left[i], right[i], right[i + 1], left[i + 1]);
}

}  // namespace furrow
