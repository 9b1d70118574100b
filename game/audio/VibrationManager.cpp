/*
 * Routes static vibration requests to the one live manager, which picks the platform call its API
 * level allows. Enabling queries the bridge for the vibrator, the effect class and the effect
 * constants, and later requests rely on those values. Requests pass through Live, then through
 * Click, OneShot or PlayPredefined. Platform errors from these calls are caught and logged once,
 * so a failing vibrator does not disturb the caller. Disabling gives the references back.
 */
#include "game/audio/VibrationManager.h"

#include <exception>
#include <string>

#include "engine/base/Log.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/audio/VibrationNullBridge.h"
#include "game/audio/VibrationPredefinedEffect.h"
#include "game/core/BoolPrefs.h"

namespace furrow::MonetizationTools {
namespace {

// A function-local static, so it exists whenever it is first asked for, and it is never null.
std::shared_ptr<IVibratorBridge>& PlatformBridge() {
    static std::shared_ptr<IVibratorBridge> bridge = std::make_shared<NullVibratorBridge>();
    return bridge;
}

// Releases an effect on every way out, a throwing vibrate included.
class LocalRef {
public:
    // Keeps a reference to the bridge, which must outlive this guard.
    LocalRef(IVibratorBridge& bridge, NativeRef ref) : bridge_(bridge), ref_(ref) {}
    ~LocalRef() {
        if (!ref_) return;
        try {
            bridge_.Release(ref_);
        } catch (...) {
            // Nothing more can be done for a reference the platform refuses to take back.
        }
    }
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;
    NativeRef Get() const { return ref_; }

private:
    IVibratorBridge& bridge_;
    NativeRef ref_;
};

}  // namespace

// Takes effect at a manager's next OnEnable; one already enabled keeps the bridge it got its
// references from. Null restores the bridge that does nothing.
void VibrationManager::UseBridge(std::shared_ptr<IVibratorBridge> bridge) {
    PlatformBridge() = bridge ? std::move(bridge) : std::make_shared<NullVibratorBridge>();
}

// The common gate: null without a manager or with the vibration setting off. The setting counts as
// on until stored otherwise.
VibrationManager* VibrationManager::Live() {
    VibrationManager* manager = Instance.Get();
    if (!manager || !GetBool(vibrationSettingKey, true)) return nullptr;
    return manager;
}

void VibrationManager::TICK() {
    // Counted before the gate, so requests that end up silent are included.
    ++requestCount;
    if (VibrationManager* m = Live()) m->Click(PredefinedEffect::TICK);
}
void VibrationManager::CLICK() {
    ++requestCount;
    if (VibrationManager* m = Live()) m->Click(PredefinedEffect::CLICK);
}
void VibrationManager::HEAVY_CLICK() {
    ++requestCount;
    if (VibrationManager* m = Live()) m->Click(PredefinedEffect::HEAVY_CLICK);
}
void VibrationManager::DOUBLE_CLICK() {
    ++requestCount;
    if (VibrationManager* m = Live()) m->Click(PredefinedEffect::DOUBLE_CLICK);
}

void VibrationManager::CreateOneShot(int64_t milliseconds) {
    ++requestCount;
    if (VibrationManager* m = Live()) m->OneShot(milliseconds, m->defaultAmplitude);
}
void VibrationManager::CreateOneShot(int64_t milliseconds, int amplitude) {
    ++requestCount;
    if (VibrationManager* m = Live()) m->OneShot(milliseconds, amplitude);
}

// False means the effect cannot be played this way: no manager, or a vibrator without predefined
// effects. Having no vibrator, or vibration switched off, still returns true, as does a platform
// error.
bool VibrationManager::VibratePredefined(int effectId) {
    VibrationManager* m = Instance.Get();
    if (!m) return false;
    if (m->hasVibrator && !m->DoesSupportPredefinedEffect()) return false;
    if (m->hasVibrator && Live()) m->PlayPredefined(effectId);
    return true;
}

void VibrationManager::Cancel() {
    // Uses Instance and not Live, so a running vibration can be cancelled after the setting is
    // turned off.
    VibrationManager* m = Instance.Get();
    if (!m || !m->hasVibrator) return;
    try {
        m->bridge->Cancel(m->vibrator);
    } catch (const std::exception& e) {
        m->Fail(e.what());
    }
}

void VibrationManager::Click(int predefinedId) {
    if (!hasVibrator) return;
    if (!DoesSupportPredefinedEffect()) {
        // Without predefined effects every kind of click becomes the same 9 ms pulse, and it falls
        // under OneShot's minimum interval.
        OneShot(9, 12);
        return;
    }
    PlayPredefined(predefinedId);
}

void VibrationManager::OneShot(int64_t milliseconds, int amplitude) {
    if (milliseconds <= 0) return;
    const float t = Time::UnscaledTime();
    // With minInterval 0.1, a pulse at 5.00 drops one at 5.05 and lets one at 5.20 through. A
    // dropped request leaves the time alone, so steady requests cannot block pulses for good.
    if (t - lastVibrationTime < minInterval) return;
    lastVibrationTime = t;
    if (!hasVibrator) return;
    try {
        if (!DoesSupportVibrationEffect()) {
            bridge->VibrateMilliseconds(vibrator, milliseconds);
            return;
        }
        // The effect is released when the try block ends, after the vibrate call or when it
        // throws.
        LocalRef effect(*bridge,
                        bridge->CreateOneShot(vibrationEffectClass, milliseconds, amplitude));
        bridge->VibrateEffect(vibrator, effect.Get());
    } catch (const std::exception& e) {
        Fail(e.what());
    }
}

void VibrationManager::PlayPredefined(int effectId) {
    try {
        LocalRef effect(*bridge, bridge->CreatePredefined(vibrationEffectClass, effectId));
        bridge->VibrateEffect(vibrator, effect.Get());
    } catch (const std::exception& e) {
        Fail(e.what());
    }
}

// One warning per manager; otherwise a broken vibrator would log at every click.
void VibrationManager::Fail(const char* what) {
    if (failureLogged) return;
    failureLogged = true;
    log::EngineWarning(std::string("vibrator: ") + what +
                       " (further vibrator errors are not shown)");
}

void VibrationManager::Awake() {
    // The first instance wins. A second one destroys itself and never takes over Instance, which
    // makes OnEnable skip it.
    if (Instance && Instance != this) {
        log::Error("There are two instances of singleton class VibrationManager!");
        Destroy(this);
        return;
    }
    Instance = this;
}

void VibrationManager::OnEnable() {
    if (Instance != this) return;
    // A shared copy, so the references are released through the same bridge that issued them, even
    // after UseBridge.
    bridge = PlatformBridge();
    try {
        apiLevel = bridge->SdkInt();
        vibrator = bridge->GetVibratorService();
        hasVibrator = vibrator != 0 && bridge->HasVibrator(vibrator);
        // VibrationEffect does not exist below 26. hasVibrator is already set, so the plain
        // millisecond call still works.
        if (apiLevel < 26) return;
        vibrationEffectClass = bridge->FindVibrationEffectClass();
        defaultAmplitude = bridge->GetStaticInt(vibrationEffectClass, "DEFAULT_AMPLITUDE");
        // The predefined effects arrived with 29, so their constants are read only from there on.
        if (apiLevel < 29) return;
        PredefinedEffect::CLICK = bridge->GetStaticInt(vibrationEffectClass, "EFFECT_CLICK");
        PredefinedEffect::DOUBLE_CLICK =
            bridge->GetStaticInt(vibrationEffectClass, "EFFECT_DOUBLE_CLICK");
        PredefinedEffect::HEAVY_CLICK =
            bridge->GetStaticInt(vibrationEffectClass, "EFFECT_HEAVY_CLICK");
        PredefinedEffect::TICK = bridge->GetStaticInt(vibrationEffectClass, "EFFECT_TICK");
    } catch (const std::exception& e) {
        // A half-known vibrator is treated as none rather than failing on every click.
        hasVibrator = false;
        Fail(e.what());
    }
}

// Runs on disable and again on destroy. Zeroing the references afterwards keeps the second run
// from releasing them twice.
void VibrationManager::ReleaseAll() {
    hasVibrator = false;
    if (bridge) {
        // These guards exist only for their destructors, which skip 0 and swallow errors from the
        // bridge.
        LocalRef releaseVibrator(*bridge, vibrator);
        LocalRef releaseEffectClass(*bridge, vibrationEffectClass);
    }
    vibrator = vibrationEffectClass = 0;
}

void VibrationManager::OnDisable() {
    ReleaseAll();
}

void VibrationManager::OnDestroy() {
    ReleaseAll();
    // A destroyed duplicate must not clear the surviving manager's Instance.
    if (Instance == this) Instance.Reset();
}

}  // namespace furrow::MonetizationTools
