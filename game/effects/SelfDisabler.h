#pragma once
// A target for animation events and editor-wired events that should put an object away.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace furrow {

class SelfDisabler : public Component {
public:
    void DisableSelf() { gameObject()->SetActive(false); }
};

}  // namespace furrow
