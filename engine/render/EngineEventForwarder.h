#pragma once
// The usual wiring of window events into the engine: pointer and keys into the input system,
// resizes into the screen size, pause into the engine, quit as a quit request.
#include "engine/render/WindowEventHandler.h"

namespace furrow {

class Engine;
class InputSystem;

class EngineEventForwarder : public WindowEventHandler {
public:
    EngineEventForwarder(Engine& engine, InputSystem* input) : engine_(engine), input_(input) {}

    void OnQuit() override;
    void OnPause(bool paused) override;
    void OnResize(int width, int height) override;
    void OnPointerDown(Vector2 position) override;
    void OnPointerMove(Vector2 position) override;
    void OnPointerUp(Vector2 position) override;
    void OnKeyDown(KeyCode key) override;
    void OnKeyUp(KeyCode key) override;

    bool Paused() const { return paused_; }

private:
    Engine& engine_;
    InputSystem* input_;
    bool paused_ = false;
};

}  // namespace furrow
