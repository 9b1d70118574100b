/*
 * Turns a C++ type's members into a table of type-erased read and copy functions, so that loading
 * and cloning need not know the concrete classes. A registration call makes a TypeInfo, and the
 * TypeBuilder it returns appends one entry per field, each forwarding to the FieldTraits
 * specialisation for that member's type. Vectors and described structs recurse through the same
 * traits, with FieldReader extending the path at each level. Reading stores plain values at once
 * but defers references, which hold the address of their slot until the session is resolved.
 * Copying goes through CloneContext, which redirects references inside the cloned subtree to the
 * copies.
 */
#pragma once
// How each kind of field is read from content JSON and copied when a template is cloned.
// Included only by the files that register types (it pulls in the JSON library).
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/content/ConfigurableEvent.h"
#include "engine/content/ContentError.h"
#include "engine/content/TypeRegistry.h"
#include "engine/math/Color.h"
#include "engine/math/Curve.h"
#include "engine/math/Gradient.h"
#include "engine/math/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"

namespace furrow {

class LoadSession;

// Where a value sits in the content (file and JSON path), for one-line error reports, and the
// session that collects references for the second pass.
class FieldReader {
public:
    // The reader keeps its own copies of the file name and path but only a plain pointer to the
    // session, so the session must outlive every reader that defers something into it.
    FieldReader(LoadSession* session, int scope, std::string file, std::string path)
        : session_(session), scope_(scope), file_(std::move(file)), path_(std::move(path)) {}

    // Never returns, so the traits below use it as a guard: code after a failed check can rely on
    // the checked kind without an else branch.
    [[noreturn]] void Fail(const std::string& message) const { throw ContentError(file_, path_, message); }
    // Makes a child reader and leaves this one unchanged, so siblings can be read from the same
    // parent. From path "/fields", At("points").At(2) reports errors at "/fields/points/2".
    FieldReader At(std::string_view key) const {
        return FieldReader(session_, scope_, file_, path_ + "/" + std::string(key));
    }
    FieldReader At(size_t index) const {
        return FieldReader(session_, scope_, file_, path_ + "/" + std::to_string(index));
    }
    const std::string& File() const { return file_; }
    const std::string& Path() const { return path_; }
    int Scope() const { return scope_; }
    LoadSession* Session() const { return session_; }

    // A reference, resolved once every object of the content exists. assign returns an error
    // message, or an empty string when it took the target (an object, component or asset).
    void Defer(std::string text, std::function<std::string(Object*)> assign) const;

private:
    LoadSession* session_;
    int scope_;
    std::string file_;
    std::string path_;
};

// Original → copy, for every object and component of a subtree being cloned.
class CloneContext {
public:
    // Must be complete before any field is copied. A reference to an object of the subtree that is
    // not yet in the map would be taken for an outside one and keep pointing at the original.
    std::unordered_map<const Object*, Object*> map;

