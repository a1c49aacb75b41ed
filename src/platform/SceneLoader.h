#pragma once
// Reads scene and prefab files into staged objects. Everything is checked before anything goes
// live: the first fault (unknown type or field, wrong value type, dangling reference, duplicate
// id, prefab cycle) becomes one message naming the file, the JSON path and the reason.
//
// A scene file:
//   { "objects": [ OBJECT, … ] }          ("scene": its name, optional)
// An OBJECT:
//   { "id": "door1", "name": "Door", "tag": "Untagged", "active": true,
//     "position": [x, y, z], "rotation": [pitch, yaw, roll in degrees], "scale": [x, y, z],
//     "components": [ { "type": "DoorAction", "enabled": true, "fields": { "speed": 2.0,
//                        "door": "@door1", "manager": "@hall#DoorManager" } } ],
//     "children": [ OBJECT, … ] }
//
// A prefab instance stands where an OBJECT may:
//   { "prefab": "prefabs/Checkpoint", "id": "sink", "name": …, "active": …, "position": …,
//     "overrides": { "innerId": { "active": false, "fields": { "Type": { "field": value } },
//                                 "components": [ … ], "children": [ … ] } },
//     "components": [ … ], "children": [ … ] }
// A prefab file is { "object": OBJECT }. The instance's own "components" and "children" are
// added to the prefab's root, an override's to that object; "fields" overrides only change
// components the object already has.
//
// An include stands where an OBJECT may and places another file's object there:
//   { "include": "levels/Level03", "id": "L03" }
// An included file is
//   { "object": OBJECT, "index": 3,
//     "entries": { "@/GameManager#GameManager": { "levelInfo": "…", "level": "@Level3" } } }
// The include's id names the file's root. The file's entries fill entry "index" of list fields
// of the scene's components once the whole scene is read, replacing what the scene put there:
// each list keeps the length the scene gave it, and two files cannot fill one entry.
//
// Ids and references:
// - Ids inside a prefab instance or an include are reached from outside as "id/innerId", so
//   two levels' files never clash however they name their objects.
// - A reference resolves among the ids of the file it is written in: inside a prefab among the
//   prefab's own ids, inside an included file among that file's. What an instance adds or
//   overrides is written in the outer file and names the outer file's objects.
// - "@/id" names an object of the scene being loaded from anywhere, e.g. "@/Player" or
//   "@/ActionHud/ActionButton#Button" from a level file or a prefab.
// Any file may say which tool writes it: "generated": "by tools/levels/make_levels.py; do not
// edit". A field a component marks Required must be filled.
#include <cstdint>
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

    // The largest data file read, and the deepest nesting of its arrays and objects: a level is
    // tens of kilobytes and a dozen levels deep, so anything near these is a broken file.
    static constexpr std::uintmax_t kMaxFileBytes = 32u << 20;
    static constexpr int kMaxDepth = 256;

    // Parses JSON with a message in the same form as the loader's ("" when it parsed). Text nested
    // deeper than kMaxDepth and numbers beyond a double's range are refused like syntax errors.
    static std::string ParseJson(std::string_view text, const std::string& fileLabel, Json& out);
    // Reads a regular file of at most kMaxFileBytes ("" when it was read).
    static std::string ReadText(const std::filesystem::path& file, std::string& out);
    // Reads and parses a JSON file; the message names the file ("" when it was read).
    static std::string ReadJson(const std::filesystem::path& file, Json& out);

    // For checking a prefab or an included file on its own: references to the scene around it
    // ("@/…") and its entries are left to the scenes that include it.
    void LeaveOuterScene() { leaveOuterScene_ = true; }

private:
    StagedScene LoadJsonChecked(const Json& document, const std::string& fileLabel);
    std::filesystem::path scenesDir_;
    std::map<std::string, Json> prefabCache_;  // prefab and included files by name
    bool leaveOuterScene_ = false;
    friend class LoadContext;
};

}  // namespace mf
