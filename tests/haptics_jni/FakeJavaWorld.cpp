/*
 * Implements a small JNI function table over plain C++ records of classes, members, objects and
 * references, and notes wrong use by the native code that calls it. A table entry finds its world
 * from the env pointer, passes through Enter, and then works on the records. What Java would
 * report becomes a pending exception, while breaches of the JNI rules go to `violations_` and the
 * run goes on. Classes must be added before their members. Java references are handles into
 * `refs_`, so a deleted one can be recognised.
 */
#include "haptics_jni/FakeJavaWorld.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace furrow::testing {
namespace {

// What real JNI allows while an exception is pending, of what the table offers.
constexpr std::array<std::string_view, 4> safeWhilePending{"ExceptionCheck", "ExceptionClear",
                                                           "DeleteLocalRef", "DeleteGlobalRef"};

}  // namespace

// The table holds plain function pointers, so its lambdas cannot capture anything and get the
// world through Of instead. That relies on `env_` holding this object's address, so the world must
// not be moved or copied once built.
FakeJavaWorld::FakeJavaWorld() {
    table_.FindClass = [](JNIEnv* e, const char* name) -> jclass {
        FakeJavaWorld& w = Of(e);
        // True means that this call was chosen to fail: the exception is already pending, and null
        // is returned as JNI does.
        if (w.Enter("FindClass", true)) return nullptr;
        auto found = w.classes_.find(name);
        if (found == w.classes_.end()) {
            w.Throw("java/lang/NoClassDefFoundError");
            return nullptr;
        }
        // Every lookup gives a new local reference, even for the same class, and each has to be
        // deleted on its own.
        return static_cast<jclass>(w.NewRef(found->second.object, RefKind::Local));
    };
    table_.ExceptionCheck = [](JNIEnv* e) -> jboolean {
        FakeJavaWorld& w = Of(e);
        w.Enter("ExceptionCheck", false);
        return w.pending_ ? JNI_TRUE : JNI_FALSE;
    };
    table_.ExceptionClear = [](JNIEnv* e) {
        FakeJavaWorld& w = Of(e);
        w.Enter("ExceptionClear", false);
        w.pending_.reset();
    };
    table_.NewGlobalRef = [](JNIEnv* e, jobject ref) -> jobject {
        FakeJavaWorld& w = Of(e);
        // Enter comes first, so a call with a null reference is counted as a step too.
        if (w.Enter("NewGlobalRef", true) || !ref) return nullptr;
        auto found = w.refs_.find(reinterpret_cast<std::uintptr_t>(ref));
        if (found == w.refs_.end()) {
            w.violations_.push_back("NewGlobalRef: dead reference");
            return nullptr;
        }
        // The global reference has a handle of its own to the same object, so it stays valid after
        // the local one is deleted.
        return w.NewRef(found->second.object, RefKind::Global);
    };
    table_.DeleteLocalRef = [](JNIEnv* e, jobject ref) {
        FakeJavaWorld& w = Of(e);
        w.Enter("DeleteLocalRef", false);
        w.DeleteRef(ref, RefKind::Local, "DeleteLocalRef");
    };
    table_.DeleteGlobalRef = [](JNIEnv* e, jobject ref) {
        FakeJavaWorld& w = Of(e);
        w.Enter("DeleteGlobalRef", false);
        w.DeleteRef(ref, RefKind::Global, "DeleteGlobalRef");
    };
    table_.GetMethodID = [](JNIEnv* e, jclass owner, const char* name,
                            const char* signature) -> jmethodID {
        FakeJavaWorld& w = Of(e);
        if (w.Enter("GetMethodID", true)) return nullptr;
        return reinterpret_cast<jmethodID>(w.Lookup(owner, name, signature, false,
                                                    "java/lang/NoSuchMethodError", "GetMethodID"));
    };
    table_.GetStaticMethodID = [](JNIEnv* e, jclass owner, const char* name,
                                  const char* signature) -> jmethodID {
        FakeJavaWorld& w = Of(e);
        if (w.Enter("GetStaticMethodID", true)) return nullptr;
        return reinterpret_cast<jmethodID>(w.Lookup(owner, name, signature, true,
                                                    "java/lang/NoSuchMethodError",
                                                    "GetStaticMethodID"));
    };
    table_.GetStaticFieldID = [](JNIEnv* e, jclass owner, const char* name,
                                 const char* signature) -> jfieldID {
        FakeJavaWorld& w = Of(e);
        if (w.Enter("GetStaticFieldID", true)) return nullptr;
        // The colon sets fields apart from methods, whose signatures begin with a parenthesis.
        // SDK_INT, for example, is kept as "SDK_INT:I".
        const std::string field = std::string(":") + signature;
        return reinterpret_cast<jfieldID>(w.Lookup(owner, name, field.c_str(), true,
                                                   "java/lang/NoSuchFieldError",
                                                   "GetStaticFieldID"));
    };
    table_.GetStaticIntField = [](JNIEnv* e, jclass owner, jfieldID field) -> jint {
        FakeJavaWorld& w = Of(e);
        if (w.Enter("GetStaticIntField", true)) return 0;
        ClassInfo* info = w.ClassOf(owner, "GetStaticIntField");
        auto* member = reinterpret_cast<Member*>(field);
        if (!info || !member || member->signature != ":I") {
            w.violations_.push_back("GetStaticIntField: not an int field");
            return 0;
        }
        return member->value;
    };
    table_.NewStringUTF = [](JNIEnv* e, const char* bytes) -> jstring {
        FakeJavaWorld& w = Of(e);
        if (w.Enter("NewStringUTF", true)) return nullptr;
        return static_cast<jstring>(w.NewLocal(w.NewObject("java/lang/String", bytes)));
    };
    table_.CallObjectMethodA = [](JNIEnv* e, jobject self, jmethodID method,
                                  const jvalue* args) -> jobject {
        // An Invoke that fails returns a zeroed jvalue, which reads as null here and as false in
        // the boolean variant.
        return Of(e).Invoke(self, method, args, false, "CallObjectMethodA").l;
    };
    table_.CallBooleanMethodA = [](JNIEnv* e, jobject self, jmethodID method,
                                   const jvalue* args) -> jboolean {
        return Of(e).Invoke(self, method, args, false, "CallBooleanMethodA").z;
    };
    table_.CallVoidMethodA = [](JNIEnv* e, jobject self, jmethodID method, const jvalue* args) {
        Of(e).Invoke(self, method, args, false, "CallVoidMethodA");
    };
    table_.CallStaticObjectMethodA = [](JNIEnv* e, jclass owner, jmethodID method,
                                        const jvalue* args) -> jobject {
        return Of(e).Invoke(owner, method, args, true, "CallStaticObjectMethodA").l;
    };
    env_.env.functions = &table_;
    env_.world = this;
}

