#pragma once
// Each component type describes itself once: its fields and operations by their exact names.
// That one description drives scene loading, delayed calls, button bindings, copying templates
// and the --dump output.
//
//     static void Describe(Schema<Door>& s) {
//         s.Field("speed", &Door::speed).Operation("Open", &Door::Open);
//     }
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/Handle.h"
#include "platform/JsonPointer.h"

namespace mf {

class Component;
class GameObject;
using Json = nlohmann::json;

// Reading a field from a scene file. The loader implements it: it tracks the JSON path for error
// messages and resolves references once every object of the file exists.
class ReadContext {
public:
    virtual ~ReadContext() = default;
    // Records the first error at the current path; always returns false.
    virtual bool Fail(const std::string& reason) = 0;
    virtual void Push(std::string_view key) = 0;
    virtual void Push(std::size_t index) = 0;
    virtual void Pop() = 0;
    // Assigns a reference target later. The assign function checks the target's type and
    // returns an error text, or "" when it fits.
    using Assign = std::string (*)(void* ref, GameObject* object, std::string_view componentType);
    virtual void Reference(std::string_view text, void* ref, Assign assign) = 0;
};

// Writing a field for --dump: references are written as the target's id.
class WriteContext {
public:
    virtual ~WriteContext() = default;
    virtual std::string IdOf(const Object* target) = 0;
};

// Copying a template: references into the copied hierarchy point into the copy.
class CopyContext {
public:
    virtual ~CopyContext() = default;
    virtual Object* Remap(Object* target) = 0;
};

std::string JsonKind(const Json& j);  // "a number", "a string", … for error messages

// Value codecs. Specialise FieldCodec<V> to give a new value type a scene-file form.
template <class V, class Enable = void>
struct FieldCodec;

struct FieldInfo {
    std::string name;
    std::function<bool(void* object, const Json& value, ReadContext& ctx)> read;
    std::function<Json(const void* object, WriteContext& ctx)> write;
    std::function<void(void* dst, const void* src, CopyContext& ctx)> copy;
    // Set for references the level data must fill: true while the reference is empty.
    std::function<bool(const void* object)> missing;
    // Set for list fields: how many entries the list holds, and reading one entry in place (an
    // included file fills its own entry of a list the scene around it declares).
    std::function<std::size_t(const void* object)> entryCount;
    std::function<bool(void* object, std::size_t index, const Json& value, ReadContext& ctx)> readEntry;
};

enum class ArgKind { None, Int, Float, Bool, String, Object };
using OperationArg = std::variant<std::monostate, int, float, bool, std::string, Ref<GameObject>>;

struct OperationInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component& object, const OperationArg& arg)> call;
    // The member function behind an operation without arguments, so that code can name it
    // itself (Component::Invoke(&Door::Close, delay)) rather than by a string.
    std::type_index memberType = typeid(void);
    std::shared_ptr<const void> member;
};

struct TypeInfo {
    std::string name;
    std::type_index cppType = typeid(void);
    std::unique_ptr<Component> (*create)() = nullptr;  // set for components, empty for records
    // The address a component's fields are read through (its most derived object).
    void* (*self)(Component*) = nullptr;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    // The type's own check of the values the scene gave it, run once the scene is read: what is
    // wrong in one line, or "" when the values make sense together. Empty: nothing to check.
    std::function<std::string(const void* object)> check;
    // Phases that instances of this type turned out not to use (learned on the first frame).
    mutable uint8_t skippedPhases = 0;

    const FieldInfo* FindField(std::string_view fieldName) const;
    // The operation of that name taking that argument kind.
    const OperationInfo* FindOperation(std::string_view opName, ArgKind arg = ArgKind::None) const;
    // The operation without arguments that calls fn, or null when fn is not described.
    template <class T>
    const OperationInfo* FindOperation(void (T::*fn)()) const {
        using Fn = void (T::*)();
        for (const OperationInfo& op : operations)
            if (op.memberType == typeid(Fn) && *static_cast<const Fn*>(op.member.get()) == fn) return &op;
        return nullptr;
    }
    bool HasOperationNamed(std::string_view opName) const;
};