    // Finds the copy that stands for p, or returns p itself when it lies outside the cloned
    // subtree, so a clone still shares the assets and outside objects its original used.
    template <class T>
    T* Remap(T* p) const {
        if (!p) return p;
        // The map is keyed by the Object address. A T derived from Object converts directly; any
        // other T, such as an interface a component also implements, has to be cross-cast to reach
        // its Object part, which may sit at a different address.
        const Object* o;
        if constexpr (std::is_base_of_v<Object, T>)
            o = p;
        else
            o = dynamic_cast<const Object*>(p);
        auto it = map.find(o);
        if (it == map.end()) return p;
        // The cast back to T is checked, so a mapped copy that is not a T gives null rather than a
        // wrongly typed pointer.
        return dynamic_cast<T*>(it->second);
    }
};

const char* JsonKind(const nlohmann::json& j);

// One list per enum type, shared by the whole program. It stays empty until RegisterEnum runs, and
// until then reading a field of that enum rejects every name and number.
template <class E>
struct EnumNames {
    static inline std::vector<std::pair<std::string, E>> names;
};
template <class E>
void RegisterEnum(std::vector<std::pair<std::string, E>> names) {
    // Replaces the list instead of adding to it, so one call must give all the names of the enum.
    EnumNames<E>::names = std::move(names);
}

template <class S>
class StructFields;

// Holds for a struct with a static Describe that accepts its StructFields. This is what selects
// the field-by-field traits further down.
template <class S>
concept DescribedStruct = requires(StructFields<S>& f) { S::Describe(f); };

// Left undefined on purpose of selection: a field whose type matches no specialisation stops the
// build. Enable lets the specialisations for integers, floating-point numbers and enums pick their
// types by a condition.
template <class T, class Enable = void>
struct FieldTraits;

// Copy for types that hold no references to scene objects. A type containing a Ref must not use
// it, because a plain assignment would leave the clone pointing into the original subtree.
template <class T>
struct CopyByValue {
    static void Copy(T& dst, const T& src, CloneContext&) { dst = src; }
};

template <>
struct FieldTraits<bool> : CopyByValue<bool> {
    static void Read(const nlohmann::json& j, bool& v, const FieldReader& r) {
        if (!j.is_boolean()) r.Fail(std::string("expected true or false, got ") + JsonKind(j));
        v = j.get<bool>();
    }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>>
    : CopyByValue<T> {
    static void Read(const nlohmann::json& j, T& v, const FieldReader& r) {
        // Accepts signed and unsigned JSON integers but not 3.0, which the JSON library stores as
        // a float. The two are then compared separately, since an unsigned value may exceed what
        // int64_t can hold. For a uint8_t field, 300 fails against 255 in the unsigned branch and
        // -1 fails in_range in the signed one.
        if (!j.is_number_integer()) r.Fail(std::string("expected an integer, got ") + JsonKind(j));
        // A value the field cannot hold would wrap (2147483648 becoming -2147483648).
        const bool fits = j.is_number_unsigned()
                              ? j.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<T>::max())
                              : std::in_range<T>(j.get<int64_t>());
        if (!fits)
            r.Fail("the integer is out of range (" + std::to_string(std::numeric_limits<T>::min()) + " to " +
                   std::to_string(std::numeric_limits<T>::max()) + ")");
        v = j.get<T>();
    }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> : CopyByValue<T> {
    static void Read(const nlohmann::json& j, T& v, const FieldReader& r) {
        // A string that is none of the three infinity spellings falls through to the number check
        // and is reported there as the wrong kind.
        if (j.is_string()) {
            // JSON has no infinity; content writes it as a string.
            auto s = j.get<std::string>();
            if (s == "inf" || s == "+inf") { v = std::numeric_limits<T>::infinity(); return; }
            if (s == "-inf") { v = -std::numeric_limits<T>::infinity(); return; }
        }
        if (!j.is_number()) r.Fail(std::string("expected a number, got ") + JsonKind(j));
        v = j.get<T>();
    }
};

template <>
struct FieldTraits<std::string> : CopyByValue<std::string> {
    static void Read(const nlohmann::json& j, std::string& v, const FieldReader& r) {
        if (!j.is_string()) r.Fail(std::string("expected a string, got ") + JsonKind(j));
        v = j.get<std::string>();
    }
};

template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> : CopyByValue<E> {
    static void Read(const nlohmann::json& j, E& v, const FieldReader& r) {
        if (j.is_number_integer()) {
            // Only the kind's own values: code indexes tables by them.
            const auto& names = EnumNames<E>::names;
            // The number is matched against the registered values instead of being cast, so with
            // values 1 to 3 registered, 7 is an error and no unnamed value reaches the field.
            if (j.is_number_unsigned() || std::in_range<std::underlying_type_t<E>>(j.get<int64_t>()))
                for (const auto& entry : names)
                    if (j.get<int64_t>() == static_cast<int64_t>(entry.second)) {
                        v = entry.second;
                        return;
                    }
            r.Fail("unknown value " + j.dump());
        }
        if (j.is_string()) {
            // Names must match exactly, including case. Several names may share one value; if a
            // name is listed twice, the first entry wins.
            for (const auto& [name, value] : EnumNames<E>::names)
                if (name == j.get<std::string>()) {
                    v = value;
                    return;
                }
            r.Fail("unknown value '" + j.get<std::string>() + "'");
        }
        r.Fail(std::string("expected a name or an integer, got ") + JsonKind(j));
    }
};

// Fills N consecutive floats starting at out. Callers pass the address of a first member such as
// &v.x, so those types must keep their float members adjacent and in the order the JSON array
// uses.
template <int N>
inline void ReadFloats(const nlohmann::json& j, float* out, const FieldReader& r) {
    if (!j.is_array() || j.size() != N)
        r.Fail("expected an array of " + std::to_string(N) + " numbers");
    // Elements are stored as they are checked, so with [1, 2, "a"] the first two are already
    // written when the third fails, with index 2 in the reported path.
    for (int i = 0; i < N; ++i) {
        if (!j[static_cast<size_t>(i)].is_number()) r.At(static_cast<size_t>(i)).Fail("expected a number");
        out[i] = j[static_cast<size_t>(i)].get<float>();
    }
}

template <>
struct FieldTraits<Vector2> : CopyByValue<Vector2> {
    static void Read(const nlohmann::json& j, Vector2& v, const FieldReader& r) { ReadFloats<2>(j, &v.x, r); }
};
template <>
struct FieldTraits<Vector3> : CopyByValue<Vector3> {
    static void Read(const nlohmann::json& j, Vector3& v, const FieldReader& r) { ReadFloats<3>(j, &v.x, r); }
};
template <>
struct FieldTraits<Vector4> : CopyByValue<Vector4> {
    static void Read(const nlohmann::json& j, Vector4& v, const FieldReader& r) { ReadFloats<4>(j, &v.x, r); }
};

// Euler angles in degrees [x, y, z], or the components [x, y, z, w].
template <>
struct FieldTraits<Quaternion> : CopyByValue<Quaternion> {
    static void Read(const nlohmann::json& j, Quaternion& q, const FieldReader& r) {
        // The length decides the meaning: four numbers are components, and everything else goes to
        // the Euler branch, whose error for a wrong length or kind therefore asks for 3 numbers.
        if (j.is_array() && j.size() == 4) {
            float c[4];
            ReadFloats<4>(j, c, r);
            q = Quat(c[0], c[1], c[2], c[3]);
            return;
        }
        Vector3 e;
        ReadFloats<3>(j, &e.x, r);
        q = FromEuler(e);
    }
};

// [r, g, b], [r, g, b, a] or "#rrggbb[aa]".
template <>
struct FieldTraits<Color> : CopyByValue<Color> {
    static void Read(const nlohmann::json& j, Color& c, const FieldReader& r) {
        if (j.is_string()) {
            auto parsed = Color::FromHex(j.get<std::string>());
            if (!parsed) r.Fail("not a colour: '" + j.get<std::string>() + "'");
            c = *parsed;
            return;
        }
        // Three numbers are handled first because the general case below insists on four. Alpha is
        // then set explicitly, as c may already hold another value: [0.5, 0, 0] gives an opaque
        // colour whatever the default was.
        if (j.is_array() && j.size() == 3) {
            ReadFloats<3>(j, &c.r, r);
            c.a = 1.0f;
            return;
        }
        ReadFloats<4>(j, &c.r, r);
    }
};

template <>
struct FieldTraits<Curve> : CopyByValue<Curve> {
    static void Read(const nlohmann::json& j, Curve& c, const FieldReader& r) {
        // The parser knows nothing of files or paths, so its exception is caught and raised again
        // through the reader, which adds both. The field is assigned only if parsing succeeded.
        try {
            c = Curve::FromJson(j);
        } catch (const std::exception& e) {
            r.Fail(e.what());
        }
    }
};

template <>
struct FieldTraits<Gradient> : CopyByValue<Gradient> {
    static void Read(const nlohmann::json& j, Gradient& g, const FieldReader& r) {
        try {
            g = Gradient::FromJson(j);
        } catch (const std::exception& e) {
            r.Fail(e.what());
        }
    }
};

// An integer, a layer name, or a list of layer names.
template <>
struct FieldTraits<LayerMask> : CopyByValue<LayerMask> {
    static void Read(const nlohmann::json& j, LayerMask& m, const FieldReader& r);
};

template <class T>
struct FieldTraits<std::vector<T>> {
    static void Read(const nlohmann::json& j, std::vector<T>& v, const FieldReader& r) {
        if (!j.is_array()) r.Fail(std::string("expected an array, got ") + JsonKind(j));
        v.clear();
        // The full size is set before any element is read. A Ref inside an element defers with its
        // own address, and growing the vector afterwards, here or before references are resolved,
        // would leave that address dangling.
        v.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) FieldTraits<T>::Read(j[i], v[i], r.At(i));
    }
    // Elements are copied one by one through their own traits so that references inside them are
    // remapped. dst and src must be different vectors, because dst is emptied first.
    static void Copy(std::vector<T>& dst, const std::vector<T>& src, CloneContext& ctx) {
        dst.clear();
        dst.resize(src.size());
        for (size_t i = 0; i < src.size(); ++i) FieldTraits<T>::Copy(dst[i], src[i], ctx);
    }
};

template <class T>
std::string AssignReference(Ref<T>& ref, Object* target);

// "Path/To/Object", "Path/To/Object:Type", "asset:Name", "template:Name[/Child][:Type]", or null.
template <class T>
struct FieldTraits<Ref<T>> {
    static void Read(const nlohmann::json& j, Ref<T>& ref, const FieldReader& r) {
        if (j.is_null()) {
            ref.Reset();
            return;
        }
        if (!j.is_string()) r.Fail(std::string("expected a reference string, got ") + JsonKind(j));
        // The address of the field itself is captured and written to in the second pass, so the
        // object, struct or vector element that holds it must neither move nor be destroyed before
        // then. Until that pass the reference keeps its earlier value.
        Ref<T>* slot = &ref;
        r.Defer(j.get<std::string>(), [slot](Object* target) { return AssignReference(*slot, target); });
    }
    static void Copy(Ref<T>& dst, const Ref<T>& src, CloneContext& ctx) {
        // A target inside the cloned subtree becomes its copy, one outside is kept, and null stays
        // null.
        dst.Reset(ctx.Remap(src.Get()));
    }
};

template <class T>
std::string AssignReference(Ref<T>& ref, Object* target) {
    // A Ref<Object> takes whatever was found, with no type check.
    if constexpr (std::is_same_v<T, Object>) {
        ref.Reset(target);
        return {};
    } else {
        // The target itself is tried first, and only then a component on it. For a Ref<Transform>,
        // a path to an object yields a GameObject, which is no Transform, so its Transform
        // component is taken. A null target, or an object without such a component, gives the
        // error text and leaves ref unchanged.
        T* typed = dynamic_cast<T*>(target);
        if (!typed) {
            // An object path names the object; take its component of the wanted type.
            if (auto* go = dynamic_cast<GameObject*>(target)) typed = go->GetComponent<T>();
        }
        if (!typed) return "the reference does not name the expected kind of object";
        ref.Reset(typed);
        return {};
    }
}

// The reading half of editor-wired events; methods resolve in the second pass.
void ReadPersistentCalls(const nlohmann::json& j, std::vector<PersistentCall>& calls, const FieldReader& r);
void CopyPersistentCalls(std::vector<PersistentCall>& dst, const std::vector<PersistentCall>& src,
                         CloneContext& ctx);

template <class... A>
struct FieldTraits<ConfigurableEvent<A...>> {
    static void Read(const nlohmann::json& j, ConfigurableEvent<A...>& e, const FieldReader& r) {
        // Passes the event's own list, so the calls are read straight into the event being loaded.
        ReadPersistentCalls(j, e.PersistentCalls(), r);
    }
    static void Copy(ConfigurableEvent<A...>& dst, const ConfigurableEvent<A...>& src, CloneContext& ctx) {
        CopyPersistentCalls(dst.PersistentCalls(), src.PersistentCalls(), ctx);
    }
};

// Plain structs that describe their fields: static void Describe(StructFields<S>& f) {
// f.Field("offset", &S::offset); ... }
template <class S>
class StructFields {
public:
    struct Entry {
        std::string name;
        std::function<void(S&, const nlohmann::json&, const FieldReader&)> read;
        std::function<void(S&, const S&, CloneContext&)> copy;
    };
    // Ties a JSON key to a member. F is deduced from the member pointer and picks the traits, and
    // the two lambdas capture only that pointer, so one entry serves every instance of S.
    // Returning *this allows chained calls.
    template <class F>
    StructFields& Field(std::string name, F S::*member) {
        entries.push_back({std::move(name),
                           [member](S& s, const nlohmann::json& j, const FieldReader& r) {
                               FieldTraits<F>::Read(j, s.*member, r);
                           },
                           [member](S& d, const S& s, CloneContext& c) {
                               FieldTraits<F>::Copy(d.*member, s.*member, c);
                           }});
        return *this;
    }
    std::vector<Entry> entries;

