#pragma once
// The state of one scene load, shared by the files that read objects and prefabs
// (SceneLoader.cpp) and included files with their entries (SceneIncludes.cpp).
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/SceneLoader.h"

namespace mf {

// The state of one load: where in which file we are, the ids met so far and the references
// still to resolve.
class LoadContext final : public ReadContext {
public:
    LoadContext(SceneLoader& loader, std::string file) : loader_(loader), file_(std::move(file)) {}

    static bool AllowedKey(std::string_view key, std::initializer_list<std::string_view> allowed) {
        for (std::string_view a : allowed)
            if (a == key) return true;
        return false;
    }
    static bool StartsWith(std::string_view text, std::string_view prefix) {
        return text.size() >= prefix.size() && text.substr(0, prefix.size()) == prefix;
    }

    bool Fail(const std::string& reason) override {
        if (error_.empty()) error_ = file_ + ": " + Pointer() + ": " + reason;
        return false;
    }
    void Push(std::string_view key) override { path_.push_back(EscapePointerToken(key)); }
    void Push(std::size_t index) override { path_.push_back(std::to_string(index)); }
    void Pop() override { path_.pop_back(); }
    void Reference(std::string_view text, void* ref, Assign assign) override {
        refs_.push_back({file_, Pointer(), std::string(text), ns_, ref, assign, reading_});
    }

    bool FailAt(std::string_view key, const std::string& reason) {
        Push(key);
        Fail(reason);
        Pop();
        return false;
    }

    std::unique_ptr<GameObject> BuildObject(const Json& j, GameObject* parent);
    bool ApplyEntries();
    bool ResolveReferences();
    // Required references filled and each type's own check of its values passed.
    bool CheckRequired();
    const std::string& Error() const { return error_; }

private:
    struct PendingRef {
        std::string file, pointer, text, ns;
        void* ref;
        Assign assign;
        Component* component;  // whose field holds it
    };
    // Where a component's field was read from, so that an entry replacing one of its list
    // entries can drop the references read into the old one.
    struct FieldRead {
        const Component* component;
        std::string field, file, pointer;
    };
    // An included file's entries, applied once every object of the scene exists.
    struct FileEntries {
        std::string file, ns;
        std::size_t index;
        const Json* entries;
    };
    // Where reading stands before it enters a prefab or an included file.
    struct Place {
        std::string file, ns;
        std::vector<std::string> path;
    };

    std::string Pointer() const {
        std::string out;
        for (const std::string& p : path_) out += "/" + p;
        return out.empty() ? "/" : out;
    }
    bool FailIn(const std::string& file, const std::string& pointer, const std::string& reason) {
        if (error_.empty()) error_ = file + ": " + pointer + ": " + reason;
        return false;
    }
    // Fails at the first key of j that is not allowed ("unknown key … in what").
    bool KnownKeys(const Json& j, std::initializer_list<std::string_view> allowed, const std::string& what);
    // The file a prefab instance or an include names (kind is its key); nullptr when it is no name.
    const std::string* FileName(const Json& j, const std::string& kind);
    Place Enter(std::string file, std::string ns, std::string_view key);
    void Leave(Place& outer);
    bool RegisterId(const Json& j, GameObject& object);
    bool ReadPose(const Json& j, GameObject& object);
    bool ReadComponents(const Json& list, GameObject& object);
    bool ReadChildren(const Json& list, GameObject& object);
    bool ReadAdditions(const Json& j, GameObject& object);
    bool ReadComponentFields(const Json& fields, Component& component);
    const Json* ReadFileOnce(const std::string& kind, const std::string& name, std::string* fileOut);
    std::unique_ptr<GameObject> BuildPrefabInstance(const Json& j, GameObject* parent);
    std::unique_ptr<GameObject> BuildInclude(const Json& j, GameObject* parent);
    bool CheckIncludedFile(const Json& doc, const std::string& file);
    bool ApplyOverride(const Json& o, GameObject& target);
    bool ApplyFileEntries(const FileEntries& fe);
    bool ApplyEntry(Component& component, const std::string& field, const Json& value, std::size_t index);
    // Finds the object a reference names; "" when found, else the reason.
    std::string Find(const std::string& text, const std::string& ns, GameObject*& object,
                     std::string_view& componentType) const;

    SceneLoader& loader_;
    std::string file_;
    std::vector<std::string> path_;
    std::string ns_;  // id namespace of the prefab instance or include being read ("" at the top)
    std::vector<std::string> openFiles_;  // prefabs and includes being read, outermost first
    std::unordered_map<std::string, GameObject*> ids_;
    std::vector<PendingRef> refs_;
    struct ReadComponent {
        Component* component;
        std::string file, pointer;
    };
    std::vector<ReadComponent> components_;
    Component* reading_ = nullptr;
    std::vector<FieldRead> fieldReads_;
    std::vector<FileEntries> entries_;
    std::map<std::tuple<const Component*, std::string, std::size_t>, std::string> filledBy_;
    std::set<const Component*> outerUnchecked_;  // components with references left to the outer scene
    std::string error_;
    int anonymousInstances_ = 0;
};

}  // namespace mf
