#pragma once
// One registration per type: its name, how to make one, its fields (with the defaults the
// default-constructed object has), and its callable methods. The same registration loads
// scenes, templates and assets, clones templates, and resolves editor-wired calls.
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/content/MethodArg.h"
#include "engine/scene/Object.h"

namespace furrow {

class FieldReader;
class CloneContext;

struct FieldInfo {
    std::string name;
    std::function<void(Object&, const nlohmann::json&, FieldReader&)> read;
    std::function<void(Object& dst, const Object& src, CloneContext&)> copy;
};

struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Object&, const MethodArg&)> invoke;
};

enum class TypeKind { Component, Asset };

struct TypeInfo {
    std::string name;
    TypeKind kind = TypeKind::Component;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Object>()> create;
    std::function<bool(const Object*)> isInstance;
    std::vector<FieldInfo> fields;  // inherited ones first
    std::vector<MethodInfo> methods;

    const FieldInfo* FindField(std::string_view name) const;
    const MethodInfo* FindMethod(std::string_view name) const;
};

class TypeRegistry {
public:
    static TypeRegistry& Instance();

    TypeInfo& Add(TypeInfo info);
    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    const TypeInfo* FindFor(const Object& object) const { return Find(std::type_index(typeid(object))); }
    bool Has(std::string_view name) const { return Find(name) != nullptr; }

private:
    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::unordered_map<std::string, TypeInfo*> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
};

}  // namespace furrow
