#pragma once
// One tutorial step's settings: its stored name, which parts of the pointer it shows, the
// pointer's offsets, the highlighted area's rotation and its size per target, and how close
// the vehicle must come for a target to count as reached.
#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/math/Math.h"
#include "game/core/PrefixedKey.h"

namespace furrow {

class TutorialHelper : public Asset {
public:
    // The step's done flag lives under keyPrefix + key: 1 while the step is still to be done.
    static constexpr const char* keyPrefix = "Tutorial_";

    // Editor values.
    std::string key;
    bool arrowActive = true;
    bool areaActive = true;
    bool pointerArrowActive = true;
    Vector3 originOffset{0.0f};
    Vector3 targetOffset{0.0f};
    Vector3 tutorialAreaRotation{90.0f, 0.0f, 0.0f};  // Euler degrees
    Vector3 arrowObjectOffset{0.0f};
    Vector3 areaObjectOffset{0.0f};
    std::vector<Vector2> pointerAreaSize;  // one per target index
    float reachRadious = 1.0f;

    // The step's current target; runtime only.
    int targetIndex = 0;

    // True while the step is not yet done (default true).
    bool IsThisAvailable() const;
    void SetIsThisAvailable(bool value) const;
    // Asked every frame the step runs.
    const std::string& PrefsKey() const { return prefsKey_.Of(keyPrefix, key); }
    // The area's size for the current target. A list too short for the index is a fault of the
    // content: the last size listed is used rather than reading past the list.
    Vector2 AreaSize() const;

private:
    PrefixedKey prefsKey_;
};

}  // namespace furrow
