/*
 * Stores one TypeInfo per registered type and finds it by name or by C++ type, both indexes
 * pointing at the same entry. It also runs editor-wired calls through the method resolved for
 * them.
 */
#include "engine/content/TypeRegistry.h"

#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/content/ConfigurableEvent.h"

namespace furrow {

// The first match wins, so with inherited fields in front a base type's field hides a later one of
// the same name.
const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    for (const auto& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view methodName) const {
    // Later registrations (the most derived type's) win over inherited ones.
    for (size_t i = methods.size(); i-- > 0;)
        if (methods[i].name == methodName) return &methods[i];
    return nullptr;
}

TypeRegistry& TypeRegistry::Instance() {
    static TypeRegistry registry;
    return registry;
}

TypeInfo& TypeRegistry::Add(TypeInfo info) {
    if (byName_.count(info.name)) throw std::logic_error("type registered twice: " + info.name);
    // Each entry has its own allocation, so the pointers in both maps and the returned reference
    // stay valid as types_ grows.
    auto owned = std::make_unique<TypeInfo>(std::move(info));
    TypeInfo* raw = owned.get();
    types_.push_back(std::move(owned));
    byName_[raw->name] = raw;
    byType_[raw->type] = raw;
    return *raw;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

// A call with a missing target or no resolved method does nothing. A standard exception from the
// method is logged and goes no further, so the caller carries on.
void InvokePersistentCall(const PersistentCall& call, const MethodArg& eventArg) {
    Object* target = call.target.Get();
    if (!target || !call.resolved) return;
    try {
        call.resolved->invoke(*target, call.useEventArg ? eventArg : call.argument);
    } catch (const std::exception& e) {
        log::EngineError("wired call " + call.method + " failed: " + e.what());
    }
}

}  // namespace furrow
