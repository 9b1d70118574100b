/*
 * Hands window events to the engine, the screen size and the input system as they arrive, with
 * pause the one event that is filtered against remembered state.
 */
#include "engine/render/EngineEventForwarder.h"

#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/time/Engine.h"

namespace furrow {

void EngineEventForwarder::OnQuit() {
    engine_.RequestQuit();
}

void EngineEventForwarder::OnPause(bool paused) {
    // Minimise and background can both arrive for one trip away; tell the game once.
    if (paused == paused_) return;
    paused_ = paused;
    engine_.SetPaused(paused);
}

void EngineEventForwarder::OnResize(int width, int height) {
    Screen::SetSize(width, height);
}
void EngineEventForwarder::OnPointerDown(Vector2 p) {
    // The input system is optional: with a null pointer, pointer and key events are dropped, while
    // quit, pause and resize still work.
    if (input_) input_->PointerDown(p);
}
void EngineEventForwarder::OnPointerMove(Vector2 p) {
    if (input_) input_->PointerMove(p);
}
void EngineEventForwarder::OnPointerUp(Vector2 p) {
    if (input_) input_->PointerUp(p);
}
void EngineEventForwarder::OnKeyDown(KeyCode key) {
    if (input_) input_->KeyDown(key);
}
void EngineEventForwarder::OnKeyUp(KeyCode key) {
    if (input_) input_->KeyUp(key);
}

}  // namespace furrow
