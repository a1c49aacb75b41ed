#pragma once
// Reads scene and prefab files into staged objects. Everything is checked before anything goes
// live: the first fault (unknown type or field, wrong value type, dangling reference, duplicate
// id, prefab cycle) becomes one message naming the file, the JSON path and the reason.
//
// A scene file:
//   { "objects": [ OBJECT, … ] }
// An OBJECT:
//   { "id": "door1", "name": "Door", "tag": "Untagged", "active": true,
//     "position": [x, y, z], "rotation": [pitch, yaw, roll in degrees], "scale": [x, y, z],
//     "components": [ { "type": "DoorAction", "enabled": true, "fields": { "speed": 2.0,
//                        "door": "@door1", "manager": "@hall#DoorManager" } } ],
//     "children": [ OBJECT, … ] }
// A prefab instance stands where an OBJECT may:
//   { "prefab": "prefabs/SoundManager", "id": "sound", "name": …, "active": …, "position": …,
//     "overrides": { "innerId": { "active": false, "fields": { "Type": { "field": value } } } } }
// A prefab file is { "object": OBJECT }. Ids inside an instance are reached from outside as
// "instanceId/innerId"; references inside a prefab resolve among the prefab's own ids. A field a
// component marks Required must be filled.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Reflection.h"

namespace mf {

struct StagedScene {
    std::vector<std::unique_ptr<GameObject>> roots;
    std::string error;  // empty when the scene is sound
    bool ok() const { return error.empty(); }
};

class SceneLoader {
public:
    // Prefab names are looked up below scenesDir.
    explicit SceneLoader(std::filesystem::path scenesDir);

    StagedScene LoadFile(const std::filesystem::path& file);
    StagedScene LoadText(std::string_view text, const std::string& fileLabel);
    StagedScene LoadJson(const Json& document, const std::string& fileLabel);

    // Parses JSON with a message in the same form as the loader's ("" when it parsed).
    static std::string ParseJson(std::string_view text, const std::string& fileLabel, Json& out);
    static std::string ReadText(const std::filesystem::path& file, std::string& out);
    // Reads and parses a JSON file; the message names the file ("" when it was read).
    static std::string ReadJson(const std::filesystem::path& file, Json& out);

private:
    StagedScene LoadJsonChecked(const Json& document, const std::string& fileLabel);
    std::filesystem::path scenesDir_;
    std::map<std::string, Json> prefabCache_;
    friend class LoadContext;
};

}  // namespace mf
