/*
 * Shows or hides the station by comparing the current level with its activation level, once at
 * Start and again whenever LevelNumber calls back.
 */
#include "game/unlocking/UpgradeStation.h"

#include "game/core/BoolPrefs.h"
#include "game/core/GameResources.h"

namespace furrow {

bool UpgradeStation::IsActivated() {
    return GetBool("UpgradeActivation");
}
void UpgradeStation::SetIsActivated(bool value) {
    SetBool("UpgradeActivation", value);
}

void UpgradeStation::Start() {
    // Never removed here: the registry drops its listeners when the scene ends.
    if (LevelNumber::HasResourceObject()) LevelNumber::Register(this, &UpgradeStation::OnLevelUp);
    // Applies the level already reached without waiting for a change.
    OnLevelUp(0);
}

void UpgradeStation::OnLevelUp(int /*level*/) {
    const bool reached =
        LevelNumber::HasResourceObject() && LevelNumber::Value() >= activationLevel;
    // The listener stays registered while the object is inactive, which lets a later level-up show
    // it again.
    gameObject()->SetActive(reached);
    if (GameObject* v = visuals.Get()) v->SetActive(reached);
    if (reached) SetIsActivated(true);
}

}  // namespace furrow
