#include <gtest/gtest.h>

#include <functional>

#include "PhysicsFixtures.h"

namespace mf::test {
namespace {

// A zone trigger at the origin, a second zone beside it for some cases, and a small kinematic
// ball that each case moves around, one fixed step per frame.
struct TriggerScene {
    Engine engine;
    GameObject* zone = nullptr;
    GameObject* ball = nullptr;
    TriggerScene() {
        zone = &MakeBox(engine, "zone", {0, 0, 0}, {2, 2, 2}, true);
        zone->tag = "Zone";
        zone->AddComponent<TriggerProbe>().label = "zone";
        ball = &engine.CreateObject("ball");
        ball->tag = "Player";
        ball->transform().SetPosition({-5, 0, 0});
        ball->AddComponent<SphereCollider>().radius = 0.25f;
        ball->GetComponent<SphereCollider>()->Refresh();
        ball->AddComponent<Rigidbody>().isKinematic = true;
        ball->AddComponent<TriggerProbe>().label = "ball";
    }
    void Frame() { engine.Frame(Clock::kFixedDeltaTime); }
};

struct TriggerCase {
    const char* name;
    // Runs before frame `frame` (0-based); the scene steps one fixed step per frame.
    std::function<void(TriggerScene&, int frame)> script;
    int frames;
    std::vector<std::vector<std::string>> expectedPerFrame;
};

void MoveBall(TriggerScene& s, float x) { s.ball->transform().SetPosition({x, 0, 0}); }

const std::vector<std::string> kEnter = {"zone:Enter:ball/Player", "ball:Enter:zone/Zone"};
const std::vector<std::string> kStay = {"zone:Stay:ball/Player", "ball:Stay:zone/Zone"};
const std::vector<std::string> kExit = {"zone:Exit:ball/Player", "ball:Exit:zone/Zone"};

std::vector<TriggerCase> Cases() {
    return {
        {"EnterStayLeave",
         [](TriggerScene& s, int f) {
             if (f == 0) MoveBall(s, 0.5f);
             if (f == 2) MoveBall(s, 5.0f);
         },
         4,
         {kEnter, kStay, kExit, {}}},
        {"ColliderSwitchedOffInside",
         [](TriggerScene& s, int f) {
             if (f == 0) MoveBall(s, 0.0f);
             if (f == 1) s.zone->GetComponent<BoxCollider>()->SetEnabled(false);
         },
         3,
         {kEnter, kExit, {}}},
        {"TriggerDeactivatedInside",  // the zone's own components are off, so only the ball hears
         [](TriggerScene& s, int f) {
             if (f == 0) MoveBall(s, 0.0f);
             if (f == 1) s.zone->SetActive(false);
         },
         3,
         {kEnter, {"ball:Exit:zone/Zone"}, {}}},
        {"BodyDeactivatedInside",
         [](TriggerScene& s, int f) {
             if (f == 0) MoveBall(s, 0.0f);
             if (f == 1) s.ball->SetActive(false);
         },
         3,
         {kEnter, {"zone:Exit:ball/Player"}, {}}},
        {"BodyDestroyedInside",  // a doomed object hears nothing more; the zone hears it leave
         [](TriggerScene& s, int f) {
             if (f == 0) MoveBall(s, 0.0f);
             if (f == 1) s.engine.Destroy(*s.ball);
         },
         3,
         {kEnter, {"zone:Stay:ball/Player", "zone:Exit:ball/Player"}, {}}},
        {"TwoOverlappingTriggers",
         [](TriggerScene& s, int f) {
             if (f == 0) {
                 GameObject& second = MakeBox(s.engine, "zone2", {1, 0, 0}, {2, 2, 2}, true);
                 second.tag = "Shop";
                 second.AddComponent<TriggerProbe>().label = "zone2";
             }
             if (f == 1) MoveBall(s, 0.5f);
             if (f == 2) MoveBall(s, 1.6f);  // past the first zone, still in the second
         },
         3,
         {{},
          {"zone:Enter:ball/Player", "ball:Enter:zone/Zone", "zone2:Enter:ball/Player",
           "ball:Enter:zone2/Shop"},
          {"zone2:Stay:ball/Player", "ball:Stay:zone2/Shop", "zone:Exit:ball/Player",
           "ball:Exit:zone/Zone"}}},
        {"FastBodyThroughInOneStep",  // 10 m in one step straight through the 2 m zone
         [](TriggerScene& s, int f) {
             if (f == 0) {
                 auto& rb = *s.ball->GetComponent<Rigidbody>();
                 rb.isKinematic = false;
                 rb.useGravity = false;
                 s.Frame();  // let the body turn dynamic before it is given speed
                 rb.SetVelocity({500, 0, 0});
             }
         },
         2,
         {{"zone:Enter:ball/Player", "ball:Enter:zone/Zone", "zone:Exit:ball/Player", "ball:Exit:zone/Zone"},
          {}}},
        {"NothingWhilePaused",
         [](TriggerScene& s, int f) {
             if (f == 0) MoveBall(s, 0.0f);
             if (f == 1) s.engine.clock().timeScale = 0.0f;
         },
         3,
         {kEnter, {}, {}}},
    };
}

void PrintTo(const TriggerCase& c, std::ostream* os) { *os << c.name; }

class TriggerRules : public ::testing::TestWithParam<TriggerCase> {};

TEST_P(TriggerRules, ReportsInOrder) {
    const TriggerCase& c = GetParam();
    TriggerScene scene;
    scene.Frame();  // settle: the ball starts outside
    for (int f = 0; f < c.frames; ++f) {
        Journal().clear();
        c.script(scene, f);
        scene.Frame();
        EXPECT_EQ(Journal(), c.expectedPerFrame[f]) << "frame " << f;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TriggerRules, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<TriggerCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(Triggers, DoNotBlockBodies) {
    Engine engine;
    MakeBox(engine, "zone", {0, -1, 0}, {10, 1, 10}, true);
    GameObject& ball = engine.CreateObject("ball");
    ball.AddComponent<SphereCollider>();
    ball.AddComponent<Rigidbody>();
    StepFrames(engine, 25, 0.02f);  // half a second of free fall: through the trigger slab
    EXPECT_LT(ball.transform().position().y, -1.0f);
}

TEST(Triggers, CharacterPassingWithinOneMoveGetsEnterThenLeave) {
    Journal().clear();
    Engine engine;
    MakeBox(engine, "ground", {0, -0.5f, 0}, {40, 1, 40});
    GameObject& zone = MakeBox(engine, "door", {3, 1, 0}, {0.5f, 2, 2}, true);
    zone.AddComponent<TriggerProbe>().label = "door";
    GameObject& hero = engine.CreateObject("hero");
    hero.tag = "Player";
    auto& cc = hero.AddComponent<CharacterController>();
    engine.Frame(0.02f);
    Journal().clear();
    cc.Move({6, -0.1f, 0});  // straight through the thin doorway trigger in one go
    EXPECT_NEAR(hero.transform().position().x, 6.0f, 0.05f);  // it did not block
    engine.Frame(0.02f);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"door:Enter:hero/Player", "door:Exit:hero/Player"}));
}

}  // namespace
}  // namespace mf::test