template <class T>
class Schema {
public:
    explicit Schema(TypeInfo& info) : info_(info) {}

    template <class V>
    Schema& Field(const char* name, V T::*member) {
        FieldInfo f;
        f.name = name;
        f.read = [member](void* o, const Json& j, ReadContext& ctx) {
            return FieldCodec<V>::Read(j, static_cast<T*>(o)->*member, ctx);
        };
        f.write = [member](const void* o, WriteContext& ctx) {
            return FieldCodec<V>::Write(static_cast<const T*>(o)->*member, ctx);
        };
        f.copy = [member](void* d, const void* s, CopyContext& ctx) {
            FieldCodec<V>::Copy(static_cast<T*>(d)->*member, static_cast<const T*>(s)->*member, ctx);
        };
        if constexpr (requires { &FieldCodec<V>::ReadEntry; }) {
            f.entryCount = [member](const void* o) { return (static_cast<const T*>(o)->*member).size(); };
            f.readEntry = [member](void* o, std::size_t i, const Json& j, ReadContext& ctx) {
                return FieldCodec<V>::ReadEntry(j, static_cast<T*>(o)->*member, i, ctx);
            };
        }
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // Marks the field just described as a reference the scene must fill: the loader refuses a
    // scene that leaves it empty.
    template <class R>
    Schema& Required(Ref<R> T::*member) {
        FieldInfo& f = info_.fields.back();
        f.missing = [member](const void* o) { return !(static_cast<const T*>(o)->*member).Id().index; };
        return *this;
    }

    // The check the loader runs on each instance once its scene is read (and the validator with
    // it): a member returning what is wrong, or "". It looks at values, not at references, as a
    // level file checked on its own leaves the play scene's references unresolved.
    Schema& Check(std::string (T::*fn)() const) {
        info_.check = [fn](const void* o) { return (static_cast<const T*>(o)->*fn)(); };
        return *this;
    }

    // The member may be inherited (&Door::Open declared by a base): it is kept as it is named.
    template <class B>
    requires std::is_base_of_v<B, T> Schema& Operation(const char* name, void (B::*fn)()) {
        Add(name, ArgKind::None, [fn](Component& o, const OperationArg&) { (static_cast<T&>(o).*fn)(); });
        info_.operations.back().memberType = typeid(fn);
        info_.operations.back().member = std::make_shared<const decltype(fn)>(fn);
        return *this;
    }
    Schema& Operation(const char* name, void (T::*fn)(int)) {
        return Add(name, ArgKind::Int,
                   [fn](Component& o, const OperationArg& a) { (static_cast<T&>(o).*fn)(std::get<int>(a)); });
    }
    Schema& Operation(const char* name, void (T::*fn)(float)) {
        return Add(name, ArgKind::Float, [fn](Component& o, const OperationArg& a) {
            (static_cast<T&>(o).*fn)(std::get<float>(a));
        });
    }
    Schema& Operation(const char* name, void (T::*fn)(bool)) {
        return Add(name, ArgKind::Bool, [fn](Component& o, const OperationArg& a) {
            (static_cast<T&>(o).*fn)(std::get<bool>(a));
        });
    }
    Schema& Operation(const char* name, void (T::*fn)(const std::string&)) {
        return Add(name, ArgKind::String, [fn](Component& o, const OperationArg& a) {
            (static_cast<T&>(o).*fn)(std::get<std::string>(a));
        });
    }
    Schema& Operation(const char* name, void (T::*fn)(Ref<GameObject>)) {
        return Add(name, ArgKind::Object, [fn](Component& o, const OperationArg& a) {
            (static_cast<T&>(o).*fn)(std::get<Ref<GameObject>>(a));
        });
    }

    // Takes over the fields and operations a base class describes.
    template <class B>
    Schema& Base() {
        static_assert(std::is_base_of_v<B, T>);
        TypeInfo base;
        Schema<B> inner(base);
        B::Describe(inner);
        for (auto& f : base.fields) {
            FieldInfo g;
            g.name = f.name;
            g.read = [r = f.read](void* o, const Json& j, ReadContext& c) { return r(Up<B>(o), j, c); };
            g.write = [w = f.write](const void* o, WriteContext& c) { return w(Up<B>(o), c); };
            g.copy = [cp = f.copy](void* d, const void* s, CopyContext& c) { cp(Up<B>(d), Up<B>(s), c); };
            if (f.entryCount) {
                g.entryCount = [n = f.entryCount](const void* o) { return n(Up<B>(o)); };
                g.readEntry = [r = f.readEntry](void* o, std::size_t i, const Json& j, ReadContext& c) {
                    return r(Up<B>(o), i, j, c);
                };
            }
            info_.fields.push_back(std::move(g));
        }
        for (auto& op : base.operations) info_.operations.push_back(op);
        if (base.check && !info_.check) info_.check = [c = base.check](const void* o) { return c(Up<B>(o)); };
        return *this;
    }

private:
    template <class B>
    friend class Schema;
    template <class B>
    static void* Up(void* p) {
        return static_cast<B*>(static_cast<T*>(p));
    }
    template <class B>
    static const void* Up(const void* p) {
        return static_cast<const B*>(static_cast<const T*>(p));
    }
    Schema& Add(const char* name, ArgKind arg, std::function<void(Component&, const OperationArg&)> call) {
        OperationInfo op;
        op.name = name;
        op.arg = arg;
        op.call = std::move(call);
        info_.operations.push_back(std::move(op));
        return *this;
    }
    TypeInfo& info_;
};

template <class T>
concept Describable = requires(Schema<T>& s) {
    T::Describe(s);
};

// Every component type the scene files may name.
class TypeRegistry {
public:
    static TypeRegistry& Global();

