#pragma once
// The argument an editor-wired call or an animation event passes to a registered method.
#include <string>
#include <variant>

#include "engine/scene/Object.h"

namespace furrow {

using MethodArg = std::variant<std::monostate, bool, int, float, std::string, Ref<Object>>;

enum class ArgKind { None, Bool, Int, Float, String, Object };

inline ArgKind KindOf(const MethodArg& arg) { return static_cast<ArgKind>(arg.index()); }

template <class T>
MethodArg ToMethodArg(const T& value) {
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float> ||
                  std::is_same_v<T, std::string>)
        return MethodArg(value);
    else if constexpr (std::is_pointer_v<T>)
        return MethodArg(Ref<Object>(dynamic_cast<Object*>(value)));
    else
        return MethodArg();
}

}  // namespace furrow
