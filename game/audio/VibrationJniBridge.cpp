/*
 * Carries out each vibrator call through JNI in the same steps: get this thread's environment,
 * find the class, look up the member by name and signature, call it, then turn a pending Java
 * exception into a C++ one. Helpers in the unnamed namespace do these steps and the bridge's
 * methods mostly supply names and arguments. Locals are held in a scope guard, while results the
 * caller keeps are promoted to global references and travel as plain integers. Classes and members
 * are looked up on every call; only the activity and the environment source are stored.
 */
#include "game/audio/VibrationJniBridge.h"

#include <cstdint>
#include <utility>

namespace furrow::MonetizationTools {
namespace {

constexpr const char* vibratorClass = "android/os/Vibrator";
constexpr const char* effectClassName = "android/os/VibrationEffect";

// Goes through uintptr_t because NativeRef is always 64 bits wide, while a pointer may be 32.
jobject ToJava(NativeRef ref) {
    return reinterpret_cast<jobject>(static_cast<std::uintptr_t>(ref));
}
NativeRef ToNative(jobject object) {
    return static_cast<NativeRef>(reinterpret_cast<std::uintptr_t>(object));
}

// A Java member, named only when a call on it fails.
struct Member {
    // These are views, so a Member must not outlive the text it was built from; literals and a
    // caller's argument used within the call both qualify.
    std::string_view owner;
    std::string_view name;
    std::string_view signature;

