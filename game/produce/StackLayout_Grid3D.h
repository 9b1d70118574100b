#pragma once
// Cells fill a grid `cols` across and `rows` deep, centred on the layout, then stack upward in
// layers. With a scale reference the cell size follows that renderer's size.
#include "engine/render/RendererComponent.h"
#include "game/produce/StackLayout.h"

namespace furrow::Tamarind::Stacking {

class StackLayout_Grid3D : public StackLayout {
public:
    // Editor values.
    int rows = 1;
    int cols = 1;
    Vector3 center{0.0f};
    Quaternion rotation = QuatIdentity();
    Vector3 cellsSpace{0.0f};
    Vector3 cellsScale{1.0f};
    Ref<RendererComponent> scaleReference;

    // A grid with no cells puts everything in row 0, column 0 of its layer.
    void IndexDecompose(int cellIndex, int& row, int& col, int& layer) const;
    Vector3 FixedScale() const;
    Vector3 FixedCenter() const;
    StackPlace IndexToWorldPosition(int cellIndex) const override;
};

}  // namespace furrow::Tamarind::Stacking
