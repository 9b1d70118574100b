/*
 * Fills the fake Java world with an activity, a vibrator service and, from level 26 on, vibration
 * effects. The constructor registers everything in steps by level, and code under test then
 * reaches it through the JNI function table. Each fake method appends a line to `calls`, so a test
 * can compare the exact sequence of calls and arguments.
 */
#pragma once
// The part of an Android phone that the vibrator bridge reaches, at a given API level: classes
// and members that a level lacks are missing, as on a real device. The effect ids are the
// platform's own, not the manager's defaults, so that reading them shows.
#include <string>

#include "haptics_jni/FakeJavaWorld.h"

namespace furrow::testing {

class FakeAndroid : public FakeJavaWorld {
public:
    static constexpr int defaultAmplitude = -1;

    // The method bodies capture `this`, so the object must stay at its address: a copy would still
    // run the bodies of the original. The early returns leave out what a level lacks. At 28, for
    // example, one-shot effects exist but predefined ones do not.
    explicit FakeAndroid(int sdk) {
        AddClass("android/os/Build$VERSION");
        SetStaticInt("android/os/Build$VERSION", "SDK_INT", sdk);
        AddClass("android/content/Context");
        // Naming Context as a superclass lets getSystemService, which is registered there, be
        // called on the activity. Its method ID has to be looked up on Context, since a lookup
        // does not search superclasses.
        AddClass("android/app/Activity", {"android/content/Context"});
        AddClass("android/os/Vibrator");
        activity = NewObject("android/app/Activity", "activity");
        vibrator = NewObject("android/os/Vibrator", "vibrator");

        AddMethod("android/content/Context", "getSystemService",
                  "(Ljava/lang/String;)Ljava/lang/Object;", false,
                  [this](const Object*, const jvalue* args) {
                      const Object* name = Deref(args[0].l, "getSystemService");
                      const std::string asked = name ? name->text : "?";
                      calls.push_back("getSystemService(" + asked + ")");
                      jvalue result{};
                      // In other cases the result stays null, with no exception raised.
                      if (asked == "vibrator" && serviceExists) result.l = NewLocal(vibrator);
                      return result;
                  });
        AddMethod("android/os/Vibrator", "hasVibrator", "()Z", false,
                  [this](const Object*, const jvalue*) {
                      calls.push_back("hasVibrator()");
                      jvalue result{};
                      result.z = hasVibrator ? JNI_TRUE : JNI_FALSE;
                      return result;
                  });
        AddMethod("android/os/Vibrator", "vibrate", "(J)V", false,
                  [this](const Object*, const jvalue* args) {
                      calls.push_back("vibrate(" + std::to_string(args[0].j) + ")");
                      return jvalue{};
                  });
        AddMethod("android/os/Vibrator", "cancel", "()V", false,
                  [this](const Object*, const jvalue*) {
                      calls.push_back("cancel()");
                      return jvalue{};
                  });
        if (sdk < 26) return;

        AddClass("android/os/VibrationEffect");
        SetStaticInt("android/os/VibrationEffect", "DEFAULT_AMPLITUDE", defaultAmplitude);
        AddMethod("android/os/VibrationEffect", "createOneShot",
                  "(JI)Landroid/os/VibrationEffect;", true, [this](const Object*, const jvalue* a) {
                      // For 40 ms at the default amplitude the effect's text is "oneShot(40, -1)".
                      // The recorded call swaps the first letter for "createO", giving
                      // "createOneShot(40, -1)", and a later vibrate records "vibrate(oneShot(40,
                      // -1))".
                      const std::string what = "oneShot(" + std::to_string(a[0].j) + ", " +
                                               std::to_string(a[1].i) + ")";
                      calls.push_back("createO" + what.substr(1));
                      return Effect(what);
                  });
        // Can stand beside the vibrate that takes a long, because members are stored under name
        // plus signature.
        AddMethod("android/os/Vibrator", "vibrate", "(Landroid/os/VibrationEffect;)V", false,
                  [this](const Object*, const jvalue* args) {
                      const Object* effect = Deref(args[0].l, "vibrate");
                      // A dead reference or an object of another class is recorded as "?" instead
                      // of stopping the test.
                      const bool isEffect =
                          effect && effect->className == "android/os/VibrationEffect";
                      calls.push_back("vibrate(" + (isEffect ? effect->text : "?") + ")");
                      return jvalue{};
                  });
        if (sdk < 29) return;

        SetStaticInt("android/os/VibrationEffect", "EFFECT_CLICK", 0);
        SetStaticInt("android/os/VibrationEffect", "EFFECT_DOUBLE_CLICK", 1);
        SetStaticInt("android/os/VibrationEffect", "EFFECT_TICK", 2);
        SetStaticInt("android/os/VibrationEffect", "EFFECT_HEAVY_CLICK", 5);
        AddMethod("android/os/VibrationEffect", "createPredefined",
                  "(I)Landroid/os/VibrationEffect;", true, [this](const Object*, const jvalue* a) {
                      const std::string what = "predefined(" + std::to_string(a[0].i) + ")";
                      calls.push_back("createP" + what.substr(1));
                      return Effect(what);
                  });
    }

    // A local reference to the activity, as the platform hands it over.
    jobject ActivityRef() { return NewLocal(activity); }

    // Both switches are read when a call arrives, so a test can change them after construction.
    bool serviceExists = true;
    bool hasVibrator = true;

private:
    // Each call makes a new object and a new local reference, which counts as live until the
    // caller deletes it.
    jvalue Effect(const std::string& what) {
        jvalue result{};
        result.l = NewLocal(NewObject("android/os/VibrationEffect", what));
        return result;
    }

    // Indices into the world's objects, not references; each use needs a new reference from
    // NewLocal.
    int activity = 0;
    int vibrator = 0;
};

}  // namespace furrow::testing
