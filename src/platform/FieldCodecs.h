/*
 * Turns component fields into JSON and back, and copies them from one object to another; the
 * compiler picks the FieldCodec specialisation from the field's type. Read reports a wrong kind of
 * JSON through the context, and Copy takes a context so that references can be redirected. Lists
 * and records hand their parts to the parts' own codecs, so a list of records holding references
 * needs no code of its own. References are not settled while reading: the field's address is
 * handed over and filled in later, so the field must not move in between.
 */
#pragma once
// The scene-file forms of the value types components use in their fields.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/Reflection.h"

namespace mf {

// For values that hold no reference to a scene object, where assignment is already a full copy. A
// type with a Ref inside must not use this base: its copy would go on pointing at the original's
// objects.
template <class V>
struct PlainCopy {
    static void Copy(V& dst, const V& src, CopyContext&) { dst = src; }
};

template <>
struct FieldCodec<bool> : PlainCopy<bool> {
    static bool Read(const Json& j, bool& v, ReadContext& ctx) {
        // Nothing is converted: 0, 1 and "true" are refused, and v keeps the value it had.
        if (!j.is_boolean()) return ctx.Fail("expected a boolean, got " + JsonKind(j));
        v = j.get<bool>();
        return true;
    }
    static Json Write(bool v, WriteContext&) { return v; }
};

template <>
struct FieldCodec<int> : PlainCopy<int> {
    static bool Read(const Json& j, int& v, ReadContext& ctx);
    static Json Write(int v, WriteContext&) { return v; }
};

template <>
struct FieldCodec<float> : PlainCopy<float> {
    static bool Read(const Json& j, float& v, ReadContext& ctx) {
        // Whole numbers pass this test too, so 3 in a file reads as 3.0f.
        if (!j.is_number()) return ctx.Fail("expected a number, got " + JsonKind(j));
        v = j.get<float>();
        return true;
    }
    static Json Write(float v, WriteContext&) { return v; }
};

template <>
struct FieldCodec<std::string> : PlainCopy<std::string> {
    static bool Read(const Json& j, std::string& v, ReadContext& ctx) {
        if (!j.is_string()) return ctx.Fail("expected a string, got " + JsonKind(j));
        v = j.get<std::string>();
        return true;
    }
    static Json Write(const std::string& v, WriteContext&) { return v; }
};

// Vectors are arrays of N numbers.
bool ReadFloats(const Json& j, float* out, int count, ReadContext& ctx);

// One body for the three vector sizes. Read treats the vector as a plain float array starting at
// v[0], and Write gives the same form back: a vec3 of 1, 2, 3 becomes [1, 2, 3].
template <int N>
struct VecCodec : PlainCopy<glm::vec<N, float>> {
    using V = glm::vec<N, float>;
    static bool Read(const Json& j, V& v, ReadContext& ctx) { return ReadFloats(j, &v[0], N, ctx); }
    static Json Write(const V& v, WriteContext&) {
        Json out = Json::array();
        for (int i = 0; i < N; ++i) out.push_back(v[i]);
        return out;
    }
};
template <>
struct FieldCodec<glm::vec2> : VecCodec<2> {};
template <>
struct FieldCodec<glm::vec3> : VecCodec<3> {};
template <>
struct FieldCodec<glm::vec4> : VecCodec<4> {};

// Rotations are written as Euler angles in degrees, as level designers think of them.
template <>
struct FieldCodec<glm::quat> : PlainCopy<glm::quat> {
    // The Euler form is for files only. Copy comes from PlainCopy and assigns the quaternion
    // itself, so a cloned object keeps its rotation without a round trip through angles.
    static bool Read(const Json& j, glm::quat& q, ReadContext& ctx);
    static Json Write(const glm::quat& q, WriteContext& ctx);
};

// Needs a codec for V, and passes each element through it.
template <class V>
struct FieldCodec<std::vector<V>> {
    static bool Read(const Json& j, std::vector<V>& v, ReadContext& ctx) {
        if (!j.is_array()) return ctx.Fail("expected an array, got " + JsonKind(j));
        // Sized before reading: references inside the elements are filled in later by address.
        v.clear();
        v.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            // The index is on the context while the element is read, so a failure inside can be
            // placed. Pop comes before the check of ok, which keeps Push and Pop paired on the
            // failing path as well.
            ctx.Push(i);
            bool ok = FieldCodec<V>::Read(j[i], v[i], ctx);
            ctx.Pop();
            if (!ok) return false;
        }
        return true;
    }
    // Replaces one entry; the list keeps its length (and its other entries their addresses).
    static bool ReadEntry(const Json& j, std::vector<V>& v, std::size_t index, ReadContext& ctx) {
        // The index must already be inside the list, as nothing here checks it. The entry starts
        // again from its default value, so the old contents are gone even when the read then
        // fails.
        v[index] = V{};
        return FieldCodec<V>::Read(j, v[index], ctx);
    }
    static Json Write(const std::vector<V>& v, WriteContext& ctx) {
        Json out = Json::array();
        for (const V& e : v) out.push_back(FieldCodec<V>::Write(e, ctx));
        return out;
    }
    static void Copy(std::vector<V>& dst, const std::vector<V>& src, CopyContext& ctx) {
        // dst and src must be different lists, since this would empty src as well. Elements go
        // through their codec instead of a whole-vector assignment so that references inside them
        // are remapped.
        dst.clear();
        dst.resize(src.size());
        for (std::size_t i = 0; i < src.size(); ++i) FieldCodec<V>::Copy(dst[i], src[i], ctx);
    }
};

