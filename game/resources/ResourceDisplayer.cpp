/*
 * Shows one pack's icon and count, and can run the shown number toward a new count over time. Set
 * stores the goal in count, then either writes it at once or starts CountTo, which moves
 * displayedCount frame by frame. The pack's count is read only in Set, so a later change to the
 * pack needs another Set to show.
 */
#include "game/resources/ResourceDisplayer.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/core/MathUtil.h"

namespace furrow {

void ResourceDisplayer::Awake() { animator = GetComponent<Animator>(); }

void ResourceDisplayer::ShowText() {
    if (Text* text = countText.Get())
        text->SetText(MathUtil::GetAbbreviatedString(static_cast<int>(std::nearbyint(displayedCount))));
}

void ResourceDisplayer::Set(ResourcePackPtr pack, bool animate) {
    pack_ = std::move(pack);
    // A null pack leaves the icon, the number and any running count as they were.
    if (!pack_) return;
    if (const ResourceInfo* info = pack_->GetResourceInfo())
        if (Image* image = icon.Get()) image->SetSprite(info->Icon());
    // Compared before count is overwritten below; the initial -1 keeps the first Set from firing
    // the trigger.
    if (count >= 0 && count != pack_->count)
        if (Animator* a = animator.Get()) a->SetTrigger("Animate");
    count = pack_->count;
    // Two routines would both write displayedCount, so the old one stops first. The new one goes
    // on from the number now shown, even halfway.
    if (countRoutine_) StopCoroutine(countRoutine_);
    countRoutine_ = Coroutine();
    if (!animate || !gameObject()->ActiveInHierarchy()) {
        displayedCount = static_cast<float>(count);
        ShowText();
        return;
    }
    countRoutine_ = StartCoroutine(CountTo());
}

Routine ResourceDisplayer::CountTo() {
    const float start = Time::GameTime();
    const float from = displayedCount;
    while (true) {
        // Linear: from 10 to 20 over 0.3, the ratio at 0.15 is 0.5 and the text shows 15. A
        // duration of zero or less finishes in the first pass and avoids the division.
        const float r = animateDuration > 0.0f
                            ? std::clamp((Time::GameTime() - start) / animateDuration, 0.0f, 1.0f)
                            : 1.0f;
        displayedCount = from + (static_cast<float>(count) - from) * r;
        ShowText();
        if (r >= 1.0f) break;
        co_await NextFrame();
    }
    // Forgets the finished routine, so the next Set does not try to stop it.
    countRoutine_ = Coroutine();
}

void ResourceDisplayer::SetVisibility(bool visible) { gameObject()->SetActive(visible); }

Transform* ResourceDisplayer::IconTransform() const {
    const Image* image = icon.Get();
    return image ? image->transform() : transform();
}

Vector3 ResourceDisplayer::IconPosition() const {
    const Transform* t = IconTransform();
    if (const auto* rect = t->gameObject()->GetComponent<RectTransform>()) return rect->WorldPosition();
    return t->Position();
}

}  // namespace furrow
