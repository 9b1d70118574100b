#include "game/farming/Tool.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/farming/Plant.h"
#include "game/farming/PlantPointer.h"
#include "game/farming/ToolManager.h"

namespace furrow {

void Tool::Start() {
    EnsureBuffer();
}

void Tool::SetOwner(ToolManager* owner) {
    owner_ = owner;
}

void Tool::EnsureBuffer() {
    const size_t size = static_cast<size_t>(std::max(maxToolCapacity, 0));
    if (overlapsColliders.size() != size) overlapsColliders.assign(size, nullptr);
}

void Tool::Equip(ToolManager* owner) {
    SetOwner(owner);
    // A tool put away before its first frame never ran Start.
    EnsureBuffer();
    gameObject()->SetActive(true);
    Equipped.Invoke();
    waitForSeconds.emplace(interval);
}

void Tool::Unequip() {
    ++generation_;
    if (toolCoroutine) StopCoroutine(toolCoroutine);
    toolCoroutine = {};
    gameObject()->SetActive(false);
    Unequipped.Invoke();
    // Emptied in place rather than replaced: a work step cut short by this call ends at its
    // next entry, and putting a tool away allocates nothing.
    EnsureBuffer();
    std::fill(overlapsColliders.begin(), overlapsColliders.end(), nullptr);
}

void Tool::StartWorking() {
    // Equipped again without being put away: one routine is enough.
    if (toolCoroutine) StopCoroutine(toolCoroutine);
    const uint32_t generation = ++generation_;
    Coroutine routine = StartCoroutine(WorkRoutine());
    // The first tick may have put this tool away (a farm state change), and maybe equipped it
    // again with a routine of its own: this one then belongs to nobody.
    if (generation != generation_) {
        StopCoroutine(routine);
        return;
    }
    toolCoroutine = std::move(routine);
}

Routine Tool::WorkRoutine() {
    for (;;) {
        BeforeWork();
        Work();
        co_await *waitForSeconds;
    }
}

void Tool::Work() {
    if (overlapsColliders.empty()) return;
    const int n = Query(overlapsColliders.data(), static_cast<int>(overlapsColliders.size()));
    // Indexed afresh each time: a plant's reaction may put this tool away mid-step.
    for (int i = 0; i < n && static_cast<size_t>(i) < overlapsColliders.size(); ++i) {
        Collider* collider = overlapsColliders[static_cast<size_t>(i)];
        if (!collider) return;
        auto* pointer = collider->GetComponent<PlantPointer>();
        Plant* plant = pointer ? pointer->GetPlant() : nullptr;
        if (!plant) continue;  // a content error; the other plants still get worked
        WorkOn(*plant);
    }
}

}  // namespace furrow
