#pragma once
// The calls the vibration manager makes on the phone's vibrator service, one per platform call,
// so that the API-level choices stay in the manager and every platform can be swapped in.
// References the bridge hands out are the caller's to Release. Any call may throw on a platform
// error.
#include <cstdint>
#include <string_view>

namespace furrow::MonetizationTools {

// A native reference; 0 is none.
using NativeRef = std::uint64_t;

class IVibratorBridge {
public:
    virtual ~IVibratorBridge() = default;

    // android.os.Build$VERSION.SDK_INT
    virtual int SdkInt() = 0;
    // The current activity's getSystemService("vibrator"); none when there is no such service.
    virtual NativeRef GetVibratorService() = 0;
    virtual bool HasVibrator(NativeRef vibrator) = 0;
    // android.os.VibrationEffect (API level 26 and later).
    virtual NativeRef FindVibrationEffectClass() = 0;
    virtual int GetStaticInt(NativeRef javaClass, std::string_view field) = 0;
    virtual NativeRef CreateOneShot(NativeRef effectClass, int64_t milliseconds, int amplitude) = 0;
    virtual NativeRef CreatePredefined(NativeRef effectClass, int effectId) = 0;
    // vibrate(effect), API level 26 and later.
    virtual void VibrateEffect(NativeRef vibrator, NativeRef effect) = 0;
    // vibrate(long), below API level 26.
    virtual void VibrateMilliseconds(NativeRef vibrator, int64_t milliseconds) = 0;
    virtual void Cancel(NativeRef vibrator) = 0;
    virtual void Release(NativeRef reference) = 0;
};

}  // namespace furrow::MonetizationTools
