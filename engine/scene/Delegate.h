#pragma once
// Multicast callbacks. A registration is identified by (target, operation), so removing
// "the same handler" is well defined even though std::function is not comparable: remove
// takes out the last registration with that identity. A raise works on the list as it stood
// when the raise began (copy-on-write, so a raise allocates nothing) and skips registrations
// whose target object has been destroyed. The lists come from the block pool, and a member
// registration calls through its key instead of a std::function, so adding and removing
// listeners every frame settles into allocating nothing.
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/base/BlockPool.h"
#include "engine/scene/Object.h"

namespace furrow {

struct DelegateKey {
    const void* target = nullptr;
    std::array<unsigned char, 16> op{};

    friend bool operator==(const DelegateKey&, const DelegateKey&) = default;

    template <class M>
    static DelegateKey Of(const void* target, M member) {
        static_assert(sizeof(M) <= 16, "operation pointer too large");
        DelegateKey key;
        key.target = target;
        std::memcpy(key.op.data(), &member, sizeof(M));
        return key;
    }
    // For lambdas: the caller names the registration with any stable address (often `this`)
    // and a small integer tag.
    static DelegateKey Tagged(const void* target, uintptr_t tag) {
        DelegateKey key;
        key.target = target;
        std::memcpy(key.op.data(), &tag, sizeof(tag));
        return key;
    }
};

template <class... Args>
class Delegate {
public:
    using Function = std::function<void(Args...)>;

    template <class T, class M>
        requires std::is_member_function_pointer_v<M>
    void Add(T* target, M member) {
        Append(DelegateKey::Of(target, member), LifeOf(target), Function(),
               &CallMember<T, M>);
    }
    template <class T, class M>
        requires std::is_member_function_pointer_v<M>
    void Remove(T* target, M member) {
        Remove(DelegateKey::Of(target, member));
    }

    void Add(void (*function)(Args...)) {
        Append(DelegateKey::Of(nullptr, function), nullptr, Function(function));
    }
    void Remove(void (*function)(Args...)) { Remove(DelegateKey::Of(nullptr, function)); }

    void Add(DelegateKey key, Function function) { Append(key, nullptr, std::move(function)); }
    // Like Add, but the registration dies with the given object.
    void Add(DelegateKey key, const Object* life, Function function) {
        Append(key, life ? life->Slot() : nullptr, std::move(function));
    }
    void Remove(const DelegateKey& key) {
        if (!entries_) return;
        for (size_t i = entries_->size(); i-- > 0;) {
            if ((*entries_)[i].key == key) {
                auto copy = std::allocate_shared<Entries>(ListAllocator(), *entries_);
                copy->erase(copy->begin() + static_cast<std::ptrdiff_t>(i));
                entries_ = std::move(copy);
                return;
            }
        }
    }

    void Invoke(Args... args) const {
        auto snapshot = entries_;  // keeps the list alive and unchanged through the raise
        if (!snapshot) return;
        for (const Entry& e : *snapshot) {
            if (e.life && !e.life->object) continue;
            if (e.member)
                e.member(e.key, args...);
            else
                e.function(args...);
        }
    }
    void operator()(Args... args) const { Invoke(args...); }

    bool HasListeners() const { return entries_ && !entries_->empty(); }
    size_t Count() const { return entries_ ? entries_->size() : 0; }
    void Clear() { entries_.reset(); }

private:
    struct Entry {
        DelegateKey key;
        std::shared_ptr<ObjectSlot> life;
        Function function;
        // Set for a member registration: calls the member named by the key on its target.
        void (*member)(const DelegateKey&, Args...) = nullptr;
    };
    using Entries = std::vector<Entry, block_pool::Allocator<Entry>>;
    using ListAllocator = block_pool::Allocator<Entries>;

    template <class T, class M>
    static void CallMember(const DelegateKey& key, Args... args) {
        T* target = static_cast<T*>(const_cast<void*>(key.target));
        M member;
        std::memcpy(static_cast<void*>(&member), key.op.data(), sizeof(M));
        (target->*member)(args...);
    }

    template <class T>
    static std::shared_ptr<ObjectSlot> LifeOf(T* target) {
        if constexpr (std::is_base_of_v<Object, T>) {
            return target ? target->Slot() : nullptr;
        } else if constexpr (std::is_polymorphic_v<T>) {
            auto* object = dynamic_cast<const Object*>(target);
            return object ? object->Slot() : nullptr;
        } else {
            return nullptr;
        }
    }

    void Append(DelegateKey key, std::shared_ptr<ObjectSlot> life, Function function,
                void (*member)(const DelegateKey&, Args...) = nullptr) {
        auto copy = entries_ ? std::allocate_shared<Entries>(ListAllocator(), *entries_)
                             : std::allocate_shared<Entries>(ListAllocator());
        // Registrations of destroyed targets are dropped here rather than during a raise.
        std::erase_if(*copy, [](const Entry& e) { return e.life && !e.life->object; });
        copy->push_back({key, std::move(life), std::move(function), member});
        entries_ = std::move(copy);
    }

    std::shared_ptr<const Entries> entries_;
};

}  // namespace furrow
