#pragma once
// Clocks of the current frame. Inside a physics step DeltaTime() is the fixed step, while
// UnscaledDeltaTime() stays the real time since the previous frame.
#include <cstdint>

namespace furrow {

struct TimeState {
    double time = 0;          // scaled game time since start, continuous across scenes
    double unscaledTime = 0;  // real time since start
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 1.0f / 60.0f;
    float timeScale = 1.0f;
    float maximumDeltaTime = 1.0f / 3.0f;
    int maxFixedStepsPerFrame = 4;
    bool inFixedStep = false;
    uint64_t frameCount = 0;
    double fixedTime = 0;
};

class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime();
    static float GameTime();  // scaled seconds since start
    static double GameTimeAsDouble();
    static float UnscaledTime();
    static double UnscaledTimeAsDouble();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static uint64_t FrameCount();
    static bool InFixedStep();

    static TimeState& State();
    static void Bind(TimeState* state);
};

}  // namespace furrow
