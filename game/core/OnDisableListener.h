#pragma once
// Raises onDisable whenever the component is disabled.
#include "engine/content/ConfigurableEvent.h"
#include "engine/scene/Component.h"

namespace furrow {

class OnDisableListener : public Component {
public:
    void OnDisable() override;

    ConfigurableEvent<> onDisable;
};

}  // namespace furrow
