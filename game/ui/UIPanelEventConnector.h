#pragma once
// Hands its panel's show and hide to a PanelEvent while enabled.
#include "engine/scene/Component.h"
#include "game/ui/GameUIPanel.h"
#include "game/ui/PanelEvent.h"

namespace furrow {

class UIPanelEventConnector : public Component {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    Ref<PanelEvent> panelEvent;
    Ref<GameUIPanel> uiPanel;

private:
    void Drop();
};

}  // namespace furrow
