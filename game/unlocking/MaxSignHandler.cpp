/*
 * Keeps one badge at a time over this object while the load is full. OnBallCountChanged gets a
 * badge from the prefab and hands it a callback; when the badge ends, the callback schedules
 * another check, so the cycle repeats until a check finds the load no longer full or the object is
 * inactive.
 */
#include "game/unlocking/MaxSignHandler.h"

#include "engine/scene/GameObject.h"
#include "game/core/ComponentExtentions.h"
#include "game/core/GameResources.h"
#include "game/unlocking/MaxSign.h"

namespace furrow {

void MaxSignHandler::Awake() {
    PlayerResourceCount::OnResourceGetFull.Add(this, &MaxSignHandler::OnBallCountChanged);
}

void MaxSignHandler::Start() {
    // Catches a load that was already full before Awake registered the listener.
    OnBallCountChanged();
}

void MaxSignHandler::OnDisable() {
    PooledMonobehaviour::OnDisable();
    repeatPending_ = false;  // the waiting call went with the object
}

void MaxSignHandler::OnDestroy() {
    PlayerResourceCount::OnResourceGetFull.Remove(this, &MaxSignHandler::OnBallCountChanged);
}

void MaxSignHandler::OnBallCountChanged() {
    // A badge switched off without its end event leaves the handle set, so only an active one
    // counts as shown.
    if (MaxSign* shown = maxObject.Get(); shown && shown->gameObject()->ActiveSelf()) return;
    if (!PlayerResourceCount::HasResourceObject() || !PlayerMaxCapacity::HasResourceObject() ||
        !PlayerResourceCount::IsResourceFull())
        return;
    MaxSign* prefab = maxSignPrefab.Get();
    MaxSign* sign = prefab ? prefab->Get<MaxSign>(false) : nullptr;
    if (!sign) return;
    maxObject = sign;
    Ref<MaxSignHandler> self(this);
    sign->Initial(transform(), [self] {
        if (MaxSignHandler* handler = self.Get()) handler->OnMaxSignDone();
    });
}

void MaxSignHandler::OnMaxSignDone() {
    maxObject = nullptr;
    if (repeatPending_ || !gameObject()->ActiveInHierarchy()) return;
    repeatPending_ = true;
    ComponentExtentions::Invoke(
        this,
        [this] {
            repeatPending_ = false;
            OnBallCountChanged();
        },
        kRepeatDelay);
}

}  // namespace furrow
