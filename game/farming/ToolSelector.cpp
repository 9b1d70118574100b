/*
 * Turns trigger contacts and farm state changes into tool choices. Entering or staying in a farm's
 * trigger leads to PickFarm, which claims the farm, subscribes to its state changes and runs
 * CheckForNewTool, as does each later state change. UnEquippTool ends the subscription and puts
 * the tool away, on exit or when the cargo is full. currentFarm_ is the farm being worked, while
 * pickedFarm_ is the one whose DoesHavePicker flag is held; after a full cargo that claim lasts
 * until exit, the pick of another farm, or destruction.
 */
#include "game/farming/ToolSelector.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameResources.h"
#include "game/core/OnTriggerEnterListener.h"
#include "game/core/OnTriggerExitListener.h"
#include "game/core/OnTriggerStayListener.h"
#include "game/farming/Farm.h"
#include "game/farming/FarmDataContainer.h"
#include "game/farming/FarmPointer.h"
#include "game/farming/FarmState.h"
#include "game/farming/Tool.h"
#include "game/farming/ToolManager.h"
#include "game/farming/ToolTypeEnum.h"
#include "game/unlocking/UnlockableHandler.h"

namespace furrow {

namespace {

bool IsCargoFull() {
    // Without the progress values there is no cargo to fill.
    return PlayerResourceCount::HasResourceObject() && PlayerMaxCapacity::HasResourceObject() &&
           PlayerResourceCount::IsResourceFull();
}

}  // namespace

void ToolSelector::Awake() {
    toolManager_ = GetComponent<ToolManager>();
    if (auto* l = onTriggerEnterListener.Get())
        l->OnTrigger().AddListener(this, &ToolSelector::OnTriggerEnterEventHandler);
    if (auto* l = onTriggerStayListener.Get())
        l->OnTrigger().AddListener(this, &ToolSelector::OnTriggerStayEvent);
    if (auto* l = onTriggerExitListener.Get())
        l->OnTrigger().AddListener(this, &ToolSelector::OnTriggerExitEventHandler);
}

void ToolSelector::Start() {
    if (ToolManager* manager = toolManager_.Get()) manager->SetEquippedTool(nullptr);
    // The manager only puts away a tool it equipped itself, so every listed tool is also put away
    // here, whatever state it began in.
    for (const Ref<Tool>& tool : tools)
        if (Tool* t = tool.Get()) t->Unequip();
    PlayerResourceCount::OnResourceGetFull.Add(this, &ToolSelector::UnEquippTool);
    // Lets OnDestroy skip the removal when Start never ran.
    listensForFull_ = true;
}

void ToolSelector::OnDestroy() {
    if (listensForFull_)
        PlayerResourceCount::OnResourceGetFull.Remove(this, &ToolSelector::UnEquippTool);
    if (Farm* farm = currentFarm_.Get())
        farm->StateChangedEvent.Remove(this, &ToolSelector::CheckForNewTool);
    currentFarm_ = nullptr;
    ReleaseFarm();
}

void ToolSelector::OnTriggerEnterEventHandler(Collider* other) {
    PickFarm(other);
}
// Staying counts as well as entering, so a farm that unlocks while the vehicle is already inside
// is picked up without leaving first.
void ToolSelector::OnTriggerStayEvent(Collider* other) {
    PickFarm(other);
}

void ToolSelector::PickFarm(Collider* other) {
    // One farm at a time: contacts with others are ignored until this one is let go.
    if (currentFarm_) return;
    Farm* farm = Farm::FromCollider(other);
    if (!farm || !farm->HasUnlocked()) return;
    // Matters when a full cargo dropped farm A and farm B is touched before A is left: A's claim
    // must end before pickedFarm_ moves to B.
    if (pickedFarm_.Get() != farm) ReleaseFarm();
    farm->DoesHavePicker = true;
    pickedFarm_ = farm;
    currentFarm_ = farm;
    // Subscribed before the check, because the check may call UnEquippTool, which has to find the
    // listener in order to remove it.
    farm->StateChangedEvent.Add(this, &ToolSelector::CheckForNewTool);
    CheckForNewTool();
}

void ToolSelector::OnTriggerExitEventHandler(Collider* other) {
    Farm* farm = Farm::FromCollider(other);
    if (!farm) return;
    if (farm == currentFarm_.Get()) UnEquippTool();
    // Also after the full-cargo signal already let go of the farm: otherwise the farm would
    // keep claiming a picker and workers would pass it by for good.
    if (farm == pickedFarm_.Get()) ReleaseFarm();
}

void ToolSelector::ReleaseFarm() {
    if (Farm* farm = pickedFarm_.Get()) farm->DoesHavePicker = false;
    pickedFarm_ = nullptr;
}

void ToolSelector::CheckForNewTool() {
    Farm* farm = currentFarm_.Get();
    if (!farm) return;
    FarmState* state = farm->CurrentState();
    ToolTypeEnum* kind = state ? state->ToolType() : nullptr;
    // Only harvesting depends on cargo space; seeding and watering tools are equipped even with a
    // full load.
    if (kind && kind->Type() == ToolType::Harvester && IsCargoFull()) {
        UnEquippTool();
        return;
    }
    ToolManager* manager = toolManager_.Get();
    if (!manager) return;
    // Equipping the same tool again would restart its work routine, so a tool of the right kind is
    // left running.
    if (Tool* equipped = manager->EquippedTool(); equipped && equipped->Type() == kind) return;
    if (!kind) return;  // a state without a tool keeps what is equipped
    for (const Ref<Tool>& tool : tools) {
        Tool* t = tool.Get();
        if (t && t->Type() == kind) {
            manager->SetEquippedTool(t);
            return;
        }
    }
}

void ToolSelector::UnEquippTool() {
    Farm* farm = currentFarm_.Get();
    if (!farm) return;
    farm->StateChangedEvent.Remove(this, &ToolSelector::CheckForNewTool);
    // Cleared before the tool is put away, so a nested call triggered by that returns at the check
    // above.
    currentFarm_ = nullptr;
    if (ToolManager* manager = toolManager_.Get()) manager->SetEquippedTool(nullptr);
}

}  // namespace furrow
