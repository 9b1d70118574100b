#pragma once
// Takes cash from a paying inventory in growing portions towards a price; each portion flies
// as a coin from the payer's start point (the vehicle) to the payer itself. One paying visit at
// a time: the last SetInitials wins.
#include "game/audio/HyperAudioEvent.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "game/produce/Inventory.h"
#include "game/produce/InventoryItem_Cash.h"
#include "game/splash/SplashData3D.h"
#include "game/splash/SplashObject3D.h"

namespace furrow {

class MoneyPayer : public Component {
public:
    // The first portion is the paying range's start (truncated), at most what is held.
    void SetInitials(Tamarind::Inventory::Inventory* inventory, Transform* splashStart, int unlockPrice);
    // Pays one portion towards what is still owed (unlockPrice − payedPrice) and returns what
    // was taken: never more than is held or owed, never negative. The next portion follows the
    // cash item's curve over stayTime.
    int PayMoney(int payedPrice, float stayTime);

    // Editor values.
    Ref<InventoryItem_Cash> cashItemInfo;
    Ref<SplashData3D> cashSplashPosData;
    Ref<SplashData3D> cashSplashRotData;
    Ref<SplashData3D> cashSplashScaleData;
    // Played for every coin sent (optional).
    Ref<HyperAudioEvent> coinSound;

    int cashValue = 0;
    int unlockPrice = 0;
    Ref<SplashObject3D> splashObject;
    Ref<Tamarind::Inventory::Inventory> Inventory;
    Ref<Transform> splashStart;

private:
    int HeldCash() const;
    void SendSplsah();
};

}  // namespace furrow
