#pragma once
// Base of everything the engine can hand out a handle to: scene objects, components and data
// assets. A handle (`Ref<T>`) reads as none once its target is destroyed, so "is it still
// alive?" is always a plain test; using a dead handle throws instead of touching freed memory.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace furrow {

class Object;

// Shared by an object and every handle to it; cleared when the object is destroyed.
struct ObjectSlot {
    Object* object = nullptr;
};

class DeadHandleError : public std::logic_error {
public:
    DeadHandleError() : std::logic_error("use of a destroyed or empty object handle") {}
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    bool IsAlive() const { return slot_->object != nullptr; }
    uint64_t InstanceId() const { return id_; }
    const std::shared_ptr<ObjectSlot>& Slot() const { return slot_; }

protected:
    // Handles read as none from here on; the memory stays valid until the engine frees it.
    void MarkDestroyed() { slot_->object = nullptr; }

private:
    std::string name_;
    std::shared_ptr<ObjectSlot> slot_;
    uint64_t id_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : slot_(other.Slot()), ptr_(other.RawPointer()) {}

    void Reset(T* target = nullptr) {
        ptr_ = target;
        slot_.reset();
        if (!target) return;
        const Object* object;
        if constexpr (std::is_base_of_v<Object, T>)
            object = target;
        else
            object = dynamic_cast<const Object*>(target);
        if (object) slot_ = object->Slot();
        else ptr_ = nullptr;
    }

    T* Get() const { return (slot_ && slot_->object) ? ptr_ : nullptr; }
    T* operator->() const { return &**this; }
    T& operator*() const {
        T* p = Get();
        if (!p) throw DeadHandleError();
        return *p;
    }
    explicit operator bool() const { return Get() != nullptr; }

    // A dead handle equals none, like an empty one.
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

    const std::shared_ptr<ObjectSlot>& Slot() const { return slot_; }
    T* RawPointer() const { return ptr_; }

private:
    std::shared_ptr<ObjectSlot> slot_;
    T* ptr_ = nullptr;
};

}  // namespace furrow
