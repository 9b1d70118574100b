#pragma once
// Base of the widgets the pointer works: a flag to switch it off, and a tint on its target
// graphic for the pressed and disabled states. The UI system finds the widget for a press by
// going up from the topmost graphic under the pointer to the nearest Selectable; a widget
// that is not interactable takes the press and does nothing with it.
#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace furrow {

class Graphic;

class Selectable : public Component {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;  // none: the graphic on the same object
    Color normalColor = Color{1, 1, 1, 1};
    Color pressedColor = Color{0.784f, 0.784f, 0.784f, 1};
    Color disabledColor = Color{0.784f, 0.784f, 0.784f, 0.502f};

    void SetInteractable(bool value) { interactable = value; }
    // Its own flag, active and enabled, and no enclosing canvas group switching widgets off.
    bool IsInteractable() const;
    // Held down with the pointer still over it.
    bool IsPressed() const { return pressed_; }
    Graphic* TargetGraphic() const;
    Color CurrentTint() const;

protected:
    friend class UISystem;
    // Window pixels. A press reaches OnPointerDown, then OnDrag each later frame it is held,
    // then OnPointerUp, and OnClick when it is released over the same widget.
    virtual void OnPointerDown(Vector2 /*screen*/) {}
    virtual void OnDrag(Vector2 /*screen*/) {}
    virtual void OnPointerUp() {}
    virtual void OnClick() {}

private:
    bool pressed_ = false;
};

}  // namespace furrow
