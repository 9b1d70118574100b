#pragma once
// Waits for the first tap; the tap closes it and raises the game start.
#include "game/ui/GameUIPanel.h"

namespace furrow {

class StartPanel : public GameUIPanel {
public:
    // Opens itself before the first frame: a panel that was never open could not be closed
    // by the tap, and would stay on screen over the game.
    void Start() override;
    void TapToStart();

protected:
    void OnShow() override {}
    void OnHide() override {}
};

}  // namespace furrow
