#pragma once
// How one kind of splash looks, shared by every run of it: a duration range, easing curves to
// choose from, random offsets of the start and end points and a random wobble along the way.
// Each run draws its own values (SplashHelper).
#include <vector>

#include "engine/content/Asset.h"
#include "engine/math/Curve.h"
#include "engine/math/Math.h"
#include "game/splash/WorldSpaceDynamicOffsetData.h"
#include "game/splash/WorldSpaceOffsetData.h"

namespace furrow {

class SplashData : public Asset {
public:
    ~SplashData() override = 0;

    // Seconds, uniform within durationRange.
    float GetDuration() const;
    // One of lerpCurves, or the straight line from (0, 0) to (1, 1) when there is none.
    Curve GetLerpCurve() const;

    Vector2 DurationRange() const { return durationRange; }
    const std::vector<Curve>& LerpCurves() const { return lerpCurves; }
    const WorldSpaceDynamicOffsetData& LerpOffsetValues() const { return lerpOffset; }
    const WorldSpaceOffsetData& StartOffset() const { return startOffset; }
    const WorldSpaceOffsetData& EndOffset() const { return endOffset; }

    // Editor values.
    Vector2 durationRange{0.5f, 0.5f};
    std::vector<Curve> lerpCurves;
    WorldSpaceDynamicOffsetData lerpOffset;
    WorldSpaceOffsetData startOffset;
    WorldSpaceOffsetData endOffset;
};

}  // namespace furrow
