/*
 * Builds a JSON snapshot of the upgrade state. Both stored levels and the open flag are written in
 * every case, while the "buttons" member is added only for an active page, so a reader must treat
 * it as optional. The levels can be read through a default UpgradeData because they live under
 * fixed keys in Prefs and not in the page.
 */
#include "game/unlocking/UpgradeStateDump.h"

#include <nlohmann/json.hpp>

#include "engine/platform/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/unlocking/UpgradePageHandler.h"

namespace furrow {

namespace {

// The first text under the button, depth first: its label as shown.
const Text* LabelOf(const GameObject& object) {
    if (const auto* text = object.GetComponent<Text>()) return text;
    for (Transform* child : object.transform()->Children())
        if (const Text* text = LabelOf(*child->gameObject())) return text;
    return nullptr;
}

}  // namespace

nlohmann::ordered_json DumpUpgrades() {
    using json = nlohmann::ordered_json;
    UpgradePageHandler* page = UpgradePageHandler::Instance.Get();
    UpgradeData data;
    json out = {{"capacityIndex", data.CapacityUpgradeInndex()},
                {"speedIndex", data.SpeedUpgradeInndex()},
                {"pageOpen", page && page->IsActive()}};
    if (!page || !page->IsActive()) return out;
    // Rectangles in the 540 x 960 screen input timelines use, origin bottom left.
    const float sx = 540.0f / static_cast<float>(Screen::Width() > 0 ? Screen::Width() : 540);
    // On a 1080 x 1920 screen both factors are 0.5, so a button at x = 200 is written as 100. A
    // width or height of 0 or less is replaced by the target size, which gives a factor of 1 and
    // avoids a division by zero.
    const float sy = 960.0f / static_cast<float>(Screen::Height() > 0 ? Screen::Height() : 960);
    json buttons = json::array();
    // Skips a button that is missing, inactive itself or through a parent, or without a rectangle.
    // Entries must therefore be found by name and not by position in the array.
    auto put = [&](const char* name, Button* button) {
        if (!button || !button->gameObject()->ActiveInHierarchy()) return;
        const auto* rect = button->gameObject()->GetComponent<RectTransform>();
        if (!rect) return;
        const Rect r = rect->ScreenRect();
        const Text* label = LabelOf(*button->gameObject());
        buttons.push_back({{"name", name},
                           {"rect", json::array({r.x * sx, r.y * sy, r.width * sx, r.height * sy})},
                           {"interactable", button->IsInteractable()},
                           {"label", label ? label->GetText() : std::string()}});
    };
    put("capacity", page->capacityButton.Get());
    put("speed", page->speedButton.Get());
    put("worker0", page->workerButton.Get());
    put("worker1", page->workerButton_1.Get());
    // The page holds the exit as a plain object, so its Button is looked up here; put leaves the
    // entry out if it has none.
    if (GameObject* exit = page->exitButtonObject.Get()) put("close", exit->GetComponent<Button>());
    out["buttons"] = buttons;
    return out;
}

}  // namespace furrow
