/*
 * Holds the type descriptions and uses them to read, write and copy objects field by field.
 * TypeRegistry owns each TypeInfo and indexes it by name and by C++ type; ReadRecord, WriteRecord
 * and CopyRecord walk its fields and call the functions stored there, which go through the codecs.
 * Failures are reported through ReadContext, whose Push and Pop must stay balanced so that an
 * error names the right place.
 */
#include "platform/Reflection.h"

#include <limits>

#include "platform/Component.h"
#include "platform/Transform.h"

namespace mf {

std::string JsonKind(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
            return "a number";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::object:
            return "an object";
        default:
            return "an unsupported value";
    }
}

// Escapes in a single pass, so the '~' of an inserted "~1" is not escaped again: "a/b~c" becomes
// "a~1b~0c".
std::string EscapePointerToken(std::string_view key) {
    std::string out;
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    for (const FieldInfo& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

// Name and argument kind must both match, so one name can stand for several operations with
// different arguments. HasOperationNamed tells an unknown name from a wrong argument kind.
const OperationInfo* TypeInfo::FindOperation(std::string_view opName, ArgKind arg) const {
    for (const OperationInfo& op : operations)
        if (op.name == opName && op.arg == arg) return &op;
    return nullptr;
}

bool TypeInfo::HasOperationNamed(std::string_view opName) const {
    for (const OperationInfo& op : operations)
        if (op.name == opName) return true;
    return false;
}

TypeRegistry& TypeRegistry::Global() {
    static TypeRegistry registry;
    return registry;
}

TypeInfo& TypeRegistry::Insert(std::unique_ptr<TypeInfo> info) {
    // The reference outlives the move, as only the pointer changes hands. Growth of types_ does
    // not move the TypeInfo either, so pointers given out earlier stay valid.
    TypeInfo& stored = *info;
    types_.push_back(std::move(info));
    byName_[stored.name] = &stored;
    byType_[stored.cppType] = &stored;
    return stored;
}

const TypeInfo& TypeRegistry::Rename(const TypeInfo& info, std::string name) {
    if (info.name == name) return info;
    // The caller's reference is const, so the writable entry is looked up by type. The old key
    // must be erased before the name changes, since the name is what finds it. The object keeps
    // its address, so pointers cached by TypeOf see the new name.
    TypeInfo& stored = *byType_.at(info.cppType);
    byName_.erase(stored.name);
    stored.name = std::move(name);
    byName_[stored.name] = &stored;
    return stored;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
    std::vector<const TypeInfo*> out;
    for (auto& t : types_) out.push_back(t.get());
    return out;
}

bool FieldCodec<int>::Read(const Json& j, int& v, ReadContext& ctx) {
    if (j.is_number_integer() || j.is_number_unsigned()) {
        // Unsigned values are compared as unsigned: 18446744073709551615 read as int64_t would
        // turn into -1 and pass the range check.
        if (j.is_number_unsigned()
                ? j.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int>::max())
                : (j.get<int64_t>() < std::numeric_limits<int>::min() ||
                   j.get<int64_t>() > std::numeric_limits<int>::max()))
            return ctx.Fail("the number is out of the range of a 32-bit integer");
        v = static_cast<int>(j.get<int64_t>());
        return true;
    }
    // The JSON type decides, not the value, so 3.0 is refused too.
    if (j.is_number_float()) return ctx.Fail("expected a whole number, got a fraction");
    return ctx.Fail("expected a whole number, got " + JsonKind(j));
}

// Needs room for count floats at out. When an entry fails, the ones before it have already been
// written.
bool ReadFloats(const Json& j, float* out, int count, ReadContext& ctx) {
    if (!j.is_array() || static_cast<int>(j.size()) != count)
        return ctx.Fail("expected an array of " + std::to_string(count) + " numbers, got " +
                        (j.is_array() ? "an array of " + std::to_string(j.size()) : JsonKind(j)));
    for (int i = 0; i < count; ++i) {
        if (!j[i].is_number()) {
            // Fail records the current path, so the index has to be pushed before it and popped
            // after.
            ctx.Push(static_cast<std::size_t>(i));
            ctx.Fail("expected a number, got " + JsonKind(j[i]));
            ctx.Pop();
            return false;
        }
        out[i] = j[i].get<float>();
    }
    return true;
}

bool FieldCodec<glm::quat>::Read(const Json& j, glm::quat& q, ReadContext& ctx) {
    // Scene files hold a rotation as three Euler angles. Reading them into a local leaves q
    // untouched on failure.
    glm::vec3 euler;
    if (!ReadFloats(j, &euler[0], 3, ctx)) return false;
    q = QuatFromEuler(euler);
    return true;
}

Json FieldCodec<glm::quat>::Write(const glm::quat& q, WriteContext& ctx) {
    return FieldCodec<glm::vec3>::Write(EulerFromQuat(q), ctx);
}

// Has the shape of ReadContext::Assign. The cast is unchecked, so ref must point to a
// Ref<GameObject>; on an error text the reference keeps its value.
std::string AssignObjectRef(void* ref, GameObject* object, std::string_view componentType) {
    if (!componentType.empty())
        return "an object reference cannot name a component (\"#" + std::string(componentType) + "\")";
    *static_cast<Ref<GameObject>*>(ref) = object;
    return "";
}

const TypeInfo* ComponentTypeNamed(std::string_view name) { return TypeRegistry::Global().Find(name); }

Component* FindComponentOf(GameObject& object, const TypeInfo& type) { return object.GetComponent(type); }

// The keys present in the JSON drive the loop, so fields it leaves out keep the values the record
// already has. An unknown key is an error, not ignored. Reading stops at the first failure, with
// earlier fields already set; record must be an object of the described type.
bool ReadRecord(const TypeInfo& type, void* record, const Json& j, ReadContext& ctx) {
    if (!j.is_object())
        return ctx.Fail("expected an object with the fields of " + type.name + ", got " + JsonKind(j));
    for (auto it = j.begin(); it != j.end(); ++it) {
        const FieldInfo* field = type.FindField(it.key());
        ctx.Push(it.key());
        bool ok = field ? field->read(record, it.value(), ctx)
                        : ctx.Fail("unknown field \"" + it.key() + "\" of " + type.name);
        ctx.Pop();
        if (!ok) return false;
    }
    return true;
}

Json WriteRecord(const TypeInfo& type, const void* record, WriteContext& ctx) {
    // Starting from an object makes a type without fields come out as {} rather than null.
    Json out = Json::object();
    for (const FieldInfo& f : type.fields) out[f.name] = f.write(record, ctx);
    return out;
}

// Both pointers must be objects of the described type; ctx lets the codecs redirect references
// into the copied hierarchy.
void CopyRecord(const TypeInfo& type, void* dst, const void* src, CopyContext& ctx) {
    for (const FieldInfo& f : type.fields) f.copy(dst, src, ctx);
}

}  // namespace mf
