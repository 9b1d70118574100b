/*
 * Hides the callable's type behind a pointer to a static table of four functions: invoke, copy,
 * move and destroy. The storage holds either the callable itself or a pointer to its pool block,
 * and only the table's functions know which. A null table pointer means empty, so the
 * constructors, assignments and Reset must keep that pointer and the storage in step.
 */
#pragma once
// A copyable callable like std::function, with room in place for a few object handles (a
// Ref is three words): std::function keeps only trivially copyable captures of two words in
// place, so a callback holding a handle went to the heap every time it was made. Larger
// callables take a block from the block pool. Single thread, like the pool.
#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

#include "engine/base/BlockPool.h"

namespace furrow {

// Declared but not defined, so only the function-signature form below can be used.
template <class Signature, std::size_t Capacity = 48>
class InlineFunction;

template <class R, class... Args, std::size_t Capacity>
class InlineFunction<R(Args...), Capacity> {
    template <class T>
    struct IsStdFunction : std::false_type {};
    template <class S>
    struct IsStdFunction<std::function<S>> : std::true_type {};

public:
    InlineFunction() noexcept = default;
    InlineFunction(std::nullptr_t) noexcept {}

    // Leaving out InlineFunction itself keeps this template from taking over copies and moves.
    template <class F, class D = std::decay_t<F>>
        requires(!std::is_same_v<D, InlineFunction> && std::is_invocable_r_v<R, D&, Args...>)
    InlineFunction(F&& f) {
        // A null pointer or an empty std::function makes an empty object, so the bool test tells
        // the truth.
        if constexpr (std::is_pointer_v<D> || std::is_member_pointer_v<D> || IsStdFunction<D>::value)
            if (!f) return;
        static_assert(alignof(D) <= alignof(std::max_align_t), "over-aligned callable");
        if constexpr (kInPlace<D>) {
            ::new (static_cast<void*>(storage_)) D(std::forward<F>(f));
        } else {
            void* block = block_pool::Allocate(sizeof(D));
            ::new (block) D(std::forward<F>(f));
            ::new (static_cast<void*>(storage_)) void*(block);
        }
        ops_ = &kOps<D>;
    }

    // Fills the storage through the other's table, then adopts that table; an empty source leaves
    // this one empty.
    InlineFunction(const InlineFunction& other) {
        if (other.ops_) other.ops_->copy(other, *this);
        ops_ = other.ops_;
    }
    InlineFunction(InlineFunction&& other) noexcept {
        if (other.ops_) other.ops_->move(other, *this);
        // The move has already destroyed the source's callable or taken over its block, so the
        // source must become empty or its destructor would do it again.
        ops_ = std::exchange(other.ops_, nullptr);
    }
    InlineFunction& operator=(const InlineFunction& other) {
        // Copies into a temporary first, so if the copy throws, this object still has its old
        // callable.
        if (this != &other) *this = InlineFunction(other);
        return *this;
    }
    InlineFunction& operator=(InlineFunction&& other) noexcept {
        if (this != &other) {
            // The old callable must go before the move builds a new one in the same storage.
            Reset();
            if (other.ops_) other.ops_->move(other, *this);
            ops_ = std::exchange(other.ops_, nullptr);
        }
        return *this;
    }
    InlineFunction& operator=(std::nullptr_t) noexcept {
        Reset();
        return *this;
    }
    ~InlineFunction() { Reset(); }

    explicit operator bool() const noexcept { return ops_ != nullptr; }

    // Being const does not protect the callable: a mutable lambda can change its captures here.
    // Calling an empty object throws.
    R operator()(Args... args) const {
        if (!ops_) throw std::bad_function_call();
        return ops_->invoke(const_cast<InlineFunction&>(*this), std::forward<Args>(args)...);
    }

private:
    // Copy and move build into storage that holds nothing live and leave ops_ to the caller.
    struct Ops {
        R (*invoke)(InlineFunction&, Args&&...);
        void (*copy)(const InlineFunction& from, InlineFunction& to);
        void (*move)(InlineFunction& from, InlineFunction& to) noexcept;
        void (*destroy)(InlineFunction&) noexcept;
    };

    // A move that might throw rules out in-place storage, since moving an InlineFunction is
    // noexcept; for a block only the pointer changes hands. With the default capacity, 48 bytes
    // fit in place and 56 do not.
    template <class D>
    static constexpr bool kInPlace =
        sizeof(D) <= Capacity && std::is_nothrow_move_constructible_v<D>;

    template <class D>
    static D& Target(InlineFunction& f) {
        if constexpr (kInPlace<D>)
            return *std::launder(reinterpret_cast<D*>(f.storage_));
        else
            return *static_cast<D*>(f.HeapPointer());
    }
    template <class D>
    static const D& Target(const InlineFunction& f) {
        return Target<D>(const_cast<InlineFunction&>(f));
    }

    template <class D>
    static constexpr Ops kOps = {
        [](InlineFunction& f, Args&&... args) -> R {
            return std::invoke(Target<D>(f), std::forward<Args>(args)...);
        },
        [](const InlineFunction& from, InlineFunction& to) {
            if constexpr (kInPlace<D>) {
                ::new (static_cast<void*>(to.storage_)) D(Target<D>(from));
            } else {
                void* block = block_pool::Allocate(sizeof(D));
                // Gives the block back if the callable's copy constructor throws; the target's
                // storage is still untouched then.
                try {
                    ::new (block) D(Target<D>(from));
                } catch (...) {
                    block_pool::Release(block, sizeof(D));
                    throw;
                }
                ::new (static_cast<void*>(to.storage_)) void*(block);
            }
        },
        [](InlineFunction& from, InlineFunction& to) noexcept {
            if constexpr (kInPlace<D>) {
                ::new (static_cast<void*>(to.storage_)) D(std::move(Target<D>(from)));
                // The caller clears the source's table next, so nothing would destroy the
                // moved-from callable later.
                Target<D>(from).~D();
            } else {
                ::new (static_cast<void*>(to.storage_)) void*(from.HeapPointer());
            }
        },
        [](InlineFunction& f) noexcept {
            if constexpr (kInPlace<D>) {
                Target<D>(f).~D();
            } else {
                Target<D>(f).~D();
                // The size must match the allocation, because the pool picks its free list by
                // size.
                block_pool::Release(f.HeapPointer(), sizeof(D));
            }
        },
    };

    void Reset() noexcept {
        // Cleared before destroying, so a destructor that reaches back to this object finds it
        // empty.
        if (ops_) std::exchange(ops_, nullptr)->destroy(*this);
    }
    // Valid only while the callable lives in a block.
    void*& HeapPointer() { return *std::launder(reinterpret_cast<void**>(storage_)); }

    // Aligned for any type that the constructor's alignment check accepts.
    alignas(std::max_align_t) unsigned char storage_[Capacity];
    const Ops* ops_ = nullptr;
};

}  // namespace furrow
