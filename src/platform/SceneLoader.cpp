/*
 * Turns scene JSON into a tree of game objects, or into one error message. LoadJsonChecked drives
 * it: BuildObject recurses through objects, children, prefabs and includes, while a shared context
 * gathers ids, components and references. Only when the whole tree is read are entries applied,
 * references resolved and required fields checked. The context also tracks the current file, JSON
 * path and id prefix, which change together when a nested file is entered. A failure travels up as
 * false or null, and the roots built so far are dropped.
 */
#include "platform/SceneLoader.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/Component.h"
#include "platform/SceneLoadContext.h"

namespace mf {

// j must be an object: key() throws on the iterators of an array or a plain value, so the callers
// here test is_object() first.
bool LoadContext::KnownKeys(const Json& j, std::initializer_list<std::string_view> allowed,
                            const std::string& what) {
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!AllowedKey(it.key(), allowed))
            return FailAt(it.key(), "unknown key \"" + it.key() + "\" in " + what);
    return true;
}

// The key must be present, since operator[] on a const Json cannot add a missing one; BuildObject
// tests contains() before a prefab gets here. The pointer returned looks into j and lives no
// longer than it does.
const std::string* LoadContext::FileName(const Json& j, const std::string& kind) {
    const Json& name = j[kind];
    if (name.is_string()) return &name.get_ref<const std::string&>();
    FailAt(kind, "expected " + std::string(kind == "include" ? "an " : "a ") + kind + " name, got " +
                     JsonKind(name));
    return nullptr;
}

// Hands back the old file, prefix and path for Leave. The path starts empty because paths in
// errors count from the top of their own file: a fault in a prefab's root reads /object/..., not
// /objects/0/.... Without the matching Leave, later ids and errors would land in the wrong file.
LoadContext::Place LoadContext::Enter(std::string file, std::string ns, std::string_view key) {
    Place outer{file_, ns_, {}};
    outer.path.swap(path_);
    file_ = std::move(file);
    ns_ = std::move(ns);
    Push(key);
    return outer;
}

// The path is swapped back whole, so segments that a failed read left pushed inside the nested
// file vanish with it.
void LoadContext::Leave(Place& outer) {
    path_.swap(outer.path);
    file_ = std::move(outer.file);
    ns_ = std::move(outer.ns);
}

// Under the prefix "sink/" an id "knob" is stored as "sink/knob", and duplicates are judged on
// that full form, so two prefab instances may both hold a "knob". An object without an id adds
// nothing to ids_.
bool LoadContext::RegisterId(const Json& j, GameObject& object) {
    auto it = j.find("id");
    if (it == j.end()) return true;
    if (!it->is_string() || it->get_ref<const std::string&>().empty())
        return FailAt("id", "an id must be a non-empty string");
    const std::string& id = it->get_ref<const std::string&>();
    // Find cuts a reference at '#' and reads a leading '/' as the outer scene, so ids with these
    // could not be looked up again.
    if (id.find_first_of("#@") != std::string::npos) return FailAt("id", "an id cannot contain '#' or '@'");
    if (id.front() == '/') return FailAt("id", "an id cannot start with '/'");
    std::string fullId = ns_ + id;
    // emplace copies fullId, which can then still be moved into the object. ids_ keeps a bare
    // pointer; it stays good because objects are held by unique_ptr and do not move when their
    // owners do.
    if (!ids_.emplace(fullId, &object).second) return FailAt("id", "duplicate id \"" + id + "\"");
    object.sceneId = std::move(fullId);
    return true;
}

