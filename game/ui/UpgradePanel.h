/*
 * A distinct panel type whose own show and hide hooks do nothing.
 */
#pragma once
#include "game/ui/GameUIPanelSingletone.h"

namespace furrow {

class UpgradePanel : public GameUIPanelSingletone<UpgradePanel> {
protected:
    void OnShow() override {}
    void OnHide() override {}
};

}  // namespace furrow
