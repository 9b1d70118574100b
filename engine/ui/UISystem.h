#pragma once
// Runs the screen UI: in the input phase (after the input system has sampled the pointer) it
// lays out every active canvas, finds the topmost raycast target under the pointer, and
// works the widgets (presses, clicks, toggle flips, slider drags); when the renderer asks, it
// lays the canvases out again and builds the frame's triangles.
//
// "Is the pointer over the UI?" is answered from the input phase's hit and holds for the
// whole frame, so a press that lands on a button reads as over the UI to the game's own
// input handling in that same frame, whatever the button's click then changes. The system
// answers the input system's own over-UI question too, so Input::IsPointerOverUi() and
// EventSystem agree.
//
// Draw order: canvases by sorting order, then depth first in hierarchy order, so later
// siblings draw on top and are hit first. Inactive objects and disabled components are
// neither drawn nor hit. Vertex colours multiply the (straight-alpha) texture; plain-colour
// quads sample a white texel of the sprite texture. Triangles turn counter-clockwise unless a
// negative scale mirrors them, so they are drawn without culling.
#include <vector>

#include "engine/render/DrawList2D.h"
#include "engine/time/Engine.h"
#include "engine/ui/RectTransform.h"

namespace furrow {

class GameObject;
class Graphic;
class InputSystem;
class Canvas;
class Selectable;
class Toggle;

class UISystem : public FrameSystem, public DrawList2DSource {
public:
    UISystem();
    ~UISystem() override;
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;
    static UISystem* Current();

    void BeginFrame() override;
    // Appends to the list (does not clear it).
    void BuildDrawList(DrawList2D& list, int windowWidth, int windowHeight) override;

    // As found in this frame's input phase.
    bool PointerOverUi() const { return pointerOverUi_; }
    GameObject* PointerTarget() const { return pointerTarget_.Get(); }

    // The topmost raycast target at a window point, with the layout as it is now.
    Graphic* Raycast(Vector2 screen);

private:
    struct Element {
        Graphic* graphic;
        UiPlacement placement;
        float alpha;  // of the enclosing canvas groups
        bool blocks;  // a raycast target no group lets the pointer through
    };
    void Collect(int screenWidth, int screenHeight);
    // Places the object below `parent` (or at it, for a root canvas) and walks its children.
    void Visit(GameObject* object, const UiPlacement& parent, bool root, float alpha, bool blocks);
    Graphic* HitTest(Vector2 screen) const;
    void ApplyWidgetState();
    void Emit(DrawList2D& list) const;

    std::vector<Element> elements_;
    std::vector<Selectable*> selectables_;
    std::vector<Canvas*> canvases_;  // scratch, reused every frame
    std::vector<Toggle*> toggles_;
    Ref<Selectable> pressed_;
    Ref<GameObject> pointerTarget_;
    bool pointerOverUi_ = false;
    InputSystem* input_ = nullptr;  // the input system asking us its over-UI question
};

}  // namespace furrow