    template <class T>
    const TypeInfo& Register(std::string name);
    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    std::vector<const TypeInfo*> All() const;

private:
    TypeInfo& Insert(std::unique_ptr<TypeInfo> info);
    const TypeInfo& Rename(const TypeInfo& info, std::string name);
    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::unordered_map<std::string, TypeInfo*> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
};

template <class T>
const TypeInfo& TypeRegistry::Register(std::string name) {
    // A type first met through TypeOf<T>() carries its C++ name; the scene name given here wins.
    if (const TypeInfo* existing = Find(std::type_index(typeid(T))))
        return Rename(*existing, std::move(name));
    auto info = std::make_unique<TypeInfo>();
    info->name = std::move(name);
    info->cppType = typeid(T);
    if constexpr (std::is_base_of_v<Component, T>) {
        info->self = [](Component* c) -> void* { return static_cast<T*>(c); };
        if constexpr (!std::is_abstract_v<T>)
            info->create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
    }
    if constexpr (Describable<T>) {
        Schema<T> schema(*info);
        T::Describe(schema);
    }
    return Insert(std::move(info));
}

// The description of T, registering it under its C++ name when nobody registered it before.
template <class T>
const TypeInfo& TypeOf() {
    static const TypeInfo* cached = nullptr;
    if (!cached) {
        auto& registry = TypeRegistry::Global();
        cached = registry.Find(std::type_index(typeid(T)));
        if (!cached) cached = &registry.Register<T>(ShortTypeName(typeid(T)));
    }
    return *cached;
}

// The description of a plain record nested in components.
template <class R>
const TypeInfo& RecordOf() {
    static const TypeInfo info = [] {
        TypeInfo i;
        i.name = ShortTypeName(typeid(R));
        i.cppType = typeid(R);
        Schema<R> schema(i);
        R::Describe(schema);
        return i;
    }();
    return info;
}

}  // namespace mf

#include "platform/FieldCodecs.h"
