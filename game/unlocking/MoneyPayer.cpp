/*
 * Moves cash from an inventory towards a price, one portion per call, and sends a coin flying for
 * each portion taken. SetInitials binds the inventory, start point and price and picks the first
 * portion; PayMoney takes the current portion and then stores the size of the next in cashValue.
 * The sum paid so far is not kept here: the caller passes it in with each call. The coin is
 * display only, as the cash has already left the inventory when it is sent.
 */
#include "game/unlocking/MoneyPayer.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/math/Numbers.h"
#include "engine/scene/GameObject.h"
#include "game/core/RunStatistics.h"
#include "game/audio/VibrationManager.h"
#include "game/produce/Pickup.h"
#include "game/produce/PickupGraphics.h"
#include "game/splash/SplashHandler.h"
#include "game/splash/SplashPosition_Vector3.h"
#include "game/splash/SplashRotation_Vector3.h"
#include "game/splash/SplashScale_Vector3.h"

namespace furrow {

int MoneyPayer::HeldCash() const {
    const Tamarind::Inventory::Inventory* inventory = Inventory.Get();
    const InventoryItem_Cash* cash = cashItemInfo.Get();
    // A missing inventory or cash item counts as holding nothing. The result is never negative,
    // which the clamps from 0 to HeldCash() rely on.
    return inventory && cash ? std::max(inventory->GetItemAmount(cash->ItemName()), 0) : 0;
}

void MoneyPayer::SetInitials(Tamarind::Inventory::Inventory* inventory, Transform* start, int price) {
    Inventory = inventory;
    splashStart = start;
    unlockPrice = price;
    const float first = cashItemInfo ? cashItemInfo->payingMoneyValueRange.x : 1.0f;
    cashValue = std::clamp(TruncToInt(first), 0, HeldCash());
}

int MoneyPayer::PayMoney(int payedPrice, float stayTime) {
    // The portion was chosen in an earlier call and not limited to the cash held, which may also
    // have changed since.
    cashValue = std::clamp(cashValue, 0, HeldCash());
    // With a price of 100, 95 paid and a portion of 20, only the 5 owed are taken; with 50 paid,
    // the full 20.
    const int owed = std::max(unlockPrice - payedPrice, 0);
    // A price lowered below what was paid owes nothing: a negative removal would add cash.
    const int amount = payedPrice + cashValue > unlockPrice ? owed : cashValue;
    if (amount > 0 && Inventory && cashItemInfo) {
        // The statistic gets the difference in the held amount, so it records what really left the
        // inventory, not what was asked for.
        const int held = Inventory->GetItemAmount(cashItemInfo->ItemName());
        Inventory->Remove(cashItemInfo->ItemName(), amount);
        RunStatistics::CashSpent(held - Inventory->GetItemAmount(cashItemInfo->ItemName()));
    }
    if (const InventoryItem_Cash* cash = cashItemInfo.Get()) {
        // With a range of 10 to 50 and a curve value of 0.25, the next portion is 10 + 40 * 0.25 =
        // 20.
        const float t = Clamp01(cash->payingCashValueCurve.Evaluate(stayTime));
        const Vector2 range = cash->payingMoneyValueRange;
        cashValue = RoundToInt(range.x + (range.y - range.x) * t);
    }
    if (amount > 0) SendSplsah();
    return amount;
}

void MoneyPayer::SendSplsah() {
    SplashHandler* handler = SplashHandler::Instance();
    SplashData3D* posData = cashSplashPosData.Get();
    GameObject* prefab = cashItemInfo ? cashItemInfo->PickupPrefab() : nullptr;
    const Pickup* pickup = prefab ? prefab->GetComponent<Pickup>() : nullptr;
    // The coin is created before it is known whether it can fly, so each branch below that sends
    // nothing switches it off.
    PickupGraphics* coin = pickup ? PickupGraphics::Create(pickup->Graphics()) : nullptr;
    if (handler && posData && coin) {
        posData->SetGraphic(coin->gameObject());
        if (SplashObject3D* object = handler->Get3DSplashObject(posData)) {
            splashObject = object;
            Transform* target = object->transform();
            const Vector3 from = splashStart ? splashStart->Position() : transform()->Position();
            std::vector<std::shared_ptr<Tamarind::Splash::ISplashLerper>> lerpers{
                std::make_shared<SplashPosition_Vector3>(from, transform()->Position(),
                                                         posData->GetDuration(), target, posData)};
            if (SplashData3D* rot = cashSplashRotData.Get())
                lerpers.push_back(std::make_shared<SplashRotation_Vector3>(
                    Vector3(0.0f), Vector3(0.0f), rot->GetDuration(), target, rot));
            if (SplashData3D* scale = cashSplashScaleData.Get())
                lerpers.push_back(std::make_shared<SplashScale_Vector3>(
                    Vector3(1.0f), Vector3(1.0f), scale->GetDuration(), target, scale));
            // A splash that cannot start would leave the coin standing where it was taken.
            if (handler->StartSplash(lerpers, object).front() < 0)
                object->gameObject()->SetActive(false);
        } else {
            coin->gameObject()->SetActive(false);
        }
    } else if (coin) {
        coin->gameObject()->SetActive(false);
    }
    MonetizationTools::VibrationManager::CLICK();
    if (coinSound) coinSound->PlayClip();
}

}  // namespace furrow
