#pragma once
// The vibrator bridge of Android, over JNI. It needs no SDL or Android library of its own: the
// platform backend hands it the thread's JNIEnv and the activity, so it builds and is tested on
// every platform.
//
// Every reference it hands out is a JNI global reference (the caller Releases it); every local
// reference a call makes is deleted before the call returns or throws. A Java exception left
// pending by any call, and a missing class, method or field, is cleared and thrown as a
// VibratorPlatformError.
#include <jni.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "game/audio/VibrationBridge.h"

namespace furrow::MonetizationTools {

class VibratorPlatformError : public std::runtime_error {
public:
    VibratorPlatformError(std::string call, std::string_view problem);
    // The Java call that failed, as "class.name(signature)".
    const std::string& Call() const { return call_; }

private:
    std::string call_;
};

class JniVibratorBridge : public IVibratorBridge {
public:
    // Returns the calling thread's environment, or null when the thread cannot reach Java.
    using EnvSource = std::function<JNIEnv*()>;

    // Takes its own global reference of the activity; the caller keeps its reference.
    JniVibratorBridge(EnvSource env, jobject activity);
    ~JniVibratorBridge() override;
    JniVibratorBridge(const JniVibratorBridge&) = delete;
    JniVibratorBridge& operator=(const JniVibratorBridge&) = delete;

    int SdkInt() override;
    NativeRef GetVibratorService() override;
    bool HasVibrator(NativeRef vibrator) override;
    NativeRef FindVibrationEffectClass() override;
    int GetStaticInt(NativeRef javaClass, std::string_view field) override;
    NativeRef CreateOneShot(NativeRef effectClass, int64_t milliseconds, int amplitude) override;
    NativeRef CreatePredefined(NativeRef effectClass, int effectId) override;
    void VibrateEffect(NativeRef vibrator, NativeRef effect) override;
    void VibrateMilliseconds(NativeRef vibrator, int64_t milliseconds) override;
    void Cancel(NativeRef vibrator) override;
    void Release(NativeRef reference) override;

private:
    JNIEnv& Env() const;

    EnvSource env_;
    jobject activity_ = nullptr;
};

}  // namespace furrow::MonetizationTools
