#pragma once
// Opens on the game start.
#include "game/ui/GameUIPanel.h"

namespace furrow {

class GamePlayPanel : public GameUIPanel {
public:
    void Start() override;

protected:
    void OnShow() override {}
    void OnHide() override {}
};

}  // namespace furrow
