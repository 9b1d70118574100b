#pragma once
// Opens the upgrade page for the player's vehicle once it has stayed on the station for the
// activation time. The wait runs on the vehicle's upgrade manager; leaving cancels it, but a
// page already open stays open.
#include "game/stations/StationActivator_Base.h"
#include "game/unlocking/PlayerUpgradeManager.h"

namespace furrow {

class UpgradeStationActivator : public StationActivator_Base<> {
public:
    void OnEnterTrigger(Collider* other) override;
    void OnExitTrigger(Collider* other) override;
    Routine StationAction() override;

    // True while the page was opened by this visit.
    bool IsActive() const { return isActive_; }
    int VisitorCount() const override { return visiting_ ? 1 : 0; }

    // The manager on a "Player" collider's attached body; none for anything else.
    static PlayerUpgradeManager* FindVisitor(Collider* other);

    // The visiting vehicle's manager.
    Ref<PlayerUpgradeManager> upgradeable;

private:
    bool isActive_ = false;
    bool visiting_ = false;
};

}  // namespace furrow
