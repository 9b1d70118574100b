#include "game/tutorial/TutorialManager.h"

#include "game/core/BoolPrefs.h"

namespace furrow {

bool TutorialManager::IsTutorialAvailable() const { return GetBool(tutorialPrefsKey, true); }

void TutorialManager::SetIsTutorialAvailable(bool value) const { SetBool(tutorialPrefsKey, value); }

void TutorialManager::Awake() { instance_ = this; }

void TutorialManager::OnDestroy() {
    if (instance_.Get() == this) instance_ = nullptr;
}

void TutorialManager::Start() { StartCoroutine(StartUp()); }

Routine TutorialManager::StartUp() {
    // After the first frame: every spot has decided by then whether it is paid.
    co_await EndOfFrame();
    if (!IsTutorialAvailable() || disable) co_return;
    if (furrow::TutorialDrawer* drawer = tutorialDrawer.Get()) drawer->OnTutorial(false);
    StartTutorial(GetLastAvailableStep());
}

TutorialBase* TutorialManager::GetLastAvailableStep() {
    for (const Ref<TutorialBase>& step : tutorialSteps) {
        TutorialBase* s = step.Get();
        // A step without settings has no done flag to read: the content is at fault, skip it.
        if (s && s->TutorialHelper() && s->TutorialHelper()->IsThisAvailable()) return s;
    }
    SetIsTutorialAvailable(false);
    return nullptr;
}

void TutorialManager::StartTutorial(TutorialBase* step) {
    current_ = step;
    if (!step) return;
    const Ref<TutorialManager> self(this);
    const Ref<TutorialBase> finished(step);
    step->Play([self, finished] {
        TutorialManager* manager = self.Get();
        if (!manager) return;
        TutorialBase* next = manager->GetLastAvailableStep();
        // A done flag the store would not take must not replay the same step for ever.
        manager->StartTutorial(next == finished.Get() ? nullptr : next);
    });
}

}  // namespace furrow
