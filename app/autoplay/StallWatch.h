#pragma once
// Notices a run that has stopped getting anywhere, above the steering's own unsticking: no
// progress for a game minute (no cash gained and nothing more carried: a loop between two
// goals, a stop that never serves), or the vehicle pushed for seconds without moving (a corner
// the steering's back-off does not get out of). Its clocks stand still while the player cannot
// play (loading, the start panel, the upgrade page, the camera away).
#include "engine/math/Math.h"

namespace furrow::autoplay {

enum class StallKind { None, NoProgress, NotMoving };

const char* StallName(StallKind kind);

class StallWatch {
public:
    struct Settings {
        double noProgressFor = 60.0;  // seconds without cash gained or more carried
        double notMovingFor = 6.0;    // seconds of pushing ...
        float movedDistance = 1.0f;   // ... that moved the vehicle less than this
    };

    StallWatch() : StallWatch(Settings{}) {}
    explicit StallWatch(const Settings& settings) : settings_(settings) {}

    // At each look. `pushing`: the finger drives; `playing`: the player could drive now.
    // Gives the stall that begins now, once; its clocks then start again.
    StallKind Look(double now, bool playing, int cash, int carried, Vector2 position, bool pushing);
    int Stalls() const { return stalls_; }

private:
    Settings settings_;
    bool seen_ = false;
    int lastCash_ = 0, lastCarried_ = 0;
    double progressAt_ = 0;
    double stillSince_ = -1;  // pushing without moving since then; < 0: not pushing
    Vector2 stillAt_{0.0f};
    double lastLook_ = 0;
    int stalls_ = 0;
};

}  // namespace furrow::autoplay
