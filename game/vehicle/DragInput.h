#pragma once
// A floating joystick: where the finger comes down is the anchor; the offset from it gives a
// ground direction (screen right = world +x, screen up = world +z) and a strength from 0 to 1
// up to a radius of a fraction of the screen height, beyond which the anchor is dragged along.
#include "engine/content/Asset.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Delegate.h"

namespace furrow {

class DragInput : public Component {
public:
    void Update() override;

    bool IsDragging() const { return _isDragging; }
    Vector3 InitialMousePos() const { return initialMousePos_; }
    Vector3 MousePos() const { return mousePos_; }
    Vector3 Direction() const { return direction_; }
    float Ratio() const { return ratio_; }
    // Computed at each read, so it follows the screen size.
    float Radius() const;
    // A drag in progress starts afresh from where the finger is now: no direction, no
    // strength until it moves again.
    void Reanchor();

    Delegate<> DragStarted;
    Delegate<> Dragging;
    Delegate<> DragFinished;
    float radiusMultiplier = 0.05f;

protected:
    // On a change only: raises DragStarted or DragFinished.
    void SetIsDragging(bool value);

private:
    bool _isDragging = false;
    Vector3 initialMousePos_{0.0f};
    Vector3 mousePos_{0.0f};
    Vector3 direction_{0.0f};
    float ratio_ = 0.0f;
};

// Hands out the one live DragInput, finding or creating it on demand (a created one lives
// and dies with the active scene).
class DragInputProvider : public Asset {
public:
    DragInput* GetDragInput();

    Ref<DragInput> prefab;

private:
    Ref<DragInput> instance;
};

}  // namespace furrow