    // The dot appears only between two non-empty parts: cancel gives
    // android/os/Vibrator.cancel()V, while a class alone gives just its own name.
    std::string Describe() const {
        std::string out(owner);
        if (!owner.empty() && !name.empty()) out.append(".");
        return out.append(name).append(signature);
    }
};

// A pending Java exception must be cleared before almost any other JNI call, so it is cleared
// here; the locals of the failed call are deleted while the C++ exception unwinds.
void ThrowIfPending(JNIEnv& env, const Member& member) {
    // ExceptionCheck is one of the few JNI calls allowed while an exception is pending.
    if (!env.ExceptionCheck()) return;
    env.ExceptionClear();
    throw VibratorPlatformError(member.Describe(), "failed with a Java exception");
}

// Works for references, method IDs and field IDs alike. The exception is checked first, because a
// failed JNI lookup normally returns null and leaves one pending; throwing on null alone would
// leave it set for the next call.
template <class T>
T Require(JNIEnv& env, T value, const Member& member) {
    ThrowIfPending(env, member);
    if (!value) throw VibratorPlatformError(member.Describe(), "not found");
    return value;
}

// Deletes a local reference on every way out of the scope.
class Local {
public:
    Local(JNIEnv& env, jobject ref) : env_(&env), ref_(ref) {}
    // The moved-from guard is emptied, or both would delete the same reference. FindClass relies
    // on this move to return its result.
    Local(Local&& other) noexcept : env_(other.env_), ref_(std::exchange(other.ref_, nullptr)) {}
    Local& operator=(Local&&) = delete;
    ~Local() {
        if (ref_) env_->DeleteLocalRef(ref_);
    }
    jobject Get() const { return ref_; }
    jclass AsClass() const { return static_cast<jclass>(ref_); }

private:
    JNIEnv* env_;
    jobject ref_;
};

Local FindClass(JNIEnv& env, const char* name) {
    // Wrapped before it is checked, so the guard already owns the reference if Require throws.
    Local found(env, env.FindClass(name));
    Require(env, found.Get(), Member{name, "", ""});
    return found;
}

jmethodID Method(JNIEnv& env, jclass owner, const Member& member) {
    // JNI wants null-terminated strings and a string_view does not promise a terminator, hence the
    // copies.
    const std::string name(member.name), signature(member.signature);
    return Require(env, env.GetMethodID(owner, name.c_str(), signature.c_str()), member);
}

jmethodID StaticMethod(JNIEnv& env, jclass owner, const Member& member) {
    const std::string name(member.name), signature(member.signature);
    return Require(env, env.GetStaticMethodID(owner, name.c_str(), signature.c_str()), member);
}

// The type code is fixed to I, a Java int, so a field of another type is reported as not found.
jint StaticInt(JNIEnv& env, jclass owner, const Member& member) {
    const std::string name(member.name);
    jfieldID field = Require(env, env.GetStaticFieldID(owner, name.c_str(), "I"), member);
    const jint value = env.GetStaticIntField(owner, field);
    ThrowIfPending(env, member);
    return value;
}

// Promotes a call's result so that it outlives the call; null stays none.
NativeRef Keep(JNIEnv& env, const Local& local, const Member& member) {
    // Null is a valid answer here, such as a missing service, and is not an error; failing to
    // create the global reference is.
    if (!local.Get()) return 0;
    jobject global = env.NewGlobalRef(local.Get());
    ThrowIfPending(env, member);
    if (!global) throw VibratorPlatformError(member.Describe(), "no global reference left");
    return ToNative(global);
}

// JNI does not check for a null receiver, so 0 is turned into a C++ exception before it gets
// there.
jobject Receiver(NativeRef ref, const Member& member) {
    if (!ref) throw VibratorPlatformError(member.Describe(), "called on no object");
    return ToJava(ref);
}

// The factory is the effect class itself, as returned by FindVibrationEffectClass. The args must
// match the member's signature in order and type, because JNI reads each slot by the signature
// alone.
NativeRef CreateEffect(JNIEnv& env, NativeRef factory, const Member& member, const jvalue* args) {
    jclass owner = static_cast<jclass>(Receiver(factory, member));
    jmethodID create = StaticMethod(env, owner, member);
    Local effect(env, env.CallStaticObjectMethodA(owner, create, args));
    ThrowIfPending(env, member);
    return Keep(env, effect, member);
}

// Common path of the void calls. The class is looked up only to get the method ID; the call itself
// goes to the vibrator reference.
void CallVibrator(JNIEnv& env, NativeRef vibrator, const Member& member, const jvalue* args) {
    jobject receiver = Receiver(vibrator, member);
    Local owner = FindClass(env, vibratorClass);
    jmethodID method = Method(env, owner.AsClass(), member);
    env.CallVoidMethodA(receiver, method, args);
    ThrowIfPending(env, member);
}

}  // namespace

// The base is built first and reads call, so moving it into call_ afterwards is in order.
VibratorPlatformError::VibratorPlatformError(std::string call, std::string_view problem)
    : std::runtime_error(call + " " + std::string(problem)), call_(std::move(call)) {}

// A null activity is accepted and makes GetVibratorService report none. If this throws, activity_
// is still null and the destructor does not run, so no reference is left behind.
JniVibratorBridge::JniVibratorBridge(EnvSource env, jobject activity) : env_(std::move(env)) {
    if (!activity) return;
    JNIEnv& jni = Env();
    activity_ = jni.NewGlobalRef(activity);
    if (activity_) return;
    const Member member{"activity", "", ""};
    ThrowIfPending(jni, member);
    throw VibratorPlatformError(member.Describe(), "no global reference left");
}

// May run on another thread than the constructor: a global reference is valid on all of them, but
// the environment has to be the current thread's. Nothing may escape a destructor, so a throwing
// source is caught.
JniVibratorBridge::~JniVibratorBridge() {
    if (!activity_) return;
    try {
        if (JNIEnv* env = env_ ? env_() : nullptr) env->DeleteGlobalRef(activity_);
    } catch (...) {
        // A thread that cannot reach Java any more cannot free the reference either.
    }
}

// Asked for on each call and not cached, because a JNIEnv belongs to one thread.
JNIEnv& JniVibratorBridge::Env() const {
    JNIEnv* env = env_ ? env_() : nullptr;
    if (!env) throw VibratorPlatformError("JNIEnv", "is not available on this thread");
    return *env;
}

int JniVibratorBridge::SdkInt() {
    JNIEnv& env = Env();
    Local version = FindClass(env, "android/os/Build$VERSION");
    return StaticInt(env, version.AsClass(), Member{"android/os/Build$VERSION", "SDK_INT", ""});
}

NativeRef JniVibratorBridge::GetVibratorService() {
    if (!activity_) return 0;
    JNIEnv& env = Env();
    const Member member{"android/content/Context", "getSystemService",
                        "(Ljava/lang/String;)Ljava/lang/Object;"};
    // The method is looked up on Context, a base class of every activity, so the activity's own
    // class is not needed.
    Local context = FindClass(env, "android/content/Context");
    jmethodID getSystemService = Method(env, context.AsClass(), member);
    Local name(env, env.NewStringUTF("vibrator"));
    // Java strings fail to allocate by returning null, which would otherwise be passed on as the
    // service name.
    Require(env, name.Get(), Member{"java/lang/String", "", "(\"vibrator\")"});
    jvalue args[1];
    args[0].l = name.Get();
    Local service(env, env.CallObjectMethodA(activity_, getSystemService, args));
    ThrowIfPending(env, member);
    return Keep(env, service, member);
}

bool JniVibratorBridge::HasVibrator(NativeRef vibrator) {
    if (!vibrator) return false;
    JNIEnv& env = Env();
    const Member member{vibratorClass, "hasVibrator", "()Z"};
    Local owner = FindClass(env, vibratorClass);
    jmethodID hasVibrator = Method(env, owner.AsClass(), member);
    const jboolean result = env.CallBooleanMethodA(ToJava(vibrator), hasVibrator, nullptr);
    ThrowIfPending(env, member);
    return result == JNI_TRUE;
}

// The class exists from API level 26; below that the lookup throws, so check SdkInt first.
NativeRef JniVibratorBridge::FindVibrationEffectClass() {
    JNIEnv& env = Env();
    Local found = FindClass(env, effectClassName);
    return Keep(env, found, Member{effectClassName, "", ""});
}

int JniVibratorBridge::GetStaticInt(NativeRef javaClass, std::string_view field) {
    // The class name is unknown here, so a failure names only the field, as in EFFECT_TICK not
    // found.
    const Member member{"", field, ""};
    jclass owner = static_cast<jclass>(Receiver(javaClass, member));
    return StaticInt(Env(), owner, member);
}

NativeRef JniVibratorBridge::CreateOneShot(NativeRef effectClass, int64_t milliseconds,
                                           int amplitude) {
    // The slots follow (JI): a 64-bit long in j, then a 32-bit int in i.
    jvalue args[2];
    args[0].j = static_cast<jlong>(milliseconds);
    args[1].i = static_cast<jint>(amplitude);
    return CreateEffect(Env(), effectClass,
                        Member{effectClassName, "createOneShot",
                               "(JI)Landroid/os/VibrationEffect;"},
                        args);
}

NativeRef JniVibratorBridge::CreatePredefined(NativeRef effectClass, int effectId) {
    jvalue args[1];
    args[0].i = static_cast<jint>(effectId);
    return CreateEffect(Env(), effectClass,
                        Member{effectClassName, "createPredefined",
                               "(I)Landroid/os/VibrationEffect;"},
                        args);
}

void JniVibratorBridge::VibrateEffect(NativeRef vibrator, NativeRef effect) {
    const Member member{vibratorClass, "vibrate", "(Landroid/os/VibrationEffect;)V"};
    // Java is never handed a null effect; a CreateOneShot that returned 0 surfaces here.
    if (!effect) throw VibratorPlatformError(member.Describe(), "given no effect");
    jvalue args[1];
    args[0].l = ToJava(effect);
    CallVibrator(Env(), vibrator, member, args);
}

void JniVibratorBridge::VibrateMilliseconds(NativeRef vibrator, int64_t milliseconds) {
    jvalue args[1];
    args[0].j = static_cast<jlong>(milliseconds);
    // The signature (J)V picks the overload taking a long over the one taking an effect.
    CallVibrator(Env(), vibrator, Member{vibratorClass, "vibrate", "(J)V"}, args);
}

void JniVibratorBridge::Cancel(NativeRef vibrator) {
    CallVibrator(Env(), vibrator, Member{vibratorClass, "cancel", "()V"}, nullptr);
}

void JniVibratorBridge::Release(NativeRef reference) {
    // Zero is ignored, so callers may release a reference they never got; anything else needs an
    // environment and can throw without one.
    if (reference) Env().DeleteGlobalRef(ToJava(reference));
}

}  // namespace furrow::MonetizationTools
