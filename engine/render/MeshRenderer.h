#pragma once
// Draws the mesh of the MeshFilter on its object with its materials, lit by the scene's light.
#include "engine/render/MeshFilter.h"
#include "engine/render/RendererComponent.h"

namespace furrow {

class MeshRenderer : public RendererComponent {
public:
    Bounds WorldBounds() const override;
    void Collect(RenderQueue& queue, const RenderView& view) override;

private:
    MeshFilter* Filter() const;
    mutable Ref<MeshFilter> filter_;
};

}  // namespace furrow
