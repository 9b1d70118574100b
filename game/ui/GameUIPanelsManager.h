#pragma once
// The run-wide count of open panels (popups aside), with a call when the first one opens and
// when the last one closes.
#include "engine/scene/Delegate.h"

namespace furrow {

class GameUIPanel;

class GameUIPanelsManager {
public:
    GameUIPanelsManager() = delete;

    static inline Delegate<> OnAnyPanelShow;
    static inline Delegate<> OnAllPanelsHide;
    static inline int activePanels = 0;

    static bool IsAnyPanelActive() { return activePanels > 0; }
    // After a panel opened or closed.
    static void PanelUpdate(const GameUIPanel& panel);
};

}  // namespace furrow
