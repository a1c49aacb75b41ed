// Clip and controller files that cannot be used (a number beyond a double's range, a name that
// leaves the assets folder) are reported once per file, however many objects name them, and leave
// those objects standing still.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../physics/PhysicsFixtures.h"
#include "platform/Engine.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"

namespace mf {
namespace {

TEST(AnimationFilesTest, EachUnusableFileIsReportedOnceAndNothingStops) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("mf_animation_files_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "huge.clips.json") << R"({ "clips": { "Open": { "length": 1e999, "tracks": [] } } })";
    std::ofstream(dir / "huge.controller.json")
        << R"({ "clips": "huge.clips.json", "defaultState": "Open", "states": [ { "name": "Open", "clip": "Open" } ] })";
    std::ofstream(dir / "hugeinline.controller.json")
        << R"({ "clips": {}, "parameters": [ { "name": "x", "type": "float", "default": -1e999 } ] })";
    EngineConfig config;
    config.assetsDir = dir;
    Engine engine(config);
    AnimationSystem system(engine);
    engine.AddService(system);
    test::WarningLog log;
    struct Named {
        const char* file;
        bool controller;
    };
    const Named named[] = {{"huge.controller.json", true},
                           {"hugeinline.controller.json", true},
                           {"../outside.controller.json", true},
                           {"huge.clips.json", false},
                           {"../outside.clips.json", false}};
    for (int copy = 0; copy < 3; ++copy) {
        for (const Named& n : named) {
            GameObject& o = engine.CreateObject(std::string(n.file) + std::to_string(copy));
            if (n.controller) {
                Animator& a = o.AddComponent<Animator>();
                a.SetController(n.file);
                a.Play("Open");
                a.SetBool("walk", true);
            } else {
                Animation& a = o.AddComponent<Animation>();
                a.clips = n.file;
                a.Play("Open");
            }
        }
    }
    test::StepFrames(engine, 3);
    // One line per file, each naming its file, whatever the count of objects naming it.
    EXPECT_EQ(log.lines.size(), std::size(named));
    for (const Named& n : named) {
        const std::string file = std::string(n.file).substr(std::string(n.file).rfind('/') + 1);
        EXPECT_TRUE(log.Contains(file, n.controller ? "animator controller" : "")) << n.file;
    }
    EXPECT_TRUE(log.Contains("huge.clips.json", "1e999")) << "the faulty number is named";
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace mf
