#pragma once
// Generation-checked handles. Every reference from one scene object or component to another is a
// Ref<T>: it reads as empty once its target is destroyed, so nothing ever dangles.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace mf {

class Object;

// The process-wide table of live objects. Index 0 is never used, so a zero handle is empty.
class HandleTable {
public:
    struct Id {
        uint32_t index = 0;
        uint32_t generation = 0;
    };
    static Id Acquire(Object* object);
    static void Release(Id id);
    static Object* Resolve(Id id);
};

// Base of scene objects and components: owns a slot in the handle table for its lifetime.
class Object {
public:
    Object() : id_(HandleTable::Acquire(this)) {}
    virtual ~Object() { HandleTable::Release(id_); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    HandleTable::Id HandleId() const { return id_; }
    // A name for messages: the object's name, or the component's type and object.
    virtual std::string DebugName() const = 0;

private:
    HandleTable::Id id_;
};

// Thrown when game code uses an empty handle. The engine catches it around every callback and
// sequence step, reports it once and carries on: a scene set-up fault must never crash the game.
class EmptyRefError : public std::runtime_error {
public:
    explicit EmptyRefError(const std::type_info& type);
    const char* TargetType() const { return targetType_.c_str(); }

private:
    std::string targetType_;
};

[[noreturn]] void ThrowEmptyRef(const std::type_info& type);
// A C++ type's name without the engine's namespace, for messages.
std::string ShortTypeName(const std::type_info& type);

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) id_ = static_cast<const Object*>(target)->HandleId();
    }
    Ref(T& target) : id_(static_cast<const Object&>(target).HandleId()) {}
    template <class U>
    requires std::is_base_of_v<T, U> &&(!std::is_same_v<T, U>)Ref(const Ref<U>& other) : Ref(other.Get()) {}

    // The target, or nullptr when it was never set or has been destroyed.
    T* Get() const {
        if (id_.index == 0) return nullptr;
        return static_cast<T*>(HandleTable::Resolve(id_));
    }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return &**this; }
    T& operator*() const {
        T* target = Get();
        if (!target) ThrowEmptyRef(typeid(T));
        return *target;
    }
    void Reset() { id_ = {}; }
    // True when both name the same target (two empty handles are equal).
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return !a; }
    HandleTable::Id Id() const { return id_; }

private:
    HandleTable::Id id_;
};

}  // namespace mf
