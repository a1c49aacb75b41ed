// Models on screen through SDL's offscreen driver, in desktop GL and GLES: a skinned arm bends
// on the GPU as the bones say, and a model that cannot be read draws the fallback box once
// reported. (These need a GL context, which the headless test world does not make.)
#include <gtest/gtest.h>

#include <cstdlib>

#include "../../support/TestWorld.h"
#include "ModelFixtures.h"
#include "game/GameTypes.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/Renderer.h"

namespace mf {
namespace {

using test::Comp;
using test::Obj;

struct Drawn {
    PixelImage frame;
    glm::vec2 forearmBent, forearmStraight, box;
    std::vector<std::string> log;
};

// An arm bent up at the elbow, in unlit red, and a broken model beside it, seen from the front.
Drawn DrawArm(bool gles) {
    test::ModelFolder folder;
    Drawn out;
    LogSink previous = SetLogSink([&](LogLevel, std::string_view line) { out.log.emplace_back(line); });
    RegisterGameTypes();
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    RuntimeOptions options;
    options.engine.assetsDir = folder.assets;
    options.present.mode = PresentMode::Offscreen;
    options.present.preferGles = gles;
    {
        Runtime runtime(options);
        if (!runtime.ok()) {
            ADD_FAILURE() << "no GL context could be made: " << runtime.error();
            SetLogSink(previous);
            return out;
        }
        Engine& engine = runtime.engine();
        const Json red = {{"materials", Json::array({{{"color", {1, 0, 0, 1}}, {"unlit", true}}})}};
        Json arm = red;
        arm["mesh"] = "two_bone.gltf#Arm";
        Json broken = red;
        broken["mesh"] = "broken.glb";
        const Json camera = {{"orthographic", true},
                             {"orthographicSize", 2.0},
                             {"clearFlags", 1},
                             {"backgroundColor", {0, 0, 0, 1}}};
        const std::string error = test::LoadSceneText(
            engine,
            Json{{"objects",
                  Json::array(
                      {test::At(Obj("Camera", Json::array({Comp("Camera", camera)})), 1, 0.5f, -5),
                       Obj("Arm", Json::array({Comp("SkinnedMeshRenderer", arm)})),
                       test::At(Obj("Broken", Json::array({Comp("MeshRenderer", broken)})), -1.5f, 0, 0)})}}
                .dump());
        EXPECT_EQ(error, "");
        GameObject* elbow = test::FindBySceneId(engine, "Arm")->FindChild("Shoulder/Elbow");
        if (!elbow) {
            ADD_FAILURE() << "the arm has no elbow";
            SetLogSink(previous);
            return out;
        }
        elbow->transform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
        test::StepFrames(engine, 2, 1.0f / 30.0f);
        out.frame = runtime.presentation().ReadFrame();
        Camera* cam = test::FindBySceneId(engine, "Camera")->GetComponent<Camera>();
        out.forearmBent = glm::vec2(cam->WorldToScreenPoint({1.0f, 0.8f, 0}));
        out.forearmStraight = glm::vec2(cam->WorldToScreenPoint({1.8f, 0, 0}));
        out.box = glm::vec2(cam->WorldToScreenPoint({-1.5f, 0, 0}));
    }
    SetLogSink(previous);
    return out;
}

bool Red(const PixelImage& image, glm::vec2 at) {
    const glm::ivec4 c = image.At(static_cast<int>(at.x), static_cast<int>(at.y));
    return c.r > 200 && c.g < 40 && c.b < 40;
}

TEST(ModelRenderTest, TheVertexShaderBendsTheArmAndABrokenModelDrawsTheBox) {
    for (bool gles : {false, true}) {
        const Drawn d = DrawArm(gles);
        ASSERT_FALSE(d.frame.empty());
        EXPECT_TRUE(Red(d.frame, d.forearmBent)) << (gles ? "GLES" : "GL") << ": the forearm is not raised";
        EXPECT_FALSE(Red(d.frame, d.forearmStraight))
            << (gles ? "GLES" : "GL") << ": the forearm still lies straight";
        EXPECT_TRUE(Red(d.frame, d.box)) << (gles ? "GLES" : "GL") << ": no box for the broken model";
        int reports = 0;
        for (const std::string& line : d.log) reports += line.find("broken.glb") != std::string::npos;
        EXPECT_EQ(reports, 1) << (gles ? "GLES" : "GL");
    }
}

}  // namespace
}  // namespace mf
