/*
 * Hands out numbered references to fake platform objects and keeps a plain-text account of what is
 * done with them. New files a readable description under a fresh reference in held, vibrating an
 * effect copies that description into vibrations, and Release removes the entry. A test sets the
 * public switches first, then reads the recorded lists.
 */
#pragma once
// A phone as the vibration manager sees it: the API level, whether the service and a vibrator
// exist, and optionally a platform error on every vibrate. It records what would have
// vibrated, which static fields were read, and which references are still held.
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/audio/VibrationBridge.h"

namespace furrow::testing {

class RecordingVibratorBridge : public MonetizationTools::IVibratorBridge {
public:
    using NativeRef = MonetizationTools::NativeRef;

    int sdk = 30;
    bool serviceExists = true;
    bool hasVibrator = true;
    bool failVibrate = false;

    std::vector<std::string> vibrations;
    std::vector<std::string> fieldsRead;
    std::map<NativeRef, std::string> held;

    int SdkInt() override { return sdk; }
    // Reference 0 means there is no service; New starts at 1, so the two cannot be confused.
    NativeRef GetVibratorService() override { return serviceExists ? New("vibrator") : 0; }
    bool HasVibrator(NativeRef) override { return hasVibrator; }
    NativeRef FindVibrationEffectClass() override { return New("VibrationEffect"); }
    int GetStaticInt(NativeRef, std::string_view field) override {
        fieldsRead.emplace_back(field);
        // std::less<> lets find take the string_view directly, without building a std::string.
        static const std::map<std::string, int, std::less<>> values{{"DEFAULT_AMPLITUDE", -1},
                                                                    {"EFFECT_CLICK", 0},
                                                                    {"EFFECT_DOUBLE_CLICK", 1},
                                                                    {"EFFECT_TICK", 2},
                                                                    {"EFFECT_HEAVY_CLICK", 5}};
        return values.find(field)->second;
    }
    NativeRef CreateOneShot(NativeRef, int64_t ms, int amplitude) override {
        // 20 ms at the default amplitude is recorded as "oneShot 20ms @-1".
        return New("oneShot " + std::to_string(ms) + "ms @" + std::to_string(amplitude));
    }
    NativeRef CreatePredefined(NativeRef, int effectId) override {
        return New("predefined " + std::to_string(effectId));
    }
    void VibrateEffect(NativeRef, NativeRef effect) override {
        // Throws before recording, so a failed vibrate leaves vibrations unchanged, while the
        // references made for it stay in held until the caller releases them.
        if (failVibrate) throw std::runtime_error("vibrate failed");
        // at throws std::out_of_range for a reference that was already released, so an effect has
        // to be held until this call is over.
        vibrations.push_back(held.at(effect));
    }
    void VibrateMilliseconds(NativeRef, int64_t ms) override {
        if (failVibrate) throw std::runtime_error("vibrate failed");
        vibrations.push_back(std::to_string(ms) + "ms");
    }
    void Cancel(NativeRef) override { vibrations.push_back("cancel"); }
    void Release(NativeRef reference) override { held.erase(reference); }

private:
    NativeRef New(std::string what) {
        // Incremented before use and never reused, so a released reference cannot match a newer
        // object.
        held[++last_] = std::move(what);
        return last_;
    }
    NativeRef last_ = 0;
};

}  // namespace furrow::testing