// Writes only what j names, so it serves new objects, prefab roots and overrides alike: if a
// prefab's root has scale 2 and the instance gives just a position, the scale stays 2.
bool LoadContext::ReadPose(const Json& j, GameObject& object) {
    Transform& t = object.transform();
    if (auto it = j.find("name"); it != j.end()) {
        if (!it->is_string()) return FailAt("name", "expected a string, got " + JsonKind(*it));
        object.name = it->get<std::string>();
    }
    if (auto it = j.find("tag"); it != j.end()) {
        if (!it->is_string()) return FailAt("tag", "expected a string, got " + JsonKind(*it));
        object.tag = it->get<std::string>();
    }
    if (auto it = j.find("active"); it != j.end()) {
        Push("active");
        bool ok = FieldCodec<bool>::Read(*it, object.activeSelf_, *this);
        Pop();
        if (!ok) return false;
    }
    struct VecKey {
        const char* key;
        glm::vec3* out;
    };
    glm::vec3 euler(0.0f);
    bool hasRotation = j.contains("rotation");
    // Angles are converted only when the file gives a rotation; taking an untouched quaternion to
    // angles and back could change it by rounding.
    if (hasRotation) euler = EulerFromQuat(t.localRotation_);
    for (VecKey v : {VecKey{"position", &t.localPosition_}, VecKey{"rotation", &euler},
                     VecKey{"scale", &t.localScale_}}) {
        auto it = j.find(v.key);
        if (it == j.end()) continue;
        Push(v.key);
        bool ok = ReadFloats(*it, &(*v.out)[0], 3, *this);
        Pop();
        if (!ok) return false;
    }
    if (hasRotation) t.localRotation_ = QuatFromEuler(euler);
    return true;
}

// Runs for a component's own "fields" and again for each override naming it, so the later value of
// a field wins. Each key is noted with its file and full path first, such as
// /objects/0/components/1/fields/speed.
bool LoadContext::ReadComponentFields(const Json& fields, Component& component) {
    const TypeInfo& type = component.Type();
    if (!fields.is_object()) return Fail("expected an object of fields, got " + JsonKind(fields));
    for (auto it = fields.begin(); it != fields.end(); ++it)
        fieldReads_.push_back({&component, it.key(), file_, Pointer() + "/" + EscapePointerToken(it.key())});
    reading_ = &component;
    return ReadRecord(type, type.self(&component), fields, *this);
}

// Push and Pop need to balance only on success: a failure ends the whole load, and its message
// already holds the path.
bool LoadContext::ReadComponents(const Json& list, GameObject& object) {
    if (!list.is_array()) return Fail("expected an array of components, got " + JsonKind(list));
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& c = list[i];
        Push(i);
        if (!c.is_object()) return Fail("expected a component object, got " + JsonKind(c));
        if (!KnownKeys(c, {"type", "enabled", "fields"}, "a component")) return false;
        auto typeIt = c.find("type");
        if (typeIt == c.end() || !typeIt->is_string()) return Fail("a component needs a \"type\" string");
        const std::string& typeName = typeIt->get_ref<const std::string&>();
        const TypeInfo* type = TypeRegistry::Global().Find(typeName);
        // A type registered without a create function is refused like an unknown one, as there is
        // no way to build it.
        if (!type || !type->create) return FailAt("type", "unknown component type \"" + typeName + "\"");
        std::unique_ptr<Component> component = type->create();
        // Must be set before ReadComponentFields, which asks the component for its Type().
        component->type_ = type;
        if (auto it = c.find("enabled"); it != c.end()) {
            Push("enabled");
            bool ok = FieldCodec<bool>::Read(*it, component->enabled_, *this);
            Pop();
            if (!ok) return false;
        }
        // Taken before the move: ownership passes to the object but the component stays where it
        // is in memory, so the reference remains good.
        Component& added = *component;
        object.AttachComponent(std::move(component));
        // Keeps file and path for CheckRequired, which runs when the reading position has long
        // moved on.
        components_.push_back({&added, file_, Pointer()});
        if (auto it = c.find("fields"); it != c.end()) {
            Push("fields");
            bool ok = ReadComponentFields(*it, added);
            Pop();
            if (!ok) return false;
        }
        Pop();
    }
    return true;
}

// A child knows its parent while it is built but joins children_ only once complete, so a failed
// child is destroyed here together with its subtree.
bool LoadContext::ReadChildren(const Json& list, GameObject& object) {
    if (!list.is_array()) return Fail("expected an array of objects, got " + JsonKind(list));
    for (std::size_t i = 0; i < list.size(); ++i) {
        Push(i);
        std::unique_ptr<GameObject> child = BuildObject(list[i], &object);
        Pop();
        if (!child) return false;
        object.children_.push_back(std::move(child));
    }
    return true;
}

