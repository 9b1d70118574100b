/*
 * A panel type that adds nothing to its base when shown or hidden.
 */
#pragma once
#include "game/ui/GameUIPanelSingletone.h"

namespace furrow {

class ShoppingPanel : public GameUIPanelSingletone<ShoppingPanel> {
protected:
    void OnShow() override {}
    void OnHide() override {}
};

}  // namespace furrow