    // Describe runs once per struct type, on first use, and the finished table is shared by later
    // reads and copies. It should therefore list the same fields whatever the program's state.
    static const StructFields& Get() {
        static const StructFields fields = [] {
            StructFields f;
            S::Describe(f);
            return f;
        }();
        return fields;
    }
};

template <DescribedStruct S>
struct FieldTraits<S> {
    static void Read(const nlohmann::json& j, S& s, const FieldReader& r) {
        if (!j.is_object()) r.Fail(std::string("expected an object, got ") + JsonKind(j));
        const auto& fields = StructFields<S>::Get();
        // The loop follows the JSON keys, not the described fields: a key that is left out keeps
        // the value the struct already had, while a key with no entry is an error, so a misspelt
        // name cannot pass unnoticed.
        for (auto it = j.begin(); it != j.end(); ++it) {
            const typename StructFields<S>::Entry* entry = nullptr;
            for (const auto& e : fields.entries)
                if (e.name == it.key()) entry = &e;
            if (!entry) r.At(it.key()).Fail("unknown field '" + it.key() + "'");
            entry->read(s, it.value(), r.At(it.key()));
        }
    }
    // Copies just the fields named in Describe; other members of dst keep the values they had.
    static void Copy(S& dst, const S& src, CloneContext& ctx) {
        for (const auto& e : StructFields<S>::Get().entries) e.copy(dst, src, ctx);
    }
};

namespace detail {
// Splits a method pointer into its class and argument type. The two specialisations cover
// non-const methods with no parameter or one, so registering a const method or one with two
// parameters does not compile.
template <class M>
struct MethodSignature;
template <class R, class O>
struct MethodSignature<R (O::*)()> {
    using Owner = O;
    using Arg = void;
};
// Reference and const are stripped from the parameter, so a method taking const std::string& has
// Arg std::string and can be given the temporary that ArgFrom returns.
template <class R, class O, class A>
struct MethodSignature<R (O::*)(A)> {
    using Owner = O;
    using Arg = std::remove_cvref_t<A>;
};

// bool has to be tested before the integral case, since bool is itself an integral type. Enums
// travel as integers, and a type that fits no earlier case counts as an object.
template <class A>
constexpr ArgKind ArgKindOf() {
    if constexpr (std::is_void_v<A>) return ArgKind::None;
    else if constexpr (std::is_same_v<A, bool>) return ArgKind::Bool;
    else if constexpr (std::is_integral_v<A> || std::is_enum_v<A>) return ArgKind::Int;
    else if constexpr (std::is_floating_point_v<A>) return ArgKind::Float;
    else if constexpr (std::is_same_v<A, std::string>) return ArgKind::String;
    else return ArgKind::Object;
}

// Takes a stored argument out as the type the method wants. If another alternative is held, the
// result is false, zero, an empty string or null instead of an error, so a bool parameter given
// the integer 1 receives false.
template <class A>
A ArgFrom(const MethodArg& arg) {
    if constexpr (std::is_same_v<A, bool>) {
        if (auto* b = std::get_if<bool>(&arg)) return *b;
        return false;
    } else if constexpr (std::is_integral_v<A> || std::is_enum_v<A>) {
        if (auto* i = std::get_if<int>(&arg)) return static_cast<A>(*i);
        return A{};
    } else if constexpr (std::is_floating_point_v<A>) {
        if (auto* f = std::get_if<float>(&arg)) return *f;
        // A whole number may be stored as an int even where the method takes a float, so 3 arrives
        // as 3.0.
        if (auto* i = std::get_if<int>(&arg)) return static_cast<A>(*i);
        return 0.0f;
    } else if constexpr (std::is_same_v<A, std::string>) {
        if (auto* s = std::get_if<std::string>(&arg)) return *s;
        return {};
    } else {
        static_assert(std::is_pointer_v<A>, "object arguments are pointers");
        // The cast gives null when the reference is empty or its object is of another type, so
        // methods that take a pointer must expect null.
        if (auto* o = std::get_if<Ref<Object>>(&arg)) return dynamic_cast<A>(o->Get());
        return nullptr;
    }
}
}  // namespace detail

template <class C>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // Owner is separate from C because a pointer to a member declared in a base has the base as
    // its class, even when written through C. The entry casts the Object to C without a check, so
    // it must only be used on instances of C.
    template <class F, class Owner>
    TypeBuilder& Field(std::string name, F Owner::*member) {
        static_assert(std::is_base_of_v<Owner, C>);
        info_.fields.push_back(
            {std::move(name),
             [member](Object& o, const nlohmann::json& j, FieldReader& r) {
                 FieldTraits<F>::Read(j, static_cast<C&>(o).*member, r);
             },
             [member](Object& d, const Object& s, CloneContext& c) {
                 FieldTraits<F>::Copy(static_cast<C&>(d).*member, static_cast<const C&>(s).*member, c);
             }});
        return *this;
    }

