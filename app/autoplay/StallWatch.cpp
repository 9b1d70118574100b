/*
 * Runs two clocks over the looks: progressAt_ for cash or load gained, stillSince_ for pushing on
 * the spot. Each look feeds both, and not moving is tested first, so it wins when both are due.
 */
#include "app/autoplay/StallWatch.h"

namespace furrow::autoplay {

const char* StallName(StallKind kind) {
    switch (kind) {
        case StallKind::None:
            return "none";
        case StallKind::NoProgress:
            return "no cash gained";
        case StallKind::NotMoving:
            return "not moving";
    }
    return "?";
}

StallKind StallWatch::Look(double now, bool playing, int cash, int carried, Vector2 position,
                           bool pushing) {
    // With progressAt_ at 10, a look at 40 and the next at 45 with play stopped, progressAt_
    // becomes 15, so the 30 s already counted stay counted.
    const double paused = seen_ ? now - lastLook_ : 0.0;
    lastLook_ = now;
    if (!seen_) {
        seen_ = true;
        progressAt_ = now;
    }
    if (!playing) {
        // Time the player cannot use does not count against it.
        progressAt_ += paused;
        stillSince_ = -1;
        lastCash_ = cash;
        lastCarried_ = carried;
        return StallKind::None;
    }
    if (cash > lastCash_ || carried > lastCarried_) progressAt_ = now;
    lastCash_ = cash;
    lastCarried_ = carried;

    if (!pushing) {
        stillSince_ = -1;
    } else if (stillSince_ < 0 || Dot(position - stillAt_, position - stillAt_) >=
                                      settings_.movedDistance * settings_.movedDistance) {
        stillSince_ = now;
        stillAt_ = position;
    }
    StallKind stall = StallKind::None;
    if (stillSince_ >= 0 && now - stillSince_ >= settings_.notMovingFor)
        stall = StallKind::NotMoving;
    else if (now - progressAt_ >= settings_.noProgressFor)
        stall = StallKind::NoProgress;
    // Both clocks restart, or the next look would report the same stall again.
    if (stall != StallKind::None) {
        ++stalls_;
        progressAt_ = now;
        stillSince_ = -1;
    }
    return stall;
}

}  // namespace furrow::autoplay
