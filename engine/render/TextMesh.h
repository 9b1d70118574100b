#pragma once
// Text standing in the world, in its object's x-y plane (read from a camera looking along
// +z), unlit and blended. `characterSize` is the world height of one line.
#include <string>

#include "engine/math/Color.h"
#include "engine/render/RendererComponent.h"

namespace furrow {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class TextMesh : public RendererComponent {
public:
    // Content values.
    std::string text;
    float characterSize = 1.0f;
    Color color = Color::White();
    TextAnchor anchor = TextAnchor::MiddleCenter;
    float lineSpacing = 1.0f;

    const std::string& GetText() const { return text; }
    void SetText(std::string value) { text = std::move(value); }

    Bounds WorldBounds() const override;
    void Collect(RenderQueue& queue, const RenderView& view) override;

private:
    // Size of the laid-out text in line heights (width, lines).
    Vector2 Extent() const;
};

}  // namespace furrow
