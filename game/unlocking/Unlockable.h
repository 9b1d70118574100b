#pragma once
// A locked object paid for with a resource kind instead of cash. A resource carrier staying in
// its volume hands the resource over in portions, each flying as the kind's pickup model to the
// locked group, at a pace that speeds up over a visit. The paid amount is stored after every
// portion under "unlockable_" + id. Once the price is reached the locked group goes, the
// unlocked group shows and plays its reveal, whose end (an animation event calling
// InvokeUnlocked) wakes the object's navigation agents.
#include <limits>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/math/Curve.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Delegate.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/render/TextMesh.h"
#include "game/resources/FlyingObject.h"
#include "game/resources/IDProvider.h"
#include "game/resources/IResourceCarrier.h"

namespace furrow {

class Unlockable : public Component {
public:
    // Shared by every unlockable: whether a carrier holding less than what remains may pay.
    static bool PartialPaymentAllowed() { return partialPaymentAllowed_; }
    static void SetPartialPaymentAllowed(bool allowed) { partialPaymentAllowed_ = allowed; }

    Delegate<> PreUnlocked;
    Delegate<> Unlocked;

    virtual std::string PlayerPrefsKey() const;
    bool IsUnlocked() const { return PaidPrice() >= price; }
    int Price() const { return price; }
    int PaidPrice() const;
    ResourceInfo* RequiredResource() const { return requiredResource.Get(); }

    void Awake() override;
    void Start() override;
    virtual void UpdateUnlockState(bool animate);

    // The payment step, for a trigger listener's stay event.
    void OnUnlockTrigger(Collider* other);
    // Meant for the end of the unlocked group's reveal.
    virtual void InvokeUnlocked();

    // Editor values.
    Ref<ResourceInfo> requiredResource;
    Ref<FlyingObject> flyingObjectPrefab;
    int price = 10;
    float priceRatioPerPayment = 0.1f;
    Curve timeBetweenPayments = Curve::Constant(0.2f);
    Ref<GameObject> lockedGroup;
    Ref<Image> requiredResourceIcon;
    Ref<TextMesh> requiredCountText;
    Ref<Animator> unlockedGroup;
    Ref<IDProvider> idProvider;
    int requiredLevel = 0;       // read by nothing
    int64_t paidVibration = 0;  // read by nothing

    std::vector<Ref<NavMeshAgent>> agents;
    bool recentlyPaid = false;
    int paidCount = 0;
    float lastPaidTime = std::numeric_limits<float>::lowest();

protected:
    void InvokePreUnlocked() { PreUnlocked.Invoke(); }

private:
    void SetPaidPrice(int paid);
    static bool partialPaymentAllowed_;
};

}  // namespace furrow
