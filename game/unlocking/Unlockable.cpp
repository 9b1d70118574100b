/*
 * Takes a resource from a carrier in portions and switches an object between its locked and
 * unlocked groups. The stored paid amount is the one source of truth: each query reads it again
 * and compares it with the price. The trigger's stay event drives the payment, which stores the
 * new amount first, then refreshes the groups, then launches the flying model. The pace state
 * (paidCount, lastPaidTime, recentlyPaid) lives only in memory.
 */
#include "game/core/RunStatistics.h"
#include "game/unlocking/Unlockable.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Rigidbody.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/core/MathUtil.h"
#include "game/produce/PickupGraphics.h"
#include "game/produce/ResourcePickup.h"
#include "game/resources/ActionTrigger.h"

namespace furrow {

bool Unlockable::partialPaymentAllowed_ = true;

// With no provider the key is the bare prefix.
std::string Unlockable::PlayerPrefsKey() const {
    const IDProvider* provider = idProvider.Get();
    return "unlockable_" + (provider ? provider->ID() : std::string());
}

int Unlockable::PaidPrice() const { return Prefs::GetInt(PlayerPrefsKey(), 0); }

void Unlockable::SetPaidPrice(int paid) { Prefs::SetInt(PlayerPrefsKey(), paid); }

void Unlockable::Awake() {
    if (Image* icon = requiredResourceIcon.Get())
        if (const ResourceInfo* info = requiredResource.Get()) icon->SetSprite(info->Icon());
    agents.clear();
    for (NavMeshAgent* agent : gameObject()->GetComponentsInChildren<NavMeshAgent>(true))
        agents.emplace_back(agent);
    // Agents sleep while the price is unpaid and InvokeUnlocked wakes them; an object already paid
    // for leaves them as they were.
    if (PaidPrice() < price)
        for (auto& agent : agents)
            if (agent) agent->gameObject()->SetActive(false);
    UpdateUnlockState(false);
}

void Unlockable::Start() { UpdateUnlockState(false); }

void Unlockable::UpdateUnlockState(bool animate) {
    const int paid = PaidPrice();
    // A price of 0 counts as unlocked with nothing stored, since 0 >= 0.
    const bool unlocked = paid >= price;
    if (Animator* group = unlockedGroup.Get()) {
        group->gameObject()->SetActive(unlocked);
        // Runs after each portion, but the reveal plays only for the one that reaches the price:
        // later stay events return before paying. Listeners of PreUnlocked run with the group
        // active and its animation not yet triggered.
        if (unlocked && animate) {
            InvokePreUnlocked();
            group->SetTrigger("Animate");
        }
    }
    if (GameObject* locked = lockedGroup.Get()) locked->SetActive(!unlocked);
    if (TextMesh* text = requiredCountText.Get())
        text->SetText(MathUtil::GetAbbreviatedString(std::max(0, price - paid)));
}

void Unlockable::OnUnlockTrigger(Collider* other) {
    const int paid = PaidPrice();
    if (paid >= price) return;
    // The wait is read from the curve at the number of portions paid this visit. lastPaidTime
    // starts at the lowest float, so the first portion does not wait.
    if (timeBetweenPayments.Evaluate(static_cast<float>(paidCount)) >
        Time::GameTime() - lastPaidTime)
        return;
    if (!other || other->IsTrigger() || !other->AttachedRigidbody()) return;
    IResourceCarrier* carrier = ActionTrigger::CarrierOf(other);
    if (!carrier) return;
    ResourcePackPtr pack;
    for (const auto& p : carrier->Resources())
        if (p->resourceInfo.Get() == requiredResource.Get() && requiredResource) {
            pack = p;
            break;
        }
    const int remaining = price - paid;
    // With partial payment off, a pack of 2 against 3 remaining is refused. A full pack still goes
    // portion by portion.
    const bool allowed = pack && (PartialPaymentAllowed() || pack->count >= remaining);
    if (allowed) {
        const int portion =
            std::max(1, static_cast<int>(std::nearbyint(priceRatioPerPayment * static_cast<float>(price))));
        // Price 37 at ratio 0.1 gives 3.7, rounded to 4; with 35 paid and a pack of 5, min(4, 2,
        // 5) takes 2, so the price is never overshot.
        const int amount = std::min({portion, remaining, pack->count});
        if (amount > 0) {
            carrier->RemoveResource(requiredResource.Get(), amount);
            RunStatistics::ProducePaid(amount);
            SetPaidPrice(paid + amount);
            recentlyPaid = true;
            ++paidCount;
            lastPaidTime = Time::GameTime();
            UpdateUnlockState(true);
            const GameObject* from = carrier->CarrierObject();
            const GameObject* to = lockedGroup.Get();
            const Vector3 start = (from ? from->transform()->Position() : transform()->Position()) +
                                  Vector3(0, 1, 0);
            const Vector3 end = to ? to->transform()->Position() : transform()->Position();
            // The payment is already stored, so a missing graphic costs nothing but the flight.
            if (FlyingObject* flying = FlyingObject::Create(flyingObjectPrefab.Get(), start, end, nullptr)) {
                const ResourcePickup* pickup = requiredResource->PickupPrefab();
                if (PickupGraphics* model = pickup ? pickup->Graphics() : nullptr)
                    if (PickupGraphics* copy = PickupGraphics::Create(model)) {
                        copy->SetDisableOnParentDisable(true);
                        copy->transform()->SetParent(flying->transform(), false);
                        copy->transform()->SetLocalPosition(Vector3(0.0f));
                        copy->transform()->SetLocalScale(Vector3(2.0f));
                        copy->transform()->SetLocalRotation(QuatIdentity());
                    }
            }
            return;
        }
    }
    // Reached when nothing could be paid, which ends the streak: the next portion reads the curve
    // from 0 again. The early returns above keep the count.
    if (recentlyPaid) {
        recentlyPaid = false;
        paidCount = 0;
    }
}

void Unlockable::InvokeUnlocked() {
    Unlocked.Invoke();
    for (auto& agent : agents)
        if (agent) agent->gameObject()->SetActive(true);
}

}  // namespace furrow
