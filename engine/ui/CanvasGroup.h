#pragma once
// Settings for a whole subtree: its opacity (multiplied down nested groups), whether its
// widgets react to the pointer, and whether it catches the pointer at all. A group that does
// not block lets presses fall through to what lies below and to the game.
#include "engine/scene/Component.h"

namespace furrow {

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    void SetAlpha(float value) { alpha = value; }
    void SetInteractable(bool value) { interactable = value; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts = value; }
};

}  // namespace furrow
