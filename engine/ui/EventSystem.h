#pragma once
// The pointer-over-UI test game code asks before treating a press as its own.
namespace furrow {

class EventSystem {
public:
    // True when this frame's pointer is on a raycast target of an active canvas (no running
    // UI system: false). The mouse and the first touch are the same pointer here.
    static bool IsPointerOverGameObject();
    static bool IsPointerOverGameObject(int pointerId);
};

}  // namespace furrow