    // A number field whose content value must lie in [min, max]: sizes and counts that
    // allocate, so that content cannot run the machine out of memory or time.
    template <class F, class Owner>
        requires std::is_arithmetic_v<F>
    TypeBuilder& Field(std::string name, F Owner::*member, F min, F max) {
        static_assert(std::is_base_of_v<Owner, C>);
        info_.fields.push_back(
            {std::move(name),
             [member, min, max](Object& o, const nlohmann::json& j, FieldReader& r) {
                 // Read into a local first, so the member is never set to a value outside the
                 // range. An absent key does not come here at all, and the member's default is not
                 // checked.
                 F value{};
                 FieldTraits<F>::Read(j, value, r);
                 // Both ends are allowed. Written as a negated "inside" test, it also refuses a
                 // NaN, for which every comparison is false. With limits 1 and 64, the string
                 // "inf" reads as a valid float but fails here.
                 if (!(value >= min && value <= max))
                     r.Fail("must be from " + std::to_string(min) + " to " + std::to_string(max));
                 static_cast<C&>(o).*member = value;
             },
             [member](Object& d, const Object& s, CloneContext& c) {
                 FieldTraits<F>::Copy(static_cast<C&>(d).*member, static_cast<const C&>(s).*member, c);
             }});
        return *this;
    }

