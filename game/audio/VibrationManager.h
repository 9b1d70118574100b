#pragma once
// Short vibrations for the player's actions. From API level 29 the clicks are the system's
// predefined effects; below that, and for any one-shot, a short one-shot vibration, which may
// start at most once per minInterval of unscaled time. Nothing plays while the settings switch
// "Vibrate" reads off (the boolean rule, missing reads as on), without a live manager, or
// without a vibrator. A platform error is logged once and never reaches the caller.
//
// One manager per run: a second one logs the singleton error and removes itself.
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/scene/Component.h"
#include "game/audio/VibrationBridge.h"

namespace furrow::MonetizationTools {

class VibrationManager : public Component {
public:
    static constexpr std::string_view vibrationSettingKey = "Vibrate";

    static inline Ref<VibrationManager> Instance;

    // The platform's bridge, taken by a manager when it is enabled; none restores the null one.
    static void UseBridge(std::shared_ptr<IVibratorBridge> bridge);

    // Vibrations asked for since the count was last reset, whether or not one could play.
    static inline uint64_t requestCount = 0;

    static void TICK();
    static void CLICK();
    static void HEAVY_CLICK();
    static void DOUBLE_CLICK();
    static void CreateOneShot(int64_t milliseconds);
    static void CreateOneShot(int64_t milliseconds, int amplitude);
    // False when a vibrator exists but cannot play predefined effects (API level below 29).
    static bool VibratePredefined(int effectId);
    static void Cancel();

    int ApiLevel() const { return apiLevel; }
    bool HasVibrator() const { return hasVibrator; }
    bool DoesSupportPredefinedEffect() const { return apiLevel > 28; }
    bool DoesSupportVibrationEffect() const { return apiLevel > 25; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    float minInterval = 0.0f;

private:
    static VibrationManager* Live();
    void Click(int predefinedId);
    void OneShot(int64_t milliseconds, int amplitude);
    void PlayPredefined(int effectId);
    void ReleaseAll();
    void Fail(const char* what);

    std::shared_ptr<IVibratorBridge> bridge;
    NativeRef vibrator = 0;
    NativeRef vibrationEffectClass = 0;
    int defaultAmplitude = 0;
    // So that the first one-shot always passes the interval test.
    float lastVibrationTime = -3.4028235e38f;
    int apiLevel = 1;
    bool hasVibrator = false;
    bool failureLogged = false;
};

}  // namespace furrow::MonetizationTools
