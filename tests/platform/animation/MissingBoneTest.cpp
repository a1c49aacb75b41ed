// A model that lacks a bone its clips name: every clip still plays the bones the model has, and
// the missing one is reported once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Fixtures.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"

namespace mf {
namespace {

// Both clips move the arm and a tail this figure does not have; a third names the tail only.
const char* const kController = R"({
  "clips": { "clips": {
    "Wag":   { "length": 1, "loop": true, "tracks": [
        { "path": "Tail", "property": "rotation.y", "keys": [[0, 0], [1, 40]] },
        { "path": "Arm", "property": "rotation.x", "keys": [[0, 10], [1, 10]] } ] },
    "Swish": { "length": 1, "loop": true, "tracks": [
        { "path": "Arm", "property": "rotation.x", "keys": [[0, 50], [1, 50]] },
        { "path": "Tail", "property": "rotation.y", "keys": [[0, -40], [1, 0]] } ] },
    "TailOnly": { "length": 1, "loop": true, "tracks": [
        { "path": "Tail", "property": "rotation.y", "keys": [[0, 5], [1, 5]] } ] }
  } },
  "defaultState": "Wag",
  "states": [ { "name": "Wag", "clip": "Wag" }, { "name": "Swish", "clip": "Swish" },
              { "name": "TailOnly", "clip": "TailOnly" } ]
})";

struct Figure {
    Engine engine;
    AnimationSystem system{engine};
    GameObject* root = nullptr;
    GameObject* arm = nullptr;
    Animator* animator = nullptr;
    Figure() {
        engine.AddService(system);
        root = &engine.CreateObject("Figure");
        arm = &engine.CreateObject("Arm", root);
        animator = &root->AddComponent<Animator>();
        auto controller = std::make_shared<AnimatorController>();
        EXPECT_EQ(AnimatorController::Parse(Json::parse(kController), ".", *controller), "");
        animator->SetController(controller);
    }
    float ArmPitch() const { return arm->transform().localEulerAngles().x; }
};

TEST(MissingBone, EveryClipThatNamesItStillPlaysTheBonesThatExist) {
    struct Case {
        std::vector<std::string> states;  // played in turn, a few frames each
        float armPitch;                   // at the end
    };
    const Case cases[] = {
        {{"Wag", "Swish"}, 50.0f},
        {{"Swish", "Wag", "Swish"}, 50.0f},
        {{"Wag", "TailOnly", "Wag"}, 10.0f},
        // Nothing bound yet when the second clip looks the tail up again.
        {{"TailOnly", "Wag"}, 10.0f},
    };
    for (const Case& c : cases) {
        std::vector<std::string> warnings;
        LogSink previous = SetLogSink([&](LogLevel level, std::string_view m) {
            if (level == LogLevel::Warning) warnings.emplace_back(m);
        });
        {
            Figure f;
            for (const std::string& state : c.states) {
                f.animator->Play(state);
                test::StepFrames(f.engine, 3);
                EXPECT_EQ(f.animator->currentStateName(), state);
            }
            EXPECT_NEAR(f.ArmPitch(), c.armPitch, 0.01f) << c.states.back();
        }
        SetLogSink(previous);
        ASSERT_EQ(warnings.size(), 1u) << c.states.back();
        EXPECT_NE(warnings[0].find("no child \"Tail\""), std::string::npos) << warnings[0];
    }
}

}  // namespace
}  // namespace mf
