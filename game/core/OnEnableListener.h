#pragma once
// Raises onEnable whenever the component is enabled.
#include "engine/content/ConfigurableEvent.h"
#include "engine/scene/Component.h"

namespace furrow {

class OnEnableListener : public Component {
public:
    void OnEnable() override;

    ConfigurableEvent<> onEnable;
};

}  // namespace furrow
