/*
 * Keeps a step's done flag in the boolean preferences and picks the highlighted area's size for
 * the current target.
 */
#include "game/tutorial/TutorialHelper.h"

#include <algorithm>

#include "game/core/BoolPrefs.h"

namespace furrow {

bool TutorialHelper::IsThisAvailable() const { return GetBool(PrefsKey(), true); }

void TutorialHelper::SetIsThisAvailable(bool value) const { SetBool(PrefsKey(), value); }

Vector2 TutorialHelper::AreaSize() const {
    if (pointerAreaSize.empty()) return Vector2(1.0f);
    // A negative index counts as 0 and a large one stops at the end: with two sizes, index 5 gives
    // entry 1.
    const size_t index = static_cast<size_t>(std::max(targetIndex, 0));
    return pointerAreaSize[std::min(index, pointerAreaSize.size() - 1)];
}

}  // namespace furrow
