#pragma once
// A picture on a quad in its object's x-y plane, seen from either side, unlit and blended.
#include <memory>

#include "engine/math/Color.h"
#include "engine/render/Image2D.h"
#include "engine/render/RendererComponent.h"

namespace furrow {

class SpriteRenderer : public RendererComponent {
public:
    // Content values.
    Color color = Color::White();
    Vector2 size{1.0f};  // world units before the object's scale
    bool flipX = false;
    bool flipY = false;

    // None draws a plain coloured quad.
    std::shared_ptr<const Image2D> sprite;

    Bounds WorldBounds() const override;
    void Collect(RenderQueue& queue, const RenderView& view) override;
};

}  // namespace furrow
