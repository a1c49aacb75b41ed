// Included files: where they stand in the scene, their id namespaces and the entries they fill
// in the lists of the scene's components.
#include "platform/Component.h"
#include "platform/SceneLoadContext.h"

namespace mf {

// Runs while file_ and path_ still stand in the including file, so each failure names its place
// through FailIn instead of Fail.
bool LoadContext::CheckIncludedFile(const Json& doc, const std::string& file) {
    if (!doc.is_object() || !doc.contains("object"))
        return FailIn(file, "/", "an included file is an object with an \"object\"");
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const std::string at = "/" + EscapePointerToken(it.key());
        if (!AllowedKey(it.key(), {"object", "index", "entries", "generated"}))
            return FailIn(file, at, "unknown key \"" + it.key() + "\" in an included file");
        if (it.key() == "generated" && !it->is_string())
            return FailIn(file, at, "expected a string, got " + JsonKind(*it));
        // Refusing -1 and 1.5 here lets BuildInclude read the index as a std::size_t without
        // checking again.
        if (it.key() == "index" && !it->is_number_unsigned())
            return FailIn(file, at, "expected an entry index (a whole number from 0), got " + JsonKind(*it));
        if (it.key() == "entries" && !it->is_object())
            return FailIn(file, at, "expected an object keyed by component references, got " + JsonKind(*it));
    }
    // BuildInclude reads "index" whenever "entries" is present. An index without entries is
    // allowed and has no effect.
    if (doc.contains("entries") && !doc.contains("index"))
        return FailIn(file, "/entries", "entries need the file's \"index\"");
    return true;
}

// Builds the included file's object under parent and hands it to the caller, or returns nullptr
// with the error recorded. Namespaces nest: an include with id "door" read inside "hall/" gives
// its file the namespace "hall/door/".
std::unique_ptr<GameObject> LoadContext::BuildInclude(const Json& j, GameObject* parent) {
    if (!KnownKeys(j, {"include", "id"}, "an include")) return nullptr;
    const std::string* nameRef = FileName(j, "include");
    if (!nameRef) return nullptr;
    auto idIt = j.find("id");
    if (idIt == j.end() || !idIt->is_string()) {
        Fail("an include needs an \"id\": the ids of its file are reached as \"id/…\"");
        return nullptr;
    }
    // Two includes under one id would share a namespace: refuse that before reading either.
    if (ids_.count(ns_ + idIt->get<std::string>())) {
        FailAt("id", "duplicate id \"" + idIt->get<std::string>() + "\"");
        return nullptr;
    }
    const std::string name = *nameRef;
    std::string file;
    const Json* doc = ReadFileOnce("include", name, &file);
    if (!doc || !CheckIncludedFile(*doc, file)) return nullptr;

    const std::string innerNs = ns_ + idIt->get<std::string>() + "/";
    Place outer = Enter(file, innerNs, "object");
    openFiles_.push_back(name);
    // A failed build is tested only after openFiles_ and the reading place are put back, so both
    // stay balanced either way.
    std::unique_ptr<GameObject> root = BuildObject((*doc)["object"], parent);
    openFiles_.pop_back();
    Leave(outer);
    // Leave has restored the outer namespace by now, so the root is registered under the include's
    // own id there, next to its siblings.
    if (!root || !RegisterId(j, *root)) return nullptr;
    // Only a pointer to the entries is kept, so the parsed document must stay alive and unmoved
    // until ApplyEntries has run.
    if (auto entries = doc->find("entries"); entries != doc->end())
        entries_.push_back({file, innerNs, (*doc)["index"].get<std::size_t>(), &*entries});
    return root;
}

// Must run before ResolveReferences: ApplyEntry drops pending references of replaced entries and
// queues those of the new ones. Entries of a nested include come before those of the file around
// it, since BuildInclude records its own only after its object is built.
bool LoadContext::ApplyEntries() {
    for (const FileEntries& fe : entries_) {
        if (loader_.leaveOuterScene_) break;  // the scenes that include the file check its entries
        file_ = fe.file;
        ns_ = fe.ns;
        path_ = {"entries"};
        if (!ApplyFileEntries(fe)) return false;
    }
    return true;
}

// Failing returns may leave path_ pushed. That does no harm to the message, which Fail has already
// put together, and ApplyEntries stops there.
bool LoadContext::ApplyFileEntries(const FileEntries& fe) {
    for (auto target = fe.entries->begin(); target != fe.entries->end(); ++target) {
        Push(target.key());
        GameObject* object = nullptr;
        std::string_view typeName;
        if (std::string err = Find(target.key(), ns_, object, typeName); !err.empty()) return Fail(err);
        if (typeName.empty()) return Fail("an entry names a component, \"@id#Type\"");
        const TypeInfo* type = ComponentTypeNamed(typeName);
        if (!type) return Fail("unknown component type \"" + std::string(typeName) + "\"");
        Component* component = FindComponentOf(*object, *type);
        if (!component) return Fail("the object has no " + std::string(typeName) + " component");
        if (!target->is_object()) return Fail("expected an object of list fields, got " + JsonKind(*target));
        for (auto field = target->begin(); field != target->end(); ++field) {
            Push(field.key());
            bool ok = ApplyEntry(*component, field.key(), field.value(), fe.index);
            Pop();
            if (!ok) return false;
        }
        Pop();
    }
    return true;
}

// Fills an existing slot and never grows the list. One index serves every list the file names:
// with index 2, a list of two entries is refused, as only 0 and 1 exist.
bool LoadContext::ApplyEntry(Component& component, const std::string& name, const Json& value,
                             std::size_t index) {
    const TypeInfo& type = component.Type();
    const FieldInfo* field = type.FindField(name);
    if (!field) return Fail("unknown field \"" + name + "\" of " + type.name);
    // A field without readEntry is no list, so this test has to come before entryCount is called.
    if (!field->readEntry) return Fail("\"" + name + "\" of " + type.name + " is not a list");
    void* base = type.self(&component);
    const std::size_t count = field->entryCount(base);
    if (index >= count)
        return Fail("entry " + std::to_string(index) + " is out of range: \"" + name + "\" of " + type.name +
                    " holds " + std::to_string(count));
    // emplace keeps the first claim on a slot, so a second include aiming at it fails and
    // slot->second names the file that came first.
    auto [slot, fresh] = filledBy_.emplace(std::make_tuple(&component, name, index), file_);
    if (!fresh)
        return Fail("entry " + std::to_string(index) + " of \"" + name + "\" is already filled by " +
                    slot->second);
    // The entry replaces what the scene put there; references read into the old entry go.
    for (const FieldRead& read : fieldReads_) {
        if (read.component != &component || read.field != name) continue;
        const std::string at = read.pointer + "/" + std::to_string(index);
        // Left in the queue, these would later be assigned over the new value. The added slash
        // keeps the match to one entry: for index 1, ".../1" and ".../1/target" go while ".../10"
        // stays.
        std::erase_if(refs_, [&](const PendingRef& r) {
            return r.file == read.file && (r.pointer == at || StartsWith(r.pointer, at + "/"));
        });
    }
    // Reference stamps each new pending reference with reading_, so it has to be set before
    // readEntry runs.
    reading_ = &component;
    return field->readEntry(base, index, value, *this);
}

}  // namespace mf
