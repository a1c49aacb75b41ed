// Asset names from scene files stay inside the assets folder.
#include "platform/AssetPath.h"

#include <gtest/gtest.h>

namespace mf {
namespace {

TEST(AssetPathTest, NamesResolveBelowTheAssetsFolderOnly) {
    struct Case {
        const char* name;
        const char* resolved;  // "" when refused
    };
    // What counts is where the name ends up: "a/../b.png" steps up but stays inside, while
    // "meshes/../../etc/passwd" climbs one level too far.
    for (const Case& c : {Case{"meshes/crate.obj", "/game/assets/meshes/crate.obj"},
                          Case{"animation/./Humanoid.json", "/game/assets/animation/Humanoid.json"},
                          Case{"a/../b.png", "/game/assets/b.png"}, Case{"../secret.txt", ""},
                          Case{"meshes/../../etc/passwd", ""}, Case{"/etc/passwd", ""}, Case{"", ""}}) {
        std::string error;
        const std::filesystem::path p = ResolveAsset("/game/assets", c.name, &error);
        EXPECT_EQ(p.string(), c.resolved) << c.name;
        // An error text has to come with each refusal and with nothing else, so both sides must
        // agree.
        EXPECT_EQ(error.empty(), std::string(c.resolved) != "") << c.name << ": " << error;
    }
}

}  // namespace
}  // namespace mf