// The class object carries the class name as its text, which is how ClassOf gets from a reference
// back to the record. `supers` has to list every ancestor, because IsInstance does not climb
// further.
void FakeJavaWorld::AddClass(const std::string& name, std::vector<std::string> supers) {
    ClassInfo& info = classes_[name];
    info.object = NewObject("java/lang/Class", name);
    info.supers = std::move(supers);
}

void FakeJavaWorld::SetStaticInt(const std::string& className, const std::string& field,
                                 int value) {
    // The class map and the IDs given to native code keep this address, so `members_` has to be a
    // container that does not move its elements when it grows.
    Member& member = members_.emplace_back(Member{className, field, ":I", true, {}, value});
    // `at` throws std::out_of_range if the class has not been added first.
    classes_.at(className).members[field + ":I"] = &member;
}

void FakeJavaWorld::AddMethod(const std::string& className, const std::string& name,
                              const std::string& signature, bool isStatic, Body body) {
    Member& member =
        members_.emplace_back(Member{className, name, signature, isStatic, std::move(body), 0});
    // Name plus signature is the key, so overloads such as "vibrate(J)V" and the one taking an
    // effect stay separate.
    classes_.at(className).members[name + signature] = &member;
}

// Returns the object's index. Objects are appended and stay in place in the order, so an index
// remains good after all references to the object are gone.
int FakeJavaWorld::NewObject(std::string className, std::string text) {
    objects_.push_back(Object{std::move(className), std::move(text)});
    return static_cast<int>(objects_.size()) - 1;
}

jobject FakeJavaWorld::NewLocal(int object) {
    return NewRef(object, RefKind::Local);
}

// Turns a reference into its object. A null or deleted reference gives nullptr and a violation
// that names `use` and tells the two apart.
const FakeJavaWorld::Object* FakeJavaWorld::Deref(jobject ref, const char* use) {
    auto found = refs_.find(reinterpret_cast<std::uintptr_t>(ref));
    if (found == refs_.end()) {
        violations_.push_back(std::string(use) + (ref ? ": dead reference" : ": null reference"));
        return nullptr;
    }
    return &objects_[static_cast<size_t>(found->second.object)];
}

// Counts the references of one kind not yet deleted, so a test can find leaks.
int FakeJavaWorld::LiveRefs(RefKind kind) const {
    return static_cast<int>(std::count_if(refs_.begin(), refs_.end(),
                                          [kind](const auto& r) { return r.second.kind == kind; }));
}

// Unlike Deref, asking about a dead reference is no violation here; the answer is simply empty.
std::optional<FakeJavaWorld::RefKind> FakeJavaWorld::KindOf(jobject ref) const {
    auto found = refs_.find(reinterpret_cast<std::uintptr_t>(ref));
    if (found == refs_.end()) return std::nullopt;
    return found->second.kind;
}