// The "components" and "children" of an object, or those a prefab instance adds to an object of
// its prefab.
bool LoadContext::ReadAdditions(const Json& j, GameObject& object) {
    // Components come before children whatever order the file has them in.
    for (const char* key : {"components", "children"}) {
        auto it = j.find(key);
        if (it == j.end()) continue;
        Push(key);
        bool ok =
            std::string_view(key) == "components" ? ReadComponents(*it, object) : ReadChildren(*it, object);
        Pop();
        if (!ok) return false;
    }
    return true;
}

std::unique_ptr<GameObject> LoadContext::BuildObject(const Json& j, GameObject* parent) {
    if (!j.is_object()) {
        Fail("expected an object, got " + JsonKind(j));
        return nullptr;
    }
    // Tested first, so an object with both "prefab" and "include" goes to BuildPrefabInstance,
    // whose key list then refuses "include".
    if (j.contains("prefab")) return BuildPrefabInstance(j, parent);
    if (j.contains("include")) return BuildInclude(j, parent);
    if (!KnownKeys(j,
                   {"id", "name", "tag", "active", "position", "rotation", "scale", "components", "children"},
                   "an object"))
        return nullptr;
    auto idIt = j.find("id");
    // The id doubles as the first name: {"id": "door1"} is called door1 unless ReadPose finds a
    // "name". An id of the wrong type gets the default name here and is then refused by
    // RegisterId.
    auto object = std::make_unique<GameObject>(
        idIt != j.end() && idIt->is_string() ? idIt->get<std::string>() : std::string("GameObject"));
    object->parent_ = parent;
    // The id is registered before the children are read, so a child that repeats it is the one
    // reported as the duplicate.
    if (!RegisterId(j, *object) || !ReadPose(j, *object) || !ReadAdditions(j, *object)) return nullptr;
    return object;
}

// Reads a prefab or included file below the scenes folder once per loader; nullptr (with the
// error set at the current path) when the name leaves the folder, closes a cycle or cannot be read.
const Json* LoadContext::ReadFileOnce(const std::string& kind, const std::string& name,
                                      std::string* fileOut) {
    // Names are relative to the scenes folder and never leave it.
    std::filesystem::path relative(name + ".json");
    bool escapes = relative.is_absolute() || name.empty();
    // The test is on whole path parts: "a/../b" is refused although it ends up inside the folder,
    // while "a..b" passes.
    for (const auto& part : relative)
        if (part == "..") escapes = true;
    if (escapes) {
        FailAt(kind,
               (kind == "include" ? "an " : "a ") + kind + " name must be a path inside the scenes folder");
        return nullptr;
    }
    // openFiles_ holds only the files being built at this moment, outermost first, so using a
    // prefab twice side by side is no cycle. With a and b open, asking for a again gives "a -> b
    // -> a"; without this test the recursion would not end.
    for (const std::string& open : openFiles_) {
        if (open == name) {
            std::string cycle;
            for (const std::string& p : openFiles_) cycle += p + " -> ";
            FailAt(kind, kind + " cycle: " + cycle + name);
            return nullptr;
        }
    }
    const std::filesystem::path file = loader_.scenesDir_ / relative;
    *fileOut = file.string();
    // std::map does not move its entries, so documents handed out earlier stay good while nested
    // prefabs add more. A file that fails to read or parse is not cached.
    auto cached = loader_.prefabCache_.find(name);
    if (cached == loader_.prefabCache_.end()) {
        std::string text;
        if (std::string err = SceneLoader::ReadText(file, text); !err.empty()) {
            FailAt(kind, kind + " \"" + name + "\" cannot be read: " + err);
            return nullptr;
        }
        Json doc;
        if (std::string err = SceneLoader::ParseJson(text, *fileOut, doc); !err.empty()) {
            // The message from ParseJson already starts with the file and a path, so it is stored
            // as it is instead of going through FailAt.
            if (error_.empty()) error_ = err;
            return nullptr;
        }
        cached = loader_.prefabCache_.emplace(name, std::move(doc)).first;
    }
    return &cached->second;
}