    // Fields and methods of an already registered base come first.
    template <class B>
    TypeBuilder& Inherit() {
        static_assert(std::is_base_of_v<B, C>);
        // The base's entries are copied as they stand now, so its own chain of Field and Method
        // calls must be finished first; anything added to the base later does not reach this type.
        const TypeInfo* base = TypeRegistry::Instance().Find(std::type_index(typeid(B)));
        if (!base) throw std::logic_error("base type must be registered first: " + info_.name);
        // Inserted at the front, so base entries precede this type's own even if Inherit is called
        // after Field.
        info_.fields.insert(info_.fields.begin(), base->fields.begin(), base->fields.end());
        info_.methods.insert(info_.methods.begin(), base->methods.begin(), base->methods.end());
        return *this;
    }

    // Wraps a method so that it can be called by name with a MethodArg. The argument kind is
    // recorded beside it, which lets a caller see what the method expects before invoking it.
    template <class M>
        requires std::is_member_function_pointer_v<M>
    TypeBuilder& Method(std::string name, M method) {
        using Sig = detail::MethodSignature<M>;
        using A = typename Sig::Arg;
        MethodInfo info;
        info.name = std::move(name);
        info.arg = detail::ArgKindOf<A>();
        info.invoke = [method](Object& o, const MethodArg& arg) {
            // Unlike the field entries, this cast is checked: invoking the method on an object
            // that is not a C throws std::bad_cast.
            auto& self = dynamic_cast<C&>(o);
            if constexpr (std::is_void_v<A>) {
                (void)arg;
                (self.*method)();
            } else {
                (self.*method)(detail::ArgFrom<A>(arg));
            }
        };
        info_.methods.push_back(std::move(info));
        return *this;
    }

