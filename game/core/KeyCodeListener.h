#pragma once
// Raises onKeyDown in each frame in which keyCode went down (once per press, not while held).
#include "engine/content/ConfigurableEvent.h"
#include "engine/input/Input.h"
#include "engine/scene/Component.h"

namespace furrow {

class KeyCodeListener : public Component {
public:
    void Update() override {
        if (Input::GetKeyDown(keyCode)) onKeyDown.Invoke();
    }

    KeyCode keyCode = KeyCode::None;
    ConfigurableEvent<> onKeyDown;
};

}  // namespace furrow
