// Models on screen through SDL's offscreen driver, in desktop GL and GLES: a skinned arm bends
// on the GPU as the bones say, a model's mesh draws with its own materials and picture, and a
// model that cannot be read draws the fallback box once reported. (These need a GL context,
// which the headless test world does not make.)
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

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
    std::vector<glm::vec2> points;  // screen pixels of the world points asked for
    std::vector<std::string> log;   // warnings and errors
};

// Draws the scene's objects (with an orthographic camera "Camera" among them) after pose has
// had the loaded scene, and finds where the world points are on screen.
Drawn Draw(bool gles, const Json& objects, const std::function<void(Engine&)>& pose,
           const std::vector<glm::vec3>& points) {
    test::ModelFolder folder;
    Drawn out;
    LogSink previous = SetLogSink([&](LogLevel level, std::string_view line) {
        if (level >= LogLevel::Warning) out.log.emplace_back(line);
    });
    RegisterGameTypes();
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    RuntimeOptions options;
    options.engine.assetsDir = folder.assets;
    options.present.mode = PresentMode::Offscreen;
    options.present.preferGles = gles;
    {
        Runtime runtime(options);
        Engine& engine = runtime.engine();
        if (!runtime.ok()) {
            ADD_FAILURE() << "no GL context could be made: " << runtime.error();
        } else if (std::string error = test::LoadSceneText(engine, Json{{"objects", objects}}.dump());
                   !error.empty()) {
            ADD_FAILURE() << error;
        } else {
            pose(engine);
            test::StepFrames(engine, 2, 1.0f / 30.0f);
            out.frame = runtime.presentation().ReadFrame();
            Camera* cam = test::FindBySceneId(engine, "Camera")->GetComponent<Camera>();
            for (const glm::vec3& p : points) out.points.push_back(glm::vec2(cam->WorldToScreenPoint(p)));
        }
    }
    SetLogSink(previous);
    return out;
}

Json OrthographicCamera(glm::vec3 at, glm::vec3 rotation, float size) {
    const Json camera = {{"orthographic", true},
                         {"orthographicSize", size},
                         {"clearFlags", 1},
                         {"backgroundColor", {0, 0, 0, 1}}};
    Json o = test::At(Obj("Camera", Json::array({Comp("Camera", camera)})), at.x, at.y, at.z);
    o["rotation"] = {rotation.x, rotation.y, rotation.z};
    return o;
}

glm::ivec4 At(const Drawn& d, std::size_t point) {
    return d.frame.At(static_cast<int>(d.points[point].x), static_cast<int>(d.points[point].y));
}

bool Red(glm::ivec4 c) { return c.r > 200 && c.g < 40 && c.b < 40; }

TEST(ModelRenderTest, TheVertexShaderBendsTheArmAndABrokenModelDrawsTheBox) {
    // An arm bent up at the elbow, in unlit red, and a broken model beside it, seen from the front.
    const Json red = {{"materials", Json::array({{{"color", {1, 0, 0, 1}}, {"unlit", true}}})}};
    Json arm = red, broken = red;
    arm["mesh"] = "two_bone.gltf#Arm";
    broken["mesh"] = "broken.glb";
    const Json objects =
        Json::array({OrthographicCamera({1, 0.5f, -5}, {0, 0, 0}, 2),
                     Obj("Arm", Json::array({Comp("SkinnedMeshRenderer", arm)})),
                     test::At(Obj("Broken", Json::array({Comp("MeshRenderer", broken)})), -1.5f, 0, 0)});
    auto bend = [](Engine& engine) {
        GameObject* elbow = test::FindBySceneId(engine, "Arm")->FindChild("Shoulder/Elbow");
        ASSERT_TRUE(elbow);
        elbow->transform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
    };
    for (bool gles : {false, true}) {
        const char* api = gles ? "GLES" : "GL";
        const Drawn d = Draw(gles, objects, bend, {{1.0f, 0.8f, 0}, {1.8f, 0, 0}, {-1.5f, 0, 0}});
        ASSERT_FALSE(d.frame.empty()) << api;
        EXPECT_TRUE(Red(At(d, 0))) << api << ": the forearm is not raised";
        EXPECT_FALSE(Red(At(d, 1))) << api << ": the forearm still lies straight";
        EXPECT_TRUE(Red(At(d, 2))) << api << ": no box for the broken model";
        int reports = 0;
        for (const std::string& line : d.log) reports += line.find("broken.glb") != std::string::npos;
        EXPECT_EQ(reports, 1) << api;
    }
}

TEST(ModelRenderTest, AModelsMeshDrawsWithItsOwnMaterialsAndPicture) {
    // The desk's textured top (a 2x2 picture of red, green, blue and yellow) seen from above.
    const Json objects = Json::array(
        {OrthographicCamera({0.5f, 5, 0.5f}, {90, 0, 0}, 0.6f),
         Obj("Desk",
             Json::array({Comp("MeshRenderer", {{"mesh", "desk.glb#Desk"}, {"castShadows", false}})}))});
    for (bool gles : {false, true}) {
        const char* api = gles ? "GLES" : "GL";
        const Drawn d = Draw(gles, objects, [](Engine&) {},
                             {{0.25f, 1, 0.25f}, {0.75f, 1, 0.25f}, {0.25f, 1, 0.75f}, {0.75f, 1, 0.75f}});
        ASSERT_FALSE(d.frame.empty()) << api;
        int red = 0, green = 0, blue = 0, yellow = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            const glm::ivec4 c = At(d, i);
            // Unlit by any sun, the colours are dim; which channels lead says which texel shows.
            const int top = std::max({c.r, c.g, c.b});
            auto leads = [&](int v) { return top > 30 && v * 2 > top; };
            const bool r = leads(c.r), g = leads(c.g), b = leads(c.b);
            red += r && !g && !b;
            green += g && !r && !b;
            blue += b && !r && !g;
            yellow += r && g && !b;
        }
        EXPECT_EQ(red + green + blue + yellow, 4) << api << ": the top does not show its picture";
        EXPECT_EQ(red, 1) << api;
        EXPECT_EQ(green, 1) << api;
        EXPECT_EQ(blue, 1) << api;
        for (const std::string& line : d.log) ADD_FAILURE() << api << ": " << line;
    }
}

}  // namespace
}  // namespace mf
