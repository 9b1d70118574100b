/*
 * Turns the filter's mesh into draw entries, one per material, after culling its world bounds
 * against the camera and the shadow volume. The filter is found lazily and then kept.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/RenderQueue.h"
#include "engine/render/RenderView.h"
#include "engine/scene/Transform.h"

namespace furrow {

MeshFilter* MeshRenderer::Filter() const {
    if (!filter_) filter_.Reset(GetComponent<MeshFilter>());
    return filter_.Get();
}

Bounds MeshRenderer::WorldBounds() const {
    MeshFilter* f = Filter();
    auto mesh = f ? f->SharedMesh() : nullptr;
    if (!mesh) return {transform()->Position(), Vector3(0.0f)};
    return mesh->LocalBounds().Transformed(transform()->LocalToWorldMatrix());
}

void MeshRenderer::Collect(RenderQueue& queue, const RenderView& view) {
    MeshFilter* f = Filter();
    if (!f) return;
    auto mesh = f->SharedMesh();
    if (!mesh || mesh->indices.empty()) return;
    const Matrix4 model = transform()->LocalToWorldMatrix();
    const Bounds bounds = mesh->LocalBounds().Transformed(model);
    const bool inView = view.frustum.Intersects(bounds);
    // A caster outside the view can still throw a shadow into it, so it is queued with inView
    // false.
    const bool shadow = castShadows && view.shadows && view.shadowVolume.Intersects(bounds);
    if (!inView && !shadow) return;
    // Depth of the bounds' centre along the view direction; negative behind the eye.
    const float distance = Dot(bounds.center - view.eye, view.forward);
    auto add = [&](const Material* m, bool overlay) {
        MeshDraw d;
        d.mesh = mesh;
        d.material = m;
        d.model = model;
        d.color = ColorFor(m);
        d.textureST = TextureSTFor(m);
        d.inView = inView;
        d.castShadows = castShadows && !overlay;
        d.distance = distance;
        queue.meshes.push_back(std::move(d));
    };
    bool any = false;
    for (const auto& m : sharedMaterials)
        if (m) {
            add(m.Get(), false);
            any = true;
        }
    // Null slots are skipped, so {null, A} gives one draw; with no material set the mesh is still
    // queued once, with a null material.
    if (!any) add(nullptr, false);
    for (const auto& m : extraMaterials)
        if (m) add(m.Get(), true);
}

}  // namespace furrow
