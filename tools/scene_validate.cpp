// Checks scene and prefab files the way the game loads them, without running anything.
// Usage: scene_validate PATH...   (a folder is searched for *.json below it)
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "game/GameTypes.h"
#include "platform/SceneLoader.h"

namespace {

// The scenes folder a file belongs to: the nearest parent named "scenes", else its own folder.
std::filesystem::path ScenesRoot(const std::filesystem::path& file) {
    for (std::filesystem::path p = file.parent_path(); !p.empty() && p != p.root_path(); p = p.parent_path())
        if (p.filename() == "scenes") return p;
    return file.parent_path();
}

std::string Validate(const std::filesystem::path& file) {
    mf::SceneLoader loader(ScenesRoot(file));
    mf::Json doc;
    if (std::string err = mf::SceneLoader::ReadJson(file, doc); !err.empty()) return err;
    // A prefab or an included file is checked as a scene holding one instance of it; what it
    // takes from the scene around it is checked with the scenes that include it.
    if (doc.is_object() && doc.contains("object") && !doc.contains("objects")) {
        std::filesystem::path relative = std::filesystem::relative(file, ScenesRoot(file));
        relative.replace_extension();
        const bool included = doc.contains("index") || doc.contains("entries");
        mf::Json instance = included ? mf::Json{{"include", relative.generic_string()}, {"id", "checked"}}
                                     : mf::Json{{"prefab", relative.generic_string()}};
        loader.LeaveOuterScene();
        return loader.LoadJson({{"objects", mf::Json::array({instance})}}, file.string()).error;
    }
    return loader.LoadJson(doc, file.string()).error;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PATH...\n", argv[0]);
        return 2;
    }
    mf::RegisterGameTypes();
    std::vector<std::filesystem::path> files;
    for (int i = 1; i < argc; ++i) {
        std::filesystem::path path(argv[i]);
        if (std::filesystem::is_directory(path)) {
            for (auto& entry : std::filesystem::recursive_directory_iterator(path))
                if (entry.is_regular_file() && entry.path().extension() == ".json")
                    files.push_back(entry.path());
        } else {
            files.push_back(path);
        }
    }
    std::sort(files.begin(), files.end());
    int bad = 0;
    for (const auto& file : files) {
        std::string error = Validate(file);
        if (error.empty()) continue;
        std::fprintf(stderr, "%s\n", error.c_str());
        ++bad;
    }
    std::printf("%zu scene files checked, %d with errors\n", files.size(), bad);
    return bad == 0 ? 0 : 1;
}