    TypeInfo& Info() { return info_; }

private:
    TypeInfo& info_;
};

namespace detail {
template <class C>
TypeInfo MakeInfo(std::string name, TypeKind kind) {
    TypeInfo info;
    info.name = std::move(name);
    info.kind = kind;
    info.type = std::type_index(typeid(C));
    // An abstract class cannot be constructed, so create is left at its default for it; code that
    // makes objects has to check for that before calling.
    if constexpr (!std::is_abstract_v<C>) info.create = [] { return std::unique_ptr<Object>(new C()); };
    // True for classes derived from C as well, and false for null.
    info.isInstance = [](const Object* o) { return dynamic_cast<const C*>(o) != nullptr; };
    return info;
}
}  // namespace detail

// Registers a component type (abstract bases too, so that subclasses can inherit their fields).
template <class C>
TypeBuilder<C> RegisterComponent(std::string name) {
    // The record is added to the registry first, and the builder then fills in the entry that Add
    // returns, so the type is already registered while its fields and methods are still being
    // added.
    return TypeBuilder<C>(TypeRegistry::Instance().Add(detail::MakeInfo<C>(std::move(name), TypeKind::Component)));
}
template <class C>
TypeBuilder<C> RegisterAsset(std::string name) {
    return TypeBuilder<C>(TypeRegistry::Instance().Add(detail::MakeInfo<C>(std::move(name), TypeKind::Asset)));
}

}  // namespace furrow
