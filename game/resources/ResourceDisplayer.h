#pragma once
// One entry of the carrier panel: a kind's icon and its count, which can count up or down over
// a short time. A changed count (after the first) fires the animator's "Animate".
#include "engine/animation/Animator.h"
#include "engine/time/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/resources/ResourceInfo.h"

namespace furrow {

class ResourceDisplayer : public Component {
public:
    void Awake() override;

    void Set(ResourcePackPtr pack, bool animate);
    void SetVisibility(bool visible);

    const ResourcePackPtr& GetResourcePack() const { return pack_; }
    Transform* IconTransform() const;
    Vector3 IconPosition() const;
    int Count() const { return count; }

    // Editor values.
    Ref<Image> icon;
    Ref<Text> countText;
    float animateDuration = 0.3f;

    Ref<Animator> animator;
    int count = -1;
    float displayedCount = 0.0f;

private:
    Routine CountTo();
    void ShowText();
    ResourcePackPtr pack_;
    Coroutine countRoutine_;
};

}  // namespace furrow
