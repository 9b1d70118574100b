#pragma once
// The level counter: the level number beside an icon. It does not follow the level number:
// the level-up badge calls AfterSplash when it reaches the icon, and only then does the number
// change, with a bounce.
#include "game/audio/HyperAudioEvent.h"
#include "game/core/GameResourceDisplayer.h"
#include "game/core/GameResources.h"
#include "game/ui/UIDisplayerBouncer.h"

namespace furrow {

class LevelDisplayer : public GameResourceDisplayer<LevelNumber> {
public:
    Transform* IconTransform() const { return icon ? icon->transform() : nullptr; }

    void Start() override;
    void OnDestroy() override;
    void SetNewAnmount(int amount) override;
    void AfterSplash();
    void PlayBounceAnima() override;

    Ref<UIDisplayerBouncer> uIDisplayerBouncer;
    // Played when the badge lands and the number rises (optional).
    Ref<HyperAudioEvent> levelUpSound;
};

}  // namespace furrow
