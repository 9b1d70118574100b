#pragma once
// What the window reports while its events are pumped. Positions are pixels of the drawable
// area with the origin at the bottom left; the pointer is the left mouse button or the first
// finger.
#include "engine/input/KeyCode.h"
#include "engine/math/Math.h"

namespace furrow {

class WindowEventHandler {
public:
    virtual ~WindowEventHandler() = default;
    virtual void OnQuit() {}
    // Minimised or sent to the background (true), and back (false).
    virtual void OnPause(bool /*paused*/) {}
    virtual void OnResize(int /*width*/, int /*height*/) {}
    virtual void OnPointerDown(Vector2 /*position*/) {}
    virtual void OnPointerMove(Vector2 /*position*/) {}
    virtual void OnPointerUp(Vector2 /*position*/) {}
    virtual void OnKeyDown(KeyCode /*key*/) {}
    virtual void OnKeyUp(KeyCode /*key*/) {}
};

}  // namespace furrow
