// Which cameras draw, in what order, which one is the main camera, and where points land.
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/render/RenderComponents.h"

namespace mf {
namespace {

class CameraTest : public ::testing::Test {
protected:
    Camera& Add(const std::string& name, float depth, const std::string& tag = "Untagged") {
        GameObject& o = engine_.CreateObject(name);
        o.tag = tag;
        Camera& c = o.AddComponent<Camera>();
        c.depth = depth;
        return c;
    }
    static std::vector<std::string> Names(const std::vector<Camera*>& cams) {
        std::vector<std::string> out;
        for (Camera* c : cams) out.push_back(c->gameObject().name);
        return out;
    }
    Engine engine_;
};

TEST_F(CameraTest, EnabledCamerasDrawLowestDepthFirst) {
    Camera& overlay = Add("Overlay", 5);
    Add("Main", -1, "MainCamera");
    Camera& success = Add("Success", 2, "MainCamera");
    Add("Map", -1);
    EXPECT_EQ(Names(Camera::allCameras()), (std::vector<std::string>{"Main", "Map", "Success", "Overlay"}));
    overlay.SetEnabled(false);
    success.gameObject().SetActive(false);
    EXPECT_EQ(Names(Camera::allCameras()), (std::vector<std::string>{"Main", "Map"}));
    success.gameObject().SetActive(true);
    EXPECT_EQ(Names(Camera::allCameras()), (std::vector<std::string>{"Main", "Map", "Success"}));
}

TEST_F(CameraTest, MainCameraIsTheEnabledOneTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& untagged = Add("Other", 0);
    EXPECT_EQ(Camera::main(), nullptr);  // only the tag makes a main camera
    Camera& follow = Add("Follow", 0, "MainCamera");
    Camera& win = Add("Win", 1, "MainCamera");
    win.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), &follow);
    // The success camera takes over: the follow camera's object is switched off.
    win.gameObject().SetActive(true);
    follow.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), &win);
    // And back again.
    follow.gameObject().SetActive(true);
    win.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), &follow);
    follow.SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    (void)untagged;
}

TEST_F(CameraTest, ProjectionPutsPointsWhereTheViewSeesThem) {
    Camera& cam = Add("Cam", 0, "MainCamera");
    cam.transform().SetPosition({0, 2, -10});
    struct Case {
        glm::vec3 world;
        glm::vec2 pixel;  // expected, top-left origin on 1280x720
    };
    const float f = 1.0f / std::tan(glm::radians(30.0f));  // 60 degree vertical field of view
    const float aspect = 1280.0f / 720.0f;
    for (const Case& c : {Case{{0, 2, 0}, {640, 360}},
                          Case{{1, 2, 0}, {640 + 640 * f / aspect / 10.0f, 360}},  // +X is to the right
                          Case{{0, 3, 0}, {640, 360 - 360 * f / 10.0f}}}) {        // +Y is up
        const glm::vec3 p = cam.WorldToScreenPoint(c.world);
        EXPECT_NEAR(p.x, c.pixel.x, 0.05f);
        EXPECT_NEAR(p.y, c.pixel.y, 0.05f);
        EXPECT_NEAR(p.z, 10.0f, 1e-3f);
        // And back: the ray through that pixel passes through the point.
        const Ray ray = cam.ScreenPointToRay({p.x, p.y});
        const glm::vec3 along = ray.origin + ray.direction * glm::dot(c.world - ray.origin, ray.direction);
        EXPECT_NEAR(glm::length(along - c.world), 0.0f, 1e-3f);
    }
    // Looking down from above with a yaw, as the minimap does: +Z of the world is the top.
    cam.orthographic = true;
    cam.orthographicSize = 5;
    cam.transform().SetPosition({0, 20, 0});
    cam.transform().SetEulerAngles({90, 0, 0});
    const glm::vec3 north = cam.WorldToScreenPoint({0, 0, 5});
    EXPECT_NEAR(north.x, 640.0f, 0.05f);
    EXPECT_NEAR(north.y, 0.0f, 0.05f);
}

}  // namespace
}  // namespace mf
