#include "game/unlocking/Unlocker.h"

#include "game/core/BoolPrefs.h"
#include "game/core/ComponentExtentions.h"

namespace furrow {

void Unlocker::Start() {
    ComponentExtentions::Invoke(this, [this] { CheckForActivation(); });
}

void Unlocker::CheckForActivation() {
    for (auto& object : myObjects)
        if (object) object->SetActive(true);
    if (!data.IsObjectLockedByDefault() && !GetBool(data.PrefsKey(), false)) {
        SetBool(data.PrefsKey(), true);
        StartCoroutine(Hide());
        return;
    }
    if (!IsUnlocked() && (GetBool(data.PrefsKey(), data.IsObjectLockedByDefault()) || data.ShowUnlocker())) {
        Show();
        return;
    }
    StartCoroutine(Hide());
}

void Unlocker::Show() {
    if (unlockedObject) unlockedObject->SetActive(data.Preview());
    SetBool(data.PrefsKey(), true);
    gameObject()->SetActive(true);
}

Routine Unlocker::Hide() {
    if (unlockedObject) unlockedObject->SetActive(true);
    co_await NextFrame();
    ReportUnlocked();
    gameObject()->SetActive(false);
}

}  // namespace furrow