// A reference is "@id" (an object, or the first component of the field's type on it),
// "@id#Type" (that component of the object), or null.
std::string AssignObjectRef(void* ref, GameObject* object, std::string_view componentType);
const TypeInfo* ComponentTypeNamed(std::string_view name);
Component* FindComponentOf(GameObject& object, const TypeInfo& type);

// Read only queues a reference, and Assign, called later with the object found, stores it. Assign
// takes the field as void* so that one function pointer type serves every T; the pointer must be
// the Ref<T> that Read handed over.
template <class T>
struct FieldCodec<Ref<T>> {
    static bool Read(const Json& j, Ref<T>& v, ReadContext& ctx) {
        // Emptied first, so a null, a wrong kind of value or a reference that is never resolved
        // leaves an empty Ref and not the previous target.
        v.Reset();
        if (j.is_null()) return true;
        if (!j.is_string()) return ctx.Fail("expected a reference \"@id\", got " + JsonKind(j));
        // Returning true afterwards means only that the text was taken, not that its target
        // exists. The address of v is kept, so its container must not be resized before the
        // reference is resolved.
        ctx.Reference(j.get_ref<const std::string&>(), &v, &Assign);
        return true;
    }
    static Json Write(const Ref<T>& v, WriteContext& ctx) {
        T* target = v.Get();
        if (!target) return nullptr;
        return ctx.IdOf(target);
    }
    static void Copy(Ref<T>& dst, const Ref<T>& src, CopyContext& ctx) {
        T* target = src.Get();
        // The cast is unchecked: Remap has to return an object of the same type as the one it was
        // given.
        dst = target ? static_cast<T*>(ctx.Remap(target)) : nullptr;
    }
    // Returns an empty string on success and otherwise the message to report; on failure the Ref
    // is left alone.
    static std::string Assign(void* ref, GameObject* object, std::string_view componentType) {
        if constexpr (std::is_same_v<T, GameObject>) {
            return AssignObjectRef(ref, object, componentType);
        } else {
            Component* found = nullptr;
            // "@5" arrives with an empty type and takes the first component that fits T;
            // "@5#BoxCollider" asks for that type by name.
            if (componentType.empty()) {
                found = object ? FindTyped(*object) : nullptr;
                if (!found) return "the object has no " + ShortTypeName(typeid(T)) + " component";
            } else {
                const TypeInfo* type = ComponentTypeNamed(componentType);
                if (!type) return "unknown component type \"" + std::string(componentType) + "\"";
                found = FindComponentOf(*object, *type);
                if (!found) return "the object has no " + std::string(componentType) + " component";
            }
            // A named component can exist on the object and still not fit the field: "@5#Light"
            // for a Ref<Rigidbody> finds the light, fails this cast and is refused.
            T* typed = dynamic_cast<T*>(found);
            if (!typed) return std::string(componentType) + " is not a " + ShortTypeName(typeid(T));
            *static_cast<Ref<T>*>(ref) = typed;
            return "";
        }
    }
    static Component* FindTyped(GameObject& object);
};

// Plain records nested in components are JSON objects of their described fields.
bool ReadRecord(const TypeInfo& type, void* record, const Json& j, ReadContext& ctx);
Json WriteRecord(const TypeInfo& type, const void* record, WriteContext& ctx);
void CopyRecord(const TypeInfo& type, void* dst, const void* src, CopyContext& ctx);

// Takes described types other than components, which fields reach through Ref instead. The
// TypeInfo from RecordOf drives the work, so the three record functions can take void* and serve
// every record type.
template <class R>
requires Describable<R> &&(!std::is_base_of_v<Component, R>)struct FieldCodec<R> {
    static bool Read(const Json& j, R& v, ReadContext& ctx) { return ReadRecord(RecordOf<R>(), &v, j, ctx); }
    static Json Write(const R& v, WriteContext& ctx) { return WriteRecord(RecordOf<R>(), &v, ctx); }
    static void Copy(R& dst, const R& src, CopyContext& ctx) { CopyRecord(RecordOf<R>(), &dst, &src, ctx); }
};

}  // namespace mf
