/*
 * Opens and closes a panel, changing isActive_ before each PanelUpdate because the manager reads
 * it to count up or down.
 */
#include "game/ui/GameUIPanel.h"

#include "game/ui/GameUIPanelsManager.h"

namespace furrow {

void GameUIPanel::Show() {
    if (!gameObject()->ActiveInHierarchy() || isActive_) return;
    isActive_ = true;
    if (GameObject* c = content.Get()) c->SetActive(true);
    OnShow();
    OpenedEvent.Invoke();
    GameUIPanelsManager::PanelUpdate(*this);
}

void GameUIPanel::Hide() {
    if (!gameObject()->ActiveInHierarchy() || !isActive_) return;
    isActive_ = false;
    GameUIPanelsManager::PanelUpdate(*this);
    OnHide();
    ClosedEvent.Invoke();
    // Switched off last, so OnHide and the ClosedEvent listeners run before the content goes.
    if (GameObject* c = content.Get()) c->SetActive(false);
}

// A panel destroyed while open must still leave the shared count.
void GameUIPanel::OnDestroy() {
    if (!isActive_) return;
    isActive_ = false;
    GameUIPanelsManager::PanelUpdate(*this);
}

}  // namespace furrow
