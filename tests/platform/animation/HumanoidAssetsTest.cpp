// The shipped clip files, the humanoid controller and the character prefab work together: every
// state the game names exists and puts the figure in a pose of its own.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "../Fixtures.h"
#include "game/GameTypes.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/SceneLoader.h"
#include "platform/animation/Animator.h"

namespace mf {
namespace {

// The assets come from the source tree, not from the build directory that the audio tests read
// their generated clips from.
const std::filesystem::path kAssets = std::filesystem::path(MARROWFEN_SOURCE_DIR) / "assets";

TEST(HumanoidAssetsTest, ShippedClipFilesAndControllersLoad) {
    RegisterGameTypes();
    for (const char* clips : {"animation/Humanoid.clips.json", "animation/Props.clips.json"}) {
        std::string error;
        // A failed load gives a null pointer and puts the reason in error, which goes into the
        // test output only when the check fails.
        EXPECT_NE(LoadClipLibrary(kAssets, clips, &error), nullptr) << error;
    }
    std::string error;
    auto humanoid = AnimatorController::Load(kAssets, "animation/Humanoid.controller.json", &error);
    ASSERT_NE(humanoid, nullptr) << error;
    // A lookup that gives zero or more counts as found. Parameters are matched by name, so
    // renaming one in the controller file fails here with that name printed.
    for (const char* p :
         {"walk", "walkBlend", "crouch", "grab", "pickcan", "watering", "basketball", "idle", "stand"})
        EXPECT_GE(humanoid->FindParameter(p), 0) << p;
    EXPECT_GE(humanoid->FindState("IdleCheer"), 0);
}

// Each test gets a fresh Runtime with the character prefab as its only scene object. The tests
// steer the figure through its Animator and step the engine to see which state and pose result.
// Messages logged along the way are counted, so a test can also demand a run without warnings.
class HumanoidTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameTypes();
        EngineConfig config;
        config.assetsDir = kAssets;
        RuntimeOptions options;
        options.engine = config;
        runtime_ = std::make_unique<Runtime>(options);
        engine_ = &runtime_->engine();
        SceneLoader loader(kAssets / "scenes");
        StagedScene staged = loader.LoadText(
            R"({ "objects": [ { "prefab": "prefabs/Character", "id": "kid" } ] })", "kid.json");
        ASSERT_TRUE(staged.ok()) << staged.error;
        // The staged roots are moved into the engine, so staged must not be used for them
        // afterwards; the figure is looked up in the engine instead.
        engine_->Adopt(std::move(staged.roots), "Test");
        // The scene text sets only the id "kid", so the name "Character" has to come from the
        // prefab.
        figure_ = engine_->Find("Character");
        ASSERT_NE(figure_, nullptr);
        animator_ = figure_->GetComponent<Animator>();
        ASSERT_NE(animator_, nullptr);
        // Counting starts after the scene has loaded, so warnings given while loading are not part
        // of it. The comparison adds one for a warning and for anything more severe.
        warnings_ = 0;
        previous_ =
            SetLogSink([this](LogLevel level, std::string_view) { warnings_ += level >= LogLevel::Warning; });
    }
    // The sink captures this, so it has to be replaced before the fixture goes away. The members,
    // the runtime among them, are destroyed after TearDown and log to the earlier sink.
    void TearDown() override { SetLogSink(previous_); }

    // Where the hands, feet and head are, relative to the figure.
    std::vector<glm::vec3> Landmarks() const {
        std::vector<glm::vec3> out;
        // The order matters, since poses are compared index by index: left hand, right hand, left
        // foot, right foot, and the head at index 4.
        for (const char* path :
             {"Hips/Spine/LeftShoulder/LeftElbow/LeftHand", "Hips/Spine/RightShoulder/RightElbow/RightHand",
              "Hips/LeftHip/LeftKnee/Foot", "Hips/RightHip/RightKnee/Foot", "Hips/Spine/Neck/Head"}) {
            GameObject* o = figure_->FindChild(path);
            EXPECT_NE(o, nullptr) << path;
            // A missing child fails the check but still adds an entry, so the list keeps five
            // points and the later indexes stay valid.
            out.push_back(o ? o->transform().position() : glm::vec3(0));
        }
        return out;
    }

    // Holds the engine that the three raw pointers below lead into, so they are good only as long
    // as it lives.
    std::unique_ptr<Runtime> runtime_;
    Engine* engine_ = nullptr;
    GameObject* figure_ = nullptr;
    Animator* animator_ = nullptr;
    int warnings_ = 0;
    LogSink previous_;
};

