/*
 * Turns a sprite into one blended quad in world space, centred on its object. Collect drops it
 * when its bounds miss the camera's frustum, then works out tint, corners and texture coordinates
 * before queueing it.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/RenderQueue.h"
#include "engine/render/RenderView.h"
#include "engine/scene/Transform.h"

namespace furrow {

Bounds SpriteRenderer::WorldBounds() const {
    Bounds local{Vector3(0.0f), Vector3(size.x * 0.5f, size.y * 0.5f, 0.0f)};
    return local.Transformed(transform()->LocalToWorldMatrix());
}

void SpriteRenderer::Collect(RenderQueue& queue, const RenderView& view) {
    const Matrix4 m = transform()->LocalToWorldMatrix();
    const Bounds b =
        Bounds{Vector3(0.0f), Vector3(size.x * 0.5f, size.y * 0.5f, 0.0f)}.Transformed(m);
    if (!view.frustum.Intersects(b)) return;
    Color c = color;
    // The tint multiplies per channel, so a red of 0.5 under a material red of 0.5 draws as 0.25.
    if (HasPropertyBlock() || SharedMaterial()) {
        Color t = ColorFor(SharedMaterial());
        c = {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a};
    }
    auto at = [&](float x, float y) {
        return Vector3(m * Vector4(x * size.x, y * size.y, 0.0f, 1.0f));
    };
    // A flip swaps the texture coordinates and leaves the corners alone: flipX gives u0 = 1 and u1
    // = 0. Unflipped, the bottom corners take v = 1.
    float u0 = flipX ? 1.0f : 0.0f, u1 = 1.0f - u0;
    float v0 = flipY ? 0.0f : 1.0f, v1 = 1.0f - v0;  // v = 0 is the picture's top row
    // The distance is measured along the view direction, not straight to the eye. BeginBlend must
    // precede the quad, which is counted into the last item begun.
    queue.BeginBlend(sprite.get(), Dot(b.center - view.eye, view.forward));
    queue.AddBlendQuad({at(-0.5f, -0.5f), {u0, v0}, c}, {at(0.5f, -0.5f), {u1, v0}, c},
                       {at(0.5f, 0.5f), {u1, v1}, c}, {at(-0.5f, 0.5f), {u0, v1}, c});
}

}  // namespace furrow
