/*
 * Routes a PanelEvent's show and hide calls to the panel on its own object while this component is
 * enabled.
 */
#include "game/ui/UIPanelEventConnector.h"

namespace furrow {

void UIPanelEventConnector::Awake() {
    uiPanel = GetComponent<GameUIPanel>();
}

void UIPanelEventConnector::OnEnable() {
    PanelEvent* event = panelEvent.Get();
    if (!event) return;
    // The callbacks capture a reference to the panel and not this connector, so a call made after
    // the panel is gone does nothing.
    Ref<GameUIPanel> panel = uiPanel;
    event->RegisterShowListener([panel] {
        if (GameUIPanel* p = panel.Get()) p->Show();
    });
    event->RegisterHideListener([panel] {
        if (GameUIPanel* p = panel.Get()) p->Hide();
    });
}

void UIPanelEventConnector::Drop() {
    if (PanelEvent* event = panelEvent.Get()) {
        event->UnregisterShowListener();
        event->UnregisterHideListener();
    }
}

void UIPanelEventConnector::OnDisable() {
    Drop();
}

void UIPanelEventConnector::OnDestroy() {
    Drop();
}

}  // namespace furrow
