#pragma once
// The capacity counter: "carried / capacity". A change of the carried count bounces the
// number; a change of the capacity only rewrites it.
#include "game/core/GameResourceDisplayer.h"
#include "game/core/GameResources.h"
#include "game/ui/UIDisplayerBouncer.h"

namespace furrow {

class CapacityDisplayer : public GameResourceDisplayer<PlayerResourceCount> {
public:
    Transform* IconTransform() const { return icon ? icon->transform() : nullptr; }

    void Start() override;
    void OnDestroy() override;
    void SetNewAnmount(int amount) override;
    void UpdateMaxDisplayer(int value);
    void PlayBounceAnima() override;

    Ref<UIDisplayerBouncer> uIDisplayerBouncer;

private:
    void ShowText();
};

}  // namespace furrow
