#pragma once
// On the player's vehicle: equips the tool the farm it drives into needs, follows the farm's
// state while inside (the tool kind each state names), puts the tool away on leaving, and will
// not harvest with a full cargo.
#include <vector>

#include "engine/scene/Component.h"

namespace furrow {

class Collider;
class Farm;
class OnTriggerEnterListener;
class OnTriggerExitListener;
class OnTriggerStayListener;
class Tool;
class ToolManager;

class ToolSelector : public Component {
public:
    // Editor values.
    std::vector<Ref<Tool>> tools;
    Ref<OnTriggerEnterListener> onTriggerEnterListener;
    Ref<OnTriggerExitListener> onTriggerExitListener;
    Ref<OnTriggerStayListener> onTriggerStayListener;

    Farm* CurrentFarm() const { return currentFarm_.Get(); }

    void OnTriggerEnterEventHandler(Collider* other);
    void OnTriggerStayEvent(Collider* other);
    void OnTriggerExitEventHandler(Collider* other);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void PickFarm(Collider* other);
    void CheckForNewTool();
    void UnEquippTool();
    // Drops the picker claim on the farm last picked.
    void ReleaseFarm();

    Ref<ToolManager> toolManager_;
    Ref<Farm> currentFarm_;
    // The farm whose DoesHavePicker this selector set; it may outlive currentFarm_.
    Ref<Farm> pickedFarm_;
    bool listensForFull_ = false;
};

}  // namespace furrow