// The prefab's own tree is built first, then the instance's keys are laid over its root, and
// overrides come last. An override that names the root can therefore also change a component the
// instance has just added.
std::unique_ptr<GameObject> LoadContext::BuildPrefabInstance(const Json& j, GameObject* parent) {
    if (!KnownKeys(j,
                   {"prefab", "id", "name", "tag", "active", "position", "rotation", "scale", "overrides",
                    "components", "children"},
                   "a prefab instance"))
        return nullptr;
    const std::string* nameRef = FileName(j, "prefab");
    if (!nameRef) return nullptr;
    const std::string prefabName = *nameRef;
    std::string prefabFile;
    const Json* docPtr = ReadFileOnce("prefab", prefabName, &prefabFile);
    if (!docPtr) return nullptr;
    const Json& doc = *docPtr;
    bool wellFormed = doc.is_object() && doc.contains("object");
    // Besides "object", only a "generated" string is let through. If the document is not an
    // object, wellFormed is already false and key() is not called.
    for (auto it = doc.begin(); wellFormed && it != doc.end(); ++it)
        wellFormed = it.key() == "object" || (it.key() == "generated" && it->is_string());
    if (!wellFormed) {
        FailIn(prefabFile, "/", "a prefab file holds exactly one key, \"object\"");
        return nullptr;
    }

    // Inside the prefab: its own file, path and id namespace.
    std::string instanceId = j.contains("id") && j["id"].is_string()
                                 ? j["id"].get<std::string>()
                                 : "#" + std::to_string(++anonymousInstances_);
    // An instance "sink" in the scene gives "sink/", and an instance "tap" inside that prefab
    // gives "sink/tap/". Instances without an id count up as #1, #2; a written id cannot contain
    // '#', so the two kinds do not clash.
    const std::string innerNs = ns_ + instanceId + "/";
    Place outer = Enter(prefabFile, innerNs, "object");
    openFiles_.push_back(prefabName);
    std::unique_ptr<GameObject> root = BuildObject(doc["object"], parent);
    openFiles_.pop_back();
    Leave(outer);
    if (!root) return nullptr;

    // The instance's own keys apply to the prefab's root, read in the outer file: what it adds
    // or overrides names the outer file's objects.
    if (!RegisterId(j, *root) || !ReadPose(j, *root) || !ReadAdditions(j, *root)) return nullptr;
    // The root can now be known by two ids: the one from the prefab file, such as "sink/basin",
    // and the instance's "sink", which has replaced it as sceneId.
    if (auto it = j.find("overrides"); it != j.end()) {
        Push("overrides");
        if (!it->is_object()) {
            Fail("expected an object keyed by the prefab's ids, got " + JsonKind(*it));
            return nullptr;
        }
        for (auto o = it->begin(); o != it->end(); ++o) {
            Push(o.key());
            // In an instance "sink" the key "knob" finds "sink/knob", and "tap/handle" reaches
            // into a nested instance "tap".
            auto target = ids_.find(innerNs + o.key());
            bool ok =
                target != ids_.end()
                    ? ApplyOverride(o.value(), *target->second)
                    : Fail("prefab \"" + prefabName + "\" has no object with the id \"" + o.key() + "\"");
            Pop();
            if (!ok) return nullptr;
        }
        Pop();
    }
    return root;
}

// Fields are set before components are added, so the "fields" of an override cannot address a
// component that the same override brings along.
bool LoadContext::ApplyOverride(const Json& o, GameObject& target) {
    if (!o.is_object()) return Fail("expected an object, got " + JsonKind(o));
    if (!KnownKeys(
            o, {"name", "tag", "active", "position", "rotation", "scale", "fields", "components", "children"},
            "an override"))
        return false;
    if (!ReadPose(o, target)) return false;
    if (auto fields = o.find("fields"); fields != o.end()) {
        Push("fields");
        if (!fields->is_object())
            return Fail("expected an object keyed by component type, got " + JsonKind(*fields));
        for (auto it = fields->begin(); it != fields->end(); ++it) {
            Push(it.key());
            Component* component = nullptr;
            // The first component of the type is taken; a second one of the same type cannot be
            // addressed here.
            for (auto& c : target.components_)
                if (c->Type().name == it.key()) {
                    component = c.get();
                    break;
                }
            if (!component) return Fail("the object has no " + it.key() + " component");
            if (!ReadComponentFields(it.value(), *component)) return false;
            Pop();
        }
        Pop();
    }
    return ReadAdditions(o, target);
}

