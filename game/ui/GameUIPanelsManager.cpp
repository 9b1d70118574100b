/*
 * Counts a panel up or down by its state, which the caller has already changed.
 */
#include "game/ui/GameUIPanelsManager.h"

#include "game/ui/GameUIPanel.h"

namespace furrow {

void GameUIPanelsManager::PanelUpdate(const GameUIPanel& panel) {
    if (panel.IsPopup()) return;
    if (panel.IsActive()) {
        // Invoked before the increment, so IsAnyPanelActive is still false inside these listeners.
        if (activePanels == 0) OnAnyPanelShow.Invoke();
        ++activePanels;
    } else {
        --activePanels;
        if (activePanels == 0) OnAllPanelsHide.Invoke();
    }
}

}  // namespace furrow
