/*
 * Turns an item index into a world position, rotation and scale: the index splits into row, column
 * and layer, these become a centred local offset, and the layout's transform places it in the
 * world.
 */
#include "game/produce/StackLayout_Grid3D.h"

#include "engine/scene/Transform.h"

namespace furrow::Tamarind::Stacking {

void StackLayout_Grid3D::IndexDecompose(int cellIndex, int& row, int& col, int& layer) const {
    const int r = rows * cols;
    if (r <= 0 || cols <= 0) {
        // Content with an empty grid must not divide by zero.
        row = col = 0;
        layer = cellIndex;
        return;
    }
    // With 2 rows and 3 columns, index 8 leaves 2 within its layer: row 0, column 2, layer 1.
    const int c = cellIndex % r;
    row = c / cols;
    col = c % cols;
    layer = cellIndex / r;
}

Vector3 StackLayout_Grid3D::FixedScale() const {
    const RendererComponent* ref = scaleReference.Get();
    if (!ref) return cellsScale;
    return Scale(Scale(ref->WorldBounds().Size(), ref->transform()->LocalScale()), cellsScale);
}

Vector3 StackLayout_Grid3D::FixedCenter() const {
    const RendererComponent* ref = scaleReference.Get();
    if (!ref) return center;
    // Lifts by half the scaled reference height: height 2 at scale 0.5 adds 0.5.
    return center + Vector3(0.0f, ref->WorldBounds().Size().y * 0.5f * cellsScale.y, 0.0f);
}

StackPlace StackLayout_Grid3D::IndexToWorldPosition(int cellIndex) const {
    int row = 0, col = 0, layer = 0;
    IndexDecompose(cellIndex, row, col, layer);
    const Vector3 size = FixedScale();
    // Three columns subtract 1, so columns 0 to 2 sit at -1, 0 and 1 steps; layers count up from
    // 0.
    const Vector3 local{(static_cast<float>(col) - (cols * 0.5f - 0.5f)) * (cellsSpace.x + size.x),
                        static_cast<float>(layer) * (cellsSpace.y + size.y),
                        (static_cast<float>(row) - (rows * 0.5f - 0.5f)) * (cellsSpace.z + size.z)};
    StackPlace place;
    place.position = transform()->TransformPoint(rotation * local + FixedCenter());
    place.rotation = transform()->Rotation() * rotation;
    place.scale = cellsScale;
    return place;
}

}  // namespace furrow::Tamarind::Stacking