// Returns "" on success. With ns "sink/", "@hall#DoorManager" looks up "sink/hall" and sets
// componentType to "DoorManager", while "@/Player" looks up "Player" whatever ns is. componentType
// is a view into text, so text must outlive it; without a '#' it is left as it was.
std::string LoadContext::Find(const std::string& text, const std::string& ns, GameObject*& object,
                              std::string_view& componentType) const {
    if (text.size() < 2 || text[0] != '@')
        return "expected a reference \"@id\" or \"@id#Type\", got \"" + text + "\"";
    std::string_view body(text);
    body.remove_prefix(1);
    if (std::size_t hash = body.find('#'); hash != std::string_view::npos) {
        componentType = body.substr(hash + 1);
        body = body.substr(0, hash);
    }
    // "@/id" names an object of the scene being loaded, from inside any prefab or include.
    const bool outer = !body.empty() && body.front() == '/';
    if (outer) body.remove_prefix(1);
    auto it = ids_.find(outer ? std::string(body) : ns + std::string(body));
    if (it == ids_.end())
        return outer ? "dangling reference \"" + text + "\": the scene has no object with the id \"" +
                           std::string(body) + "\""
                     : "dangling reference \"" + text + "\": no object has the id \"" + std::string(body) +
                           "\"";
    object = it->second;
    return "";
}

// Runs when the whole tree is read, so a reference may name an object that comes later in the
// file. Each one carries the file, path and prefix of the place it was written in.
bool LoadContext::ResolveReferences() {
    for (const PendingRef& r : refs_) {
        // The whole component is set aside, not just this field: CheckRequired then skips its test
        // for empty required fields.
        if (loader_.leaveOuterScene_ && StartsWith(r.text, "@/")) {
            outerUnchecked_.insert(r.component);
            continue;
        }
        GameObject* object = nullptr;
        std::string_view componentType;
        if (std::string err = Find(r.text, r.ns, object, componentType); !err.empty())
            return FailIn(r.file, r.pointer, err);
        // An object that was found can still be refused by assign, whose reason is reported along
        // with the reference's text.
        if (std::string err = r.assign(r.ref, object, componentType); !err.empty())
            return FailIn(r.file, r.pointer, "reference \"" + r.text + "\": " + err);
    }
    return true;
}

// Must follow ResolveReferences, because a required reference still waiting to be resolved would
// count as missing. Components are checked in the order they were read, so the earliest faulty one
// is reported.
bool LoadContext::CheckRequired() {
    for (const ReadComponent& rc : components_) {
        const TypeInfo& type = rc.component->Type();
        const void* base = type.self(rc.component);
        if (type.check)
            if (std::string err = type.check(base); !err.empty())
                return FailIn(rc.file, rc.pointer, type.name + ": " + err);
        if (outerUnchecked_.count(rc.component)) continue;
        for (const FieldInfo& f : type.fields) {
            // A field without a missing function is not required.
            if (!f.missing || !f.missing(base)) continue;
            return FailIn(rc.file, rc.pointer,
                          type.name + " needs \"" + f.name + "\": the reference is required and empty");
        }
    }
    return true;
}

SceneLoader::SceneLoader(std::filesystem::path scenesDir) : scenesDir_(std::move(scenesDir)) {}

namespace {

// The deepest nesting of arrays and objects in the text, strings skipped; stops counting past
// `limit`, so a hostile file costs one pass.
int NestingDepth(std::string_view text, int limit) {
    // Counts brackets without parsing: {"a":[1]} gives 2. A closing bracket too many takes depth
    // below zero, which is left for the parser to report as a syntax error.
    int depth = 0, deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Steps over the escaped character; otherwise an escaped quote would end the string
            // early and brackets after it would be counted.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            // One past the limit is enough for the caller's test: with a limit of 256 the result
            // is at most 257.
            if (deepest > limit) break;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

std::string WithoutExceptionId(std::string what) {
    if (std::size_t close = what.find("] "); close != std::string::npos) what.erase(0, close + 2);
    return what;
}

}  // namespace

// Type and size are tested before the file is opened, and the error_code overloads report failure
// without throwing. out is written only on success.
std::string SceneLoader::ReadText(const std::filesystem::path& file, std::string& out) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(file, ec);
    if (ec || !std::filesystem::exists(status)) return "no such file or it cannot be opened";
    // A pipe or a device would block the game or never end.
    if (!std::filesystem::is_regular_file(status)) return "not a regular file";
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) return "its size cannot be read";
    // The limit is 32 * 1048576 = 33554432 bytes; a file of exactly that size is still read.
    if (size > kMaxFileBytes)
        return "the file is " + std::to_string(size) + " bytes, more than the " +
               std::to_string(kMaxFileBytes) + " a data file may have";
    std::ifstream in(file, std::ios::binary);
    if (!in) return "no such file or it cannot be opened";
    std::ostringstream buffer;
    // An empty file counts as read and leaves out empty; ParseJson then refuses it as invalid
    // JSON.
    buffer << in.rdbuf();
    out = buffer.str();
    return "";
}

