/*
 * Holds no state: queries answer zero or false and commands do nothing, so a manager can call a
 * bridge without testing for a platform first.
 */
#pragma once
// Platforms without a vibrator service (the desktop): API level 1, no service, nothing to do.
#include "game/audio/VibrationBridge.h"

namespace furrow::MonetizationTools {

class NullVibratorBridge : public IVibratorBridge {
public:
    // Level 1 fails both of the manager's support tests, above 25 for vibration effects and above
    // 28 for predefined ones.
    int SdkInt() override { return 1; }
    NativeRef GetVibratorService() override { return 0; }
    bool HasVibrator(NativeRef) override { return false; }
    NativeRef FindVibrationEffectClass() override { return 0; }
    int GetStaticInt(NativeRef, std::string_view) override { return 0; }
    NativeRef CreateOneShot(NativeRef, int64_t, int) override { return 0; }
    NativeRef CreatePredefined(NativeRef, int) override { return 0; }
    void VibrateEffect(NativeRef, NativeRef) override {}
    void VibrateMilliseconds(NativeRef, int64_t) override {}
    void Cancel(NativeRef) override {}
    void Release(NativeRef) override {}
};

}  // namespace furrow::MonetizationTools
