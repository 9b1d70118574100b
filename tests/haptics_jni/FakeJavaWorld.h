#pragma once
// A small Java world behind a real JNI function table, for driving JNI code on the desktop.
// Classes are found by name, with static int fields and methods by name and signature; objects
// are fake handles; every local and global reference is kept in a ledger. Only the functions
// that the vibrator bridge uses are in the table: any other call crashes the test at once.
//
// Misuse that real JNI would punish later or silently (deleting a reference twice or with the
// wrong kind, using a dead reference, calling on while an exception is pending, a static method
// looked up as an instance one) is recorded in violations() instead.
#include <jni.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace furrow::testing {

class FakeJavaWorld {
public:
    struct Object {
        std::string className;
        // A string's value, or what the object stands for in the call log.
        std::string text;
    };
    // A method's Java body; it may Throw() and then return anything.
    using Body = std::function<jvalue(const Object* self, const jvalue* args)>;
    enum class RefKind { Local, Global };

    FakeJavaWorld();
    FakeJavaWorld(const FakeJavaWorld&) = delete;
    FakeJavaWorld& operator=(const FakeJavaWorld&) = delete;

    JNIEnv* Env() { return &env_.env; }

    void AddClass(const std::string& name, std::vector<std::string> supers = {});
    void SetStaticInt(const std::string& className, const std::string& field, int value);
    void AddMethod(const std::string& className, const std::string& name,
                   const std::string& signature, bool isStatic, Body body);
    int NewObject(std::string className, std::string text);
    // A local reference, as a Java call hands its result back.
    jobject NewLocal(int object);
    const Object* Deref(jobject ref, const char* use);

    // Leaves a pending exception, as a throwing Java method does.
    void Throw(const std::string& exceptionClass) { pending_ = exceptionClass; }
    // The method with this name and signature throws instead of running, on every call.
    void ThrowOn(const std::string& nameAndSignature, const std::string& exceptionClass) {
        throwOn_[nameAndSignature] = exceptionClass;
    }
    // Every JNI call that can fail is a step; the given one fails with a pending exception.
    int Steps() const { return steps_; }
    void FailAtStep(std::optional<int> step) { failStep_ = step; }

    int LiveRefs(RefKind kind) const;
    std::optional<RefKind> KindOf(jobject ref) const;
    const std::optional<std::string>& Pending() const { return pending_; }
    const std::vector<std::string>& Violations() const { return violations_; }
    // The Java methods that ran, with their arguments, as the bodies record them.
    std::vector<std::string> calls;

private:
    struct FakeEnv {
        JNIEnv env;
        FakeJavaWorld* world;
    };
    struct Member {
        std::string className;
        std::string name;
        std::string signature;
        bool isStatic = false;
        Body body;
        int value = 0;
    };
    struct ClassInfo {
        int object = 0;
        std::vector<std::string> supers;
        std::map<std::string, Member*> members;  // by name + signature; fields by name
    };
    struct Ref {
        int object;
        RefKind kind;
    };

    static FakeJavaWorld& Of(JNIEnv* env) { return *reinterpret_cast<FakeEnv*>(env)->world; }
    // Records a call made while an exception is pending; true when this step is to fail.
    bool Enter(const char* function, bool failable);
    jobject NewRef(int object, RefKind kind);
    void DeleteRef(jobject ref, RefKind kind, const char* function);
    ClassInfo* ClassOf(jobject classRef, const char* use);
    Member* Lookup(jclass owner, const char* name, const char* signature, bool isStatic,
                   const char* missing, const char* function);
    jvalue Invoke(jobject receiver, jmethodID method, const jvalue* args, bool isStatic,
                  const char* function);
    bool IsInstance(const Object& object, const std::string& className) const;

    JNINativeInterface table_{};
    FakeEnv env_{};
    std::map<std::string, ClassInfo> classes_;
    std::deque<Member> members_;
    std::deque<Object> objects_;  // bodies hold an Object while creating others
    std::map<std::uintptr_t, Ref> refs_;
    std::uintptr_t nextRef_ = 0x1000;
    std::optional<std::string> pending_;
    std::map<std::string, std::string> throwOn_;
    int steps_ = 0;
    std::optional<int> failStep_;
    std::vector<std::string> violations_;
};

}  // namespace furrow::testing
