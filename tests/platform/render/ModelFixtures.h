#pragma once
// The model fixtures (written by tests/fixtures/models/make_models.py), copied into a fresh
// assets folder per test so that each test sees its own first load of every file.
#include <unistd.h>
#include <filesystem>
#include <string>

namespace mf::test {

struct ModelFolder {
    std::filesystem::path root, assets;
    ModelFolder() {
        namespace fs = std::filesystem;
        static int made = 0;
        root = fs::temp_directory_path() /
               ("marrowfen-models-" + std::to_string(getpid()) + "-" + std::to_string(++made));
        assets = root / "assets";
        fs::remove_all(root);
        fs::create_directories(assets);
        const fs::path fixtures = fs::path(MARROWFEN_SOURCE_DIR) / "tests/fixtures/models";
        for (const auto& entry : fs::directory_iterator(fixtures))
            fs::copy_file(entry.path(), assets / entry.path().filename());
        // A picture beside the assets folder, which no model may reach.
        fs::copy_file(fixtures / "picture.png", root / "picture.png");
    }
    ~ModelFolder() {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    ModelFolder(const ModelFolder&) = delete;
    ModelFolder& operator=(const ModelFolder&) = delete;
};

}  // namespace mf::test
