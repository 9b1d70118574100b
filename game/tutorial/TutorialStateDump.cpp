/*
 * Reports the tutorial's progress as JSON, starting from defaults that stand when there is no
 * manager and filling in what the manager and its drawer can tell.
 */
#include "game/tutorial/TutorialStateDump.h"

#include <nlohmann/json.hpp>

#include "game/tutorial/TutorialManager.h"

namespace furrow {

nlohmann::ordered_json DumpTutorial() {
    using json = nlohmann::ordered_json;
    json out = {{"finished", false}, {"step", nullptr}, {"target", nullptr}};
    const TutorialManager* manager = TutorialManager::Instance();
    if (!manager) return out;
    out["finished"] = !manager->IsTutorialAvailable();
    const TutorialBase* step = manager->CurrentStep();
    if (step && step->TutorialHelper()) out["step"] = step->TutorialHelper()->key;
    // IsShowing is false without a target, so Target() can be dereferenced inside this branch.
    if (const TutorialDrawer* drawer = manager->TutorialDrawer(); drawer && drawer->IsShowing()) {
        const Vector3 p = drawer->Target()->Position();
        out["target"] = json::array({p.x, p.y, p.z});
    }
    return out;
}

}  // namespace furrow
