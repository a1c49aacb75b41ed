#include "platform/SceneLoader.h"

#include <fstream>
#include <sstream>
#include <unordered_map>

#include "platform/Component.h"

namespace mf {
namespace {

bool AllowedKey(std::string_view key, std::initializer_list<std::string_view> allowed) {
    for (std::string_view a : allowed)
        if (a == key) return true;
    return false;
}

}  // namespace

// The state of one load: where in which file we are, the ids met so far and the references
// still to resolve.
class LoadContext final : public ReadContext {
public:
    LoadContext(SceneLoader& loader, std::string file) : loader_(loader), file_(std::move(file)) {}

    bool Fail(const std::string& reason) override {
        if (error_.empty()) error_ = file_ + ": " + Pointer() + ": " + reason;
        return false;
    }
    void Push(std::string_view key) override { path_.push_back(EscapePointerToken(key)); }
    void Push(std::size_t index) override { path_.push_back(std::to_string(index)); }
    void Pop() override { path_.pop_back(); }
    void Reference(std::string_view text, void* ref, Assign assign) override {
        refs_.push_back({file_, Pointer(), std::string(text), ns_, ref, assign});
    }

    bool FailAt(std::string_view key, const std::string& reason) {
        Push(key);
        Fail(reason);
        Pop();
        return false;
    }

    std::unique_ptr<GameObject> BuildObject(const Json& j, GameObject* parent);
    bool ResolveReferences();
    bool CheckRequired();
    const std::string& Error() const { return error_; }

private:
    struct PendingRef {
        std::string file, pointer, text, ns;
        void* ref;
        Assign assign;
    };

    std::string Pointer() const {
        std::string out;
        for (const std::string& p : path_) out += "/" + p;
        return out.empty() ? "/" : out;
    }
    bool RegisterId(const Json& j, GameObject& object);
    bool ReadPose(const Json& j, GameObject& object);
    bool ReadComponents(const Json& list, GameObject& object);
    bool ReadComponentFields(const Json& fields, Component& component);
    std::unique_ptr<GameObject> BuildPrefabInstance(const Json& j, GameObject* parent);
    bool ApplyOverride(const Json& o, GameObject& target);

