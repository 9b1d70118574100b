#pragma once
// Trigger events for code subscribers: each volume event calls the matching callbacks with the
// other collider (none set: the event is ignored).
#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"
#include "engine/scene/Delegate.h"

namespace furrow {

class SimpleTrigger : public Component {
public:
    // The collider on this object, taken each time the component is enabled.
    Collider* MyCollider() const { return myCollider_.Get(); }

    Delegate<Collider*> onTriggerEnterEvent;
    Delegate<Collider*> onTriggerStayEvent;
    Delegate<Collider*> onTriggerExitEvent;

    void OnEnable() override;
    void OnTriggerEnter(Collider* other) override;
    void OnTriggerStay(Collider* other) override;
    void OnTriggerExit(Collider* other) override;

private:
    Ref<Collider> myCollider_;
};

}  // namespace furrow
