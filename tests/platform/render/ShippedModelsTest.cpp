// The models the game ships (built by tools/art/build.py): each loads without a message, and
// the student body carries every bone the character's clips key, so those clips drive it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "../../support/TestWorld.h"
#include "platform/animation/Animator.h"
#include "platform/render/Model.h"

namespace mf {
namespace {

namespace fs = std::filesystem;

// Walks the models folder and its subfolders, and loads every file that IsModelName accepts. The
// world is there for its log: a model can load and still leave a line there, and each such line
// fails the test at the end.
TEST(ShippedModelsTest, EveryModelLoadsWithoutAMessage) {
    test::TestWorld world;
    int models = 0;
    for (const auto& entry : fs::recursive_directory_iterator(test::SourceAssets() / "models")) {
        // Names are relative to the assets folder and use forward slashes on every platform, as in
        // "models/student.glb".
        const std::string name = fs::relative(entry.path(), test::SourceAssets()).generic_string();
        if (!IsModelName(name)) continue;
        ++models;
        std::string error;
        auto model = LoadModel(test::SourceAssets(), name, &error);
        // Stops the whole test at the first model that fails to load, since the checks below read
        // through the pointer.
        ASSERT_TRUE(model) << name << ": " << error;
        EXPECT_FALSE(model->meshes.empty()) << name;
        for (const ModelMesh& mesh : model->meshes) {
            EXPECT_GT(mesh.data.TriangleCount(), 0u) << name << "#" << mesh.name;
            // Each part of a mesh needs its own material entry, so a mesh with two part starts
            // must list two materials.
            EXPECT_EQ(mesh.materials.size(), mesh.data.partStarts.size()) << name << "#" << mesh.name;
        }
    }
    // Without a minimum count, a folder with no models in it would pass unchecked.
    EXPECT_GE(models, 3);
    for (const std::string& line : world.log) ADD_FAILURE() << line;
}

TEST(ShippedModelsTest, TheStudentBodyHasEveryBoneTheCharacterClipsKey) {
    test::TestWorld world;
    auto model = LoadModel(test::SourceAssets(), "models/student.glb");
    ASSERT_TRUE(model);
    const ModelMesh* body = model->FindMesh("Body");
    ASSERT_TRUE(body);
    // A negative skin would turn into a huge index once cast to size_t below.
    ASSERT_GE(body->skin, 0);
    std::set<std::string> bones;
    for (int joint : model->skins[static_cast<std::size_t>(body->skin)].joints) {
        const ModelNode& node = model->nodes[static_cast<std::size_t>(joint)];
        bones.insert(node.name);
        // Bones rest unturned, as the jointed character's joints do, so rotation keys agree.
        EXPECT_NEAR(std::fabs(node.rotation.w), 1.0f, 1e-4f) << node.name;
    }
    auto clips = LoadClipLibrary(test::SourceAssets(), "animation/Humanoid.clips.json");
    ASSERT_TRUE(clips);
    int tracks = 0;
    for (const auto& [name, clip] : *clips)
        for (const auto& track : clip->tracks) {
            // "Shoulder/Elbow" gives "Elbow". With no slash, npos + 1 wraps to 0 and the whole
            // path is kept. An empty path gives an empty name, which is skipped because it names
            // no bone.
            const std::string last = track.path.substr(track.path.rfind('/') + 1);
            if (last.empty()) continue;
            // Only the last name is compared, so a bone hanging under a different parent still
            // passes here.
            EXPECT_TRUE(bones.count(last)) << name << " keys " << track.path;
            ++tracks;
        }
    EXPECT_GT(tracks, 0);
}

TEST(ShippedModelsTest, EveryModelIsNamedBySomeSceneOrPrefab) {
    std::string scenes;  // every scene and prefab file's text, one after another
    for (const auto& entry : fs::recursive_directory_iterator(test::SourceAssets() / "scenes")) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        scenes.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ASSERT_FALSE(scenes.empty());
    for (const auto& entry : fs::directory_iterator(test::SourceAssets() / "models")) {
        const std::string name = "models/" + entry.path().filename().generic_string();
        if (!IsModelName(name)) continue;
        // The search includes the opening quote but no closing one, so a reference that goes on to
        // name a mesh, such as "models/student.glb#Body", counts too.
        EXPECT_NE(scenes.find("\"" + name), std::string::npos) << name << " is shipped but nothing draws it";
    }
}

}  // namespace
}  // namespace mf