    SceneLoader& loader_;
    std::string file_;
    std::vector<std::string> path_;
    std::string ns_;  // id namespace of the prefab instance being read ("" at the top)
    std::vector<std::string> prefabStack_;
    std::unordered_map<std::string, GameObject*> ids_;
    std::vector<PendingRef> refs_;
    struct ReadComponent {
        Component* component;
        std::string file, pointer;
    };
    std::vector<ReadComponent> components_;
    std::string error_;
    int anonymousInstances_ = 0;
};

bool LoadContext::RegisterId(const Json& j, GameObject& object) {
    auto it = j.find("id");
    if (it == j.end()) return true;
    if (!it->is_string() || it->get_ref<const std::string&>().empty())
        return FailAt("id", "an id must be a non-empty string");
    const std::string& id = it->get_ref<const std::string&>();
    if (id.find_first_of("#@") != std::string::npos) return FailAt("id", "an id cannot contain '#' or '@'");
    std::string fullId = ns_ + id;
    if (!ids_.emplace(fullId, &object).second) return FailAt("id", "duplicate id \"" + id + "\"");
    object.sceneId = std::move(fullId);
    return true;
}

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

bool LoadContext::ReadComponentFields(const Json& fields, Component& component) {
    const TypeInfo& type = component.Type();
    if (!fields.is_object()) return Fail("expected an object of fields, got " + JsonKind(fields));
    return ReadRecord(type, type.self(&component), fields, *this);
}

bool LoadContext::ReadComponents(const Json& list, GameObject& object) {
    if (!list.is_array()) return Fail("expected an array of components, got " + JsonKind(list));
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& c = list[i];
        Push(i);
        if (!c.is_object()) return Fail("expected a component object, got " + JsonKind(c));
        for (auto it = c.begin(); it != c.end(); ++it)
            if (!AllowedKey(it.key(), {"type", "enabled", "fields"}))
                return FailAt(it.key(), "unknown key \"" + it.key() + "\" in a component");
        auto typeIt = c.find("type");
        if (typeIt == c.end() || !typeIt->is_string()) return Fail("a component needs a \"type\" string");
        const std::string& typeName = typeIt->get_ref<const std::string&>();
        const TypeInfo* type = TypeRegistry::Global().Find(typeName);
        if (!type || !type->create) return FailAt("type", "unknown component type \"" + typeName + "\"");
        std::unique_ptr<Component> component = type->create();
        component->type_ = type;
        if (auto it = c.find("enabled"); it != c.end()) {
            Push("enabled");
            bool ok = FieldCodec<bool>::Read(*it, component->enabled_, *this);
            Pop();
            if (!ok) return false;
        }
        Component& added = *component;
        object.AttachComponent(std::move(component));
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

std::unique_ptr<GameObject> LoadContext::BuildObject(const Json& j, GameObject* parent) {
    if (!j.is_object()) {
        Fail("expected an object, got " + JsonKind(j));
        return nullptr;
    }
    if (j.contains("prefab")) return BuildPrefabInstance(j, parent);
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (!AllowedKey(it.key(), {"id", "name", "tag", "active", "position", "rotation", "scale",
                                   "components", "children"})) {
            FailAt(it.key(), "unknown key \"" + it.key() + "\" in an object");
            return nullptr;
        }
    }
    auto idIt = j.find("id");
    auto object = std::make_unique<GameObject>(
        idIt != j.end() && idIt->is_string() ? idIt->get<std::string>() : std::string("GameObject"));
    object->parent_ = parent;
    if (!RegisterId(j, *object) || !ReadPose(j, *object)) return nullptr;
    if (auto it = j.find("components"); it != j.end()) {
        Push("components");
        bool ok = ReadComponents(*it, *object);
        Pop();
        if (!ok) return nullptr;
    }
    if (auto it = j.find("children"); it != j.end()) {
        Push("children");
        if (!it->is_array()) {
            Fail("expected an array of objects, got " + JsonKind(*it));
            return nullptr;
        }
        for (std::size_t i = 0; i < it->size(); ++i) {
            Push(i);
            std::unique_ptr<GameObject> child = BuildObject((*it)[i], object.get());
            Pop();
            if (!child) return nullptr;
            object->children_.push_back(std::move(child));
        }
        Pop();
    }
    return object;
}

std::unique_ptr<GameObject> LoadContext::BuildPrefabInstance(const Json& j, GameObject* parent) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (!AllowedKey(it.key(), {"prefab", "id", "name", "tag", "active", "position", "rotation", "scale",
                                   "overrides"})) {
            FailAt(it.key(), "unknown key \"" + it.key() + "\" in a prefab instance");
            return nullptr;
        }
    }
    const Json& nameJson = j["prefab"];
    if (!nameJson.is_string()) {
        FailAt("prefab", "expected a prefab name, got " + JsonKind(nameJson));
        return nullptr;
    }
    const std::string prefabName = nameJson.get<std::string>();
    // Prefab names are relative to the scenes folder and never leave it.
    std::filesystem::path relative(prefabName + ".json");
    bool escapes = relative.is_absolute() || prefabName.empty();
    for (const auto& part : relative)
        if (part == "..") escapes = true;
    if (escapes) {
        FailAt("prefab", "a prefab name must be a path inside the scenes folder");
        return nullptr;
    }
    for (const std::string& open : prefabStack_) {
        if (open == prefabName) {
            std::string cycle;
            for (const std::string& p : prefabStack_) cycle += p + " -> ";
            FailAt("prefab", "prefab cycle: " + cycle + prefabName);
            return nullptr;
        }
    }
    const std::filesystem::path file = loader_.scenesDir_ / relative;
    const std::string prefabFile = file.string();
    auto cached = loader_.prefabCache_.find(prefabName);
    if (cached == loader_.prefabCache_.end()) {
        std::string text;
        if (std::string err = SceneLoader::ReadText(file, text); !err.empty()) {
            FailAt("prefab", "prefab \"" + prefabName + "\" cannot be read: " + err);
            return nullptr;
        }
        Json doc;
        if (std::string err = SceneLoader::ParseJson(text, prefabFile, doc); !err.empty()) {
            if (error_.empty()) error_ = err;
            return nullptr;
        }
        cached = loader_.prefabCache_.emplace(prefabName, std::move(doc)).first;
    }
    const Json& doc = cached->second;
    if (!doc.is_object() || !doc.contains("object") || doc.size() != 1) {
        if (error_.empty()) error_ = prefabFile + ": /: a prefab file holds exactly one key, \"object\"";
        return nullptr;
    }

    // Inside the prefab: its own file, path and id namespace.
    std::string instanceId = j.contains("id") && j["id"].is_string()
                                 ? j["id"].get<std::string>()
                                 : "#" + std::to_string(++anonymousInstances_);
    std::string outerFile = file_, outerNs = ns_;
    std::vector<std::string> outerPath;
    outerPath.swap(path_);
    file_ = prefabFile;
    ns_ = outerNs + instanceId + "/";
    prefabStack_.push_back(prefabName);
    path_.push_back("object");
    std::unique_ptr<GameObject> root = BuildObject(doc["object"], parent);
    prefabStack_.pop_back();
    path_.swap(outerPath);
    file_ = outerFile;
    std::string innerNs = ns_;
    ns_ = outerNs;
    if (!root) return nullptr;

    // The instance's own keys apply to the prefab's root, read in the outer file.
    if (!RegisterId(j, *root) || !ReadPose(j, *root)) return nullptr;
    if (auto it = j.find("overrides"); it != j.end()) {
        Push("overrides");
        if (!it->is_object()) {
            Fail("expected an object keyed by the prefab's ids, got " + JsonKind(*it));
            return nullptr;
        }
        for (auto o = it->begin(); o != it->end(); ++o) {
            Push(o.key());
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

bool LoadContext::ApplyOverride(const Json& o, GameObject& target) {
    if (!o.is_object()) return Fail("expected an object, got " + JsonKind(o));
    for (auto it = o.begin(); it != o.end(); ++it)
        if (!AllowedKey(it.key(), {"name", "tag", "active", "position", "rotation", "scale", "fields"}))
            return FailAt(it.key(), "unknown key \"" + it.key() + "\" in an override");
    if (!ReadPose(o, target)) return false;
    auto fields = o.find("fields");
    if (fields == o.end()) return true;
    Push("fields");
    if (!fields->is_object())
        return Fail("expected an object keyed by component type, got " + JsonKind(*fields));
    for (auto it = fields->begin(); it != fields->end(); ++it) {
        Push(it.key());
        Component* component = nullptr;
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
    return true;
}

bool LoadContext::ResolveReferences() {
    for (const PendingRef& r : refs_) {
        auto fail = [&](const std::string& reason) {
            error_ = r.file + ": " + r.pointer + ": " + reason;
            return false;
        };
        if (r.text.size() < 2 || r.text[0] != '@')
            return fail("expected a reference \"@id\" or \"@id#Type\", got \"" + r.text + "\"");
        std::string_view body(r.text);
        body.remove_prefix(1);
        std::string_view componentType;
        if (std::size_t hash = body.find('#'); hash != std::string_view::npos) {
            componentType = body.substr(hash + 1);
            body = body.substr(0, hash);
        }
        auto it = ids_.find(r.ns + std::string(body));
        if (it == ids_.end())
            return fail("dangling reference \"" + r.text + "\": no object has the id \"" + std::string(body) +
                        "\"");
        if (std::string err = r.assign(r.ref, it->second, componentType); !err.empty())
            return fail("reference \"" + r.text + "\": " + err);
    }
    return true;
}

bool LoadContext::CheckRequired() {
    for (const ReadComponent& rc : components_) {
        const TypeInfo& type = rc.component->Type();
        const void* base = type.self(rc.component);
        for (const FieldInfo& f : type.fields) {
            if (!f.missing || !f.missing(base)) continue;
            error_ = rc.file + ": " + rc.pointer + ": " + type.name + " needs \"" + f.name +
                     "\": the reference is required and empty";
            return false;
        }
    }
    return true;
}

SceneLoader::SceneLoader(std::filesystem::path scenesDir) : scenesDir_(std::move(scenesDir)) {}

std::string SceneLoader::ReadText(const std::filesystem::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return "no such file or it cannot be opened";
    std::ostringstream buffer;
    buffer << in.rdbuf();
    out = buffer.str();
    return "";
}

std::string SceneLoader::ParseJson(std::string_view text, const std::string& fileLabel, Json& out) {
    try {
        out = Json::parse(text);
    } catch (const Json::parse_error& e) {
        std::string what = e.what();
        if (std::size_t close = what.find("] "); close != std::string::npos) what.erase(0, close + 2);
        return fileLabel + ": /: not valid JSON: " + what;
    }
    return "";
}

std::string SceneLoader::ReadJson(const std::filesystem::path& file, Json& out) {
    std::string text;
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
    auto failed = [&]() {
        staged.roots.clear();
        staged.error = ctx.Error();
        return std::move(staged);
    };
    if (!doc.is_object()) {
        ctx.Fail("a scene file is an object with an \"objects\" array");
        return failed();
    }
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (!AllowedKey(it.key(), {"objects", "scene"})) {
            ctx.FailAt(it.key(), "unknown key \"" + it.key() + "\" in a scene file");
            return failed();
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
    if (!ctx.ResolveReferences() || !ctx.CheckRequired()) return failed();
    return staged;
}

}  // namespace mf