std::string SceneLoader::ParseJson(std::string_view text, const std::string& fileLabel, Json& out) {
    // 256 levels pass and 257 are refused before the parser builds anything, which also bounds how
    // deep BuildObject recurses within one file.
    if (NestingDepth(text, kMaxDepth) > kMaxDepth)
        return fileLabel + ": /: nested deeper than " + std::to_string(kMaxDepth) + " levels";
    try {
        out = Json::parse(text);
    } catch (const Json::exception& e) {
        // Syntax errors, and numbers beyond a double's range (1e999).
        return fileLabel + ": /: not valid JSON: " + WithoutExceptionId(e.what());
    }
    return "";
}

std::string SceneLoader::ReadJson(const std::filesystem::path& file, Json& out) {
    std::string text;
    // The reasons ReadText gives do not name the file, so it is added here; ParseJson puts its
    // label in by itself.
    if (std::string err = ReadText(file, text); !err.empty()) return file.string() + ": " + err;
    return ParseJson(text, file.string(), out);
}

StagedScene SceneLoader::LoadFile(const std::filesystem::path& file) {
    Json doc;
    if (std::string err = ReadJson(file, doc); !err.empty()) return {{}, err};
    return LoadJson(doc, file.string());
}

StagedScene SceneLoader::LoadText(std::string_view text, const std::string& fileLabel) {
    Json doc;
    if (std::string err = ParseJson(text, fileLabel, doc); !err.empty()) return {{}, err};
    return LoadJson(doc, fileLabel);
}

// Turns exceptions thrown while building into an ordinary failed result. The context and its path
// are gone by the time one is caught, so the message can only point at "/".
StagedScene SceneLoader::LoadJson(const Json& doc, const std::string& fileLabel) {
    try {
        return LoadJsonChecked(doc, fileLabel);
    } catch (const std::exception& e) {
        return {{}, fileLabel + ": /: the scene could not be read: " + e.what()};
    }
}

StagedScene SceneLoader::LoadJsonChecked(const Json& doc, const std::string& fileLabel) {
    LoadContext ctx(*this, fileLabel);
    StagedScene staged;
    // Clears the roots already built, so a failed result carries an error and no objects.
    auto failed = [&]() {
        staged.roots.clear();
        staged.error = ctx.Error();
        return std::move(staged);
    };
    if (!doc.is_object()) {
        ctx.Fail("a scene file is an object with an \"objects\" array");
        return failed();
    }
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (!LoadContext::AllowedKey(it.key(), {"objects", "scene", "generated"})) {
            ctx.FailAt(it.key(), "unknown key \"" + it.key() + "\" in a scene file");
            return failed();
        }
        if (it.key() == "generated" && !it->is_string()) {
            ctx.FailAt(it.key(), "expected a string, got " + JsonKind(*it));
            return failed();
        }
    }
    auto objects = doc.find("objects");
    if (objects == doc.end() || !objects->is_array()) {
        ctx.Fail("a scene file needs an \"objects\" array");
        return failed();
    }
    ctx.Push("objects");
    for (std::size_t i = 0; i < objects->size(); ++i) {
        ctx.Push(i);
        std::unique_ptr<GameObject> root = ctx.BuildObject((*objects)[i], nullptr);
        ctx.Pop();
        if (!root) return failed();
        staged.roots.push_back(std::move(root));
    }
    ctx.Pop();
    // The order counts: entries may bring references of their own, so they go in before resolving,
    // and required fields can be judged only once references are set. The first step to fail
    // supplies the message.
    if (!ctx.ApplyEntries() || !ctx.ResolveReferences() || !ctx.CheckRequired()) return failed();
    return staged;
}

}  // namespace mf