// The common entry of the table's functions. It notes calls that are not allowed while an
// exception is pending, but lets them go on. Failable calls are counted, and the one whose number
// equals `failStep_` throws OutOfMemoryError and returns true. With 3, the third failable call
// fails and later ones run normally, so a test can try each number in turn to reach every failure
// path.
bool FakeJavaWorld::Enter(const char* function, bool failable) {
    if (pending_ && std::find(safeWhilePending.begin(), safeWhilePending.end(), function) ==
                        safeWhilePending.end()) {
        violations_.push_back(std::string(function) + " while " + *pending_ + " is pending");
    }
    // Calls that cannot fail do not use up a step number.
    if (!failable) return false;
    ++steps_;
    if (failStep_ != steps_) return false;
    Throw("java/lang/OutOfMemoryError");
    return true;
}

jobject FakeJavaWorld::NewRef(int object, RefKind kind) {
    const std::uintptr_t handle = nextRef_;
    // Handles only go up and are not reused, so a deleted reference can never pass for a newer
    // one.
    nextRef_ += 8;
    refs_[handle] = Ref{object, kind};
    return reinterpret_cast<jobject>(handle);
}

void FakeJavaWorld::DeleteRef(jobject ref, RefKind kind, const char* function) {
    // Deleting null is allowed in JNI and does nothing.
    if (!ref) return;
    auto found = refs_.find(reinterpret_cast<std::uintptr_t>(ref));
    if (found == refs_.end()) {
        violations_.push_back(std::string(function) + ": dead reference");
    } else if (found->second.kind != kind) {
        // The reference is left alive, so it also shows up in LiveRefs.
        violations_.push_back(std::string(function) + ": reference of the other kind");
    } else {
        refs_.erase(found);
    }
}

FakeJavaWorld::ClassInfo* FakeJavaWorld::ClassOf(jobject classRef, const char* use) {
    const Object* object = Deref(classRef, use);
    if (!object) return nullptr;
    if (object->className != "java/lang/Class") {
        violations_.push_back(std::string(use) + ": not a class");
        return nullptr;
    }
    return &classes_.at(object->text);
}

// Searches only the class's own members, not its superclasses. A member that exists but differs in
// being static counts as missing, and `missing` then becomes the pending exception.
FakeJavaWorld::Member* FakeJavaWorld::Lookup(jclass owner, const char* name,
                                             const char* signature, bool isStatic,
                                             const char* missing, const char* function) {
    ClassInfo* info = ClassOf(owner, function);
    if (!info) return nullptr;
    auto found = info->members.find(std::string(name) + signature);
    if (found == info->members.end() || found->second->isStatic != isStatic) {
        Throw(missing);
        return nullptr;
    }
    return found->second;
}

bool FakeJavaWorld::IsInstance(const Object& object, const std::string& className) const {
    if (object.className == className) return true;
    auto found = classes_.find(object.className);
    // Objects can have a class that was never added, such as the strings from NewStringUTF; those
    // match their exact class name only.
    if (found == classes_.end()) return false;
    const auto& supers = found->second.supers;
    return std::find(supers.begin(), supers.end(), className) != supers.end();
}

// Runs a method body after checking the ID, the receiver and any exception set up for it. Wrong
// use is noted as a violation and returns a zeroed value without running the body.
jvalue FakeJavaWorld::Invoke(jobject receiver, jmethodID method, const jvalue* args,
                             bool isStatic, const char* function) {
    jvalue none{};
    if (Enter(function, true)) return none;
    auto* member = reinterpret_cast<Member*>(method);
    // Refuses a null ID, a static method called as an instance method or the reverse, and a field
    // ID, whose signature starts with a colon.
    if (!member || member->isStatic != isStatic || member->signature.front() != '(') {
        violations_.push_back(std::string(function) + ": wrong kind of method");
        return none;
    }
    const Object* self = nullptr;
    if (isStatic) {
        ClassInfo* info = ClassOf(receiver, function);
        if (!info) return none;
        // Compares the records by address, so a static method has to be called on the very class
        // that declares it.
        if (&classes_.at(member->className) != info) {
            violations_.push_back(std::string(function) + ": method of another class");
            return none;
        }
    } else {
        self = Deref(receiver, function);
        if (!self) return none;
        if (!IsInstance(*self, member->className)) {
            violations_.push_back(std::string(function) + ": " + member->name + " on a " +
                                  self->className);
            return none;
        }
    }
    // Checked after the receiver, so wrong use is still reported for a method set to throw. The
    // body is skipped, so it records nothing.
    auto throws = throwOn_.find(member->name + member->signature);
    if (throws != throwOn_.end()) {
        Throw(throws->second);
        return none;
    }
    // `self` is null for static methods, so their bodies must not use it.
    return member->body(self, args);
}

}  // namespace furrow::testing
