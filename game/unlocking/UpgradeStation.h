#pragma once
// The station that opens the upgrade page. It is there only from its activation level on: below
// it, the station and its visuals are put away, and a level-up brings them back.
#include "engine/scene/GameObject.h"
#include "game/stations/Station_Base.h"

namespace furrow {

class UpgradeStation : public Station_Base<> {
public:
    // Stored under "UpgradeActivation" each time the level is found reached; nothing reads it.
    static bool IsActivated();
    static void SetIsActivated(bool value);

    void Start() override;
    // Reads the level number itself; the argument is not used.
    void OnLevelUp(int level);

    // Editor values.
    int activationLevel = 1;
    Ref<GameObject> visuals;
};

}  // namespace furrow
