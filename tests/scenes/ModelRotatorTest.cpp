/*
 * Checks that a display model turns under a drag that began on it, eases back when released and
 * ignores a press elsewhere. ViewerRig loads a small scene from text and hands it to the engine;
 * the tests queue their pointer writes with Next, so that the press or release falls inside the
 * frame that samples it, then step frames and read dragging() and Yaw().
 */
#include "scenes/ModelRotator.h"

#include <gtest/gtest.h>

#include <cmath>

#include "../characters/PlayerRig.h"
#include "game/GameTypes.h"
#include "platform/SceneLoader.h"

namespace mf::test {
namespace {

// A display model in front of the main camera, spun by dragging across it.
struct ViewerRig : TestWorld {
    GameObject* model = nullptr;
    ModelRotator* rotator = nullptr;
    ViewerRig() {
        SceneLoader loader("unused");
        StagedScene staged = loader.LoadText(R"({"objects": [
            {"id": "cam", "tag": "MainCamera", "position": [0, 0, -5], "components": [{"type": "Camera"}]},
            {"id": "model", "position": [0, 0, 0], "components": [
                {"type": "BoxCollider", "fields": {"size": [1, 1, 1]}},
                {"type": "Rigidbody", "fields": {"useGravity": false, "angularDrag": 2.0}},
                {"type": "ModelRotator", "fields": {"speed": 40.0, "defaultRotation": [0, 0, 0]}}]}
        ]})",
                                             "viewer.json");
        EXPECT_EQ(staged.error, "");
        engine.Adopt(std::move(staged.roots), "Viewer");
        model = engine.Find("model");
        rotator = model->GetComponent<ModelRotator>();
        engine.Frame(0.02f);
    }
    // Maps the angle to -180..180, so a small turn to the negative side reads as -10 and not 350
    // and can be compared by sign and size.
    float Yaw() const {
        float y = model->transform().eulerAngles().y;
        return y > 180.0f ? y - 360.0f : y;
    }
};

TEST(ModelRotator, ADragAcrossTheModelSpinsItAndLettingGoEasesItBack) {
    ViewerRig rig;
    // The camera looks straight at the model from z = -5, so the middle of the screen is on its
    // box.
    const glm::vec2 centre(rig.engine.screen().width / 2.0f, rig.engine.screen().height / 2.0f);
    rig.Next([&](InputState& in) {
        in.SetMousePosition(centre);
        in.SetMouseButton(0, true);
        in.SetAxis("Mouse X", 1.0f);
    });
    rig.Frames(10);
    ASSERT_TRUE(rig.rotator->dragging());
    const float turned = rig.Yaw();
    // Dragging right spins it the way the pointer goes: yaw turns negative.
    EXPECT_LT(turned, -2.0f) << "the drag's torque should have turned the model";

    rig.Next([&](InputState& in) {
        in.SetMouseButton(0, false);
        in.SetAxis("Mouse X", 0.0f);
    });
    rig.Frames(1);
    EXPECT_FALSE(rig.rotator->dragging());
    // 12 s of easing; less than a fifth of the turn may be left, so a turn of -10 must be back
    // within 2 degrees.
    rig.Frames(600);
    EXPECT_LT(std::abs(rig.Yaw()), std::abs(turned) * 0.2f) << "it eases back toward its resting pose";
    EXPECT_LT(glm::length(rig.model->transform().position()), 0.05f);
}

TEST(ModelRotator, APressBesideTheModelDoesNotGrabIt) {
    ViewerRig rig;
    rig.Next([&](InputState& in) {
        in.SetMousePosition({10.0f, 10.0f});  // the top-left corner: nothing there
        in.SetMouseButton(0, true);
        in.SetAxis("Mouse X", 1.0f);
    });
    rig.Frames(10);
    // The axis and the button are the same as in the drag above; only the pointer's place differs.
    EXPECT_FALSE(rig.rotator->dragging());
    EXPECT_NEAR(rig.Yaw(), 0.0f, 0.5f);
}

}  // namespace
}  // namespace mf::test