TEST_F(HumanoidTest, EveryStateStrikesAPoseOfItsOwn) {
    // The pose the controller reaches by itself after these frames is the baseline for each state
    // below.
    test::StepFrames(*engine_, 5);
    const std::vector<glm::vec3> rest = Landmarks();
    std::map<std::string, std::vector<glm::vec3>> poses;
    // Each state with the parameter that keeps it (IdleCheer is played by name only).
    const std::pair<const char*, const char*> states[] = {{"Walk", "walk"},
                                                          {"Run", "run"},
                                                          {"Crouch", "crouch"},
                                                          {"Grab", "grab"},
                                                          {"PickCan", "pickcan"},
                                                          {"Watering", "watering"},
                                                          {"Basketball", "basketball"},
                                                          {"Sit", "idle"},
                                                          {"IdleCheer", ""},
                                                          {"Fall", "fall"},
                                                          {"Eat", "eat"},
                                                          {"Drink", "drink"},
                                                          {"Read", "read"},
                                                          {"Pain", "pain"},
                                                          {"Throw", "throw"},
                                                          {"Talk", "talk"},
                                                          {"Wave", "wave"},
                                                          {"Viewmap", "viewmap"}};
    for (auto [state, parameter] : states) {
        // The parameter is set before Play, so the controller has a reason to stay in the state
        // while the frames run. An empty parameter string means the state is played without one.
        if (*parameter) animator_->SetBool(parameter, true);
        animator_->Play(state);
        // Half a second shows every pose; a fall takes its whole clip to reach the ground.
        const int frames = std::string_view(state) == "Fall" ? 9 : 5;
        test::StepFrames(*engine_, frames);
        // This stops the test at once, because a pose taken in another state would make the
        // comparisons below meaningless.
        ASSERT_EQ(animator_->currentStateName(), state);
        const std::vector<glm::vec3> pose = Landmarks();
        float moved = 0;
        // The largest shift of a single landmark counts, not the sum. If one hand moves 0.3 and
        // the other points stay put, moved is 0.3 and passes the 0.1 limit.
        for (std::size_t k = 0; k < pose.size(); ++k) moved = std::max(moved, glm::length(pose[k] - rest[k]));
        EXPECT_GT(moved, 0.1f) << state << " looks like standing still";
        poses[state] = pose;
        // Cleared again so that the next state starts with only its own parameter set.
        if (*parameter) animator_->SetBool(parameter, false);
    }
    EXPECT_EQ(warnings_, 0);
    // The poses the game tells apart on screen are apart.
    for (auto [a, b] : {std::pair{"Sit", "Crouch"}, std::pair{"Eat", "Drink"}, std::pair{"Read", "Viewmap"},
                        std::pair{"IdleCheer", "Wave"}}) {
        // Both names must be states posed in the loop above, because operator[] would insert an
        // empty pose for an unknown one.
        float d = 0;
        for (std::size_t k = 0; k < poses[a].size(); ++k)
            d = std::max(d, glm::length(poses[a][k] - poses[b][k]));
        EXPECT_GT(d, 0.05f) << a << " and " << b;
    }
    // Falling ends with the head near the ground; sitting brings the hips down to a seat.
    EXPECT_LT(poses["Fall"][4].y, 0.5f);
    EXPECT_LT(poses["Sit"][0].y, 1.0f);
}

TEST_F(HumanoidTest, AGesturePlayedByNameRunsItsClipOnceBeforeGoingBackToIdle) {
    // Tasks play these by name without setting their parameter.
    const std::pair<const char*, float> gestures[] = {{"Grab", 0.5f}, {"Eat", 1.2f},  {"Drink", 1.6f},
                                                      {"Read", 2.0f}, {"Pain", 0.6f}, {"Wave", 0.8f}};
    for (auto [state, length] : gestures) {
        SCOPED_TRACE(state);
        animator_->Play(state);
        // Wave lasts 0.8 s, which is 16 frames of 0.05 s. After 15 of them, at 0.75 s, it must
        // still be playing; ten more bring the time to 1.25 s, and by then the figure must be back
        // in Idle.
        const int frames = static_cast<int>(length / 0.05f);
        test::StepFrames(*engine_, frames - 1, 0.05f);
        EXPECT_EQ(animator_->currentStateName(), state);
        test::StepFrames(*engine_, 10, 0.05f);
        EXPECT_EQ(animator_->currentStateName(), "Idle");
    }
    EXPECT_EQ(warnings_, 0);
}

TEST_F(HumanoidTest, ParametersDriveWalkRunAndBack) {
    animator_->SetBool("walk", true);
    test::StepFrames(*engine_, 4);
    EXPECT_EQ(animator_->currentStateName(), "Walk");
    // Run is reached through walkBlend while walk stays true; the separate run parameter is not
    // touched.
    animator_->SetFloat("walkBlend", 0.5f);
    test::StepFrames(*engine_, 4);
    EXPECT_EQ(animator_->currentStateName(), "Run");
    // walkBlend is still 0.5 here, so clearing walk alone has to bring the figure back to Idle.
    animator_->SetBool("walk", false);
    test::StepFrames(*engine_, 4);
    EXPECT_EQ(animator_->currentStateName(), "Idle");
    // The parameter idle leads to the state Sit, not to the state called Idle.
    animator_->SetBool("idle", true);  // seated
    test::StepFrames(*engine_, 5);
    EXPECT_EQ(animator_->currentStateName(), "Sit");
    // Set while idle is still true: stand has to win over the parameter that keeps the figure
    // seated.
    animator_->SetBool("stand", true);
    test::StepFrames(*engine_, 3);
    EXPECT_EQ(animator_->currentStateName(), "StandUp");
    // Both are cleared before the longer run, which must end in Idle with neither parameter asking
    // for sitting or standing up.
    animator_->SetBool("idle", false);
    animator_->SetBool("stand", false);
    test::StepFrames(*engine_, 15);
    EXPECT_EQ(animator_->currentStateName(), "Idle");
    EXPECT_EQ(warnings_, 0);
}

}  // namespace
}  // namespace mf
