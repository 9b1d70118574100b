#pragma once
// Runs the tutorial: exactly one step at a time, the first in the list not yet done. When none
// is left the tutorial is stored as finished and never starts again (until a full reset
// deletes the store).
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/time/Routine.h"
#include "game/tutorial/TutorialBase.h"
#include "game/tutorial/TutorialDrawer.h"

namespace furrow {

class TutorialManager : public Component {
public:
    static TutorialManager* Instance() { return instance_.Get(); }

    // Editor values.
    std::string tutorialPrefsKey;  // the flag: 1 while the tutorial is still running
    Ref<furrow::TutorialDrawer> tutorialDrawer;
    bool disable = false;  // no tutorial in this scene
    std::vector<Ref<TutorialBase>> tutorialSteps;

    furrow::TutorialDrawer* TutorialDrawer() const { return tutorialDrawer.Get(); }
    bool Disable() const { return disable; }
    bool IsTutorialAvailable() const;
    void SetIsTutorialAvailable(bool value) const;

    // The first step not yet done; none when all are (which stores the tutorial as finished).
    TutorialBase* GetLastAvailableStep();
    // The step playing now, or none.
    TutorialBase* CurrentStep() const { return current_.Get(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void StartTutorial(TutorialBase* step);
    Routine StartUp();

    static inline Ref<TutorialManager> instance_;
    Ref<TutorialBase> current_;
};

}  // namespace furrow
