// The splash and loading screens: the splash bar's pace in frames, the loader's pause, its
// progress bar and its switch to the target scene.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "FrontendWorld.h"
#include "frontend/Loader.h"
#include "frontend/Splash.h"

namespace mf {
namespace {

using test::Comp;
using test::Obj;

std::string ScreenScene(Json screen) {
    return test::SceneText(
        Json::array({Obj("screen", {screen}),
                     Obj("canvas", {Comp("Canvas")},
                         {Obj("filler", {Comp("RectTransform"), Comp("Image", {{"type", 1}})})})}));
}

TEST(SplashTest, TheBarFillsInFiftyFramesPerSceneTimeThenTheTargetLoads) {
    struct Case {
        float sceneTime;
        int frames;
    } cases[] = {{1.0f, 50}, {0.5f, 25}, {2.0f, 100}, {0.0f, 1}, {-3.0f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sceneTime);
        test::FrontendWorld w;
        Time::SetTimeScale(0.0f);  // the splash also follows a paused last level
        w.LoadText(ScreenScene(
            Comp("Splash",
                 {{"loadingFiller", "@filler"}, {"SceneTime", c.sceneTime}, {"sceneToLoad", "MainMenu"}})));
        Image& bar = w.Get<Image>("filler");
        const std::string before = w.Scene();
        w.Frames(1);  // the sequence starts before its first frame and adds nothing yet
        EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
        EXPECT_FLOAT_EQ(bar.fillAmount, 0.0f);
        for (int frame = 1; frame < c.frames; ++frame) {
            w.Frames(1);
            ASSERT_NEAR(bar.fillAmount, static_cast<float>(frame) / c.frames, 1e-5f) << frame;
            ASSERT_EQ(w.Scene(), before) << frame;
        }
        w.Frames(1);
        EXPECT_EQ(w.Scene(), "MainMenu");
    }
}

TEST(SplashTest, TheFullBarLoadsItsTargetOnce) {
    test::FrontendWorld w;
    w.LoadText(ScreenScene(
        Comp("Splash", {{"loadingFiller", "@filler"}, {"SceneTime", 0.1}, {"sceneToLoad", "MainMenu"}})));
    w.Frames(6);
    ASSERT_EQ(w.Scene(), "MainMenu");
    // The main menu's own objects are there exactly once: a second load would have replaced them.
    int menus = 0;
    for (auto& root : w.engine.Roots()) menus += root->name == "MainMenu";
    EXPECT_EQ(menus, 1);
}

// Notes the bar after each frame's updates, just before the frame is drawn.
class BarWatcher : public Component {
public:
    static inline std::vector<float> drawn;
    void LateUpdate() override {
        const Loader* loader = gameObject().GetComponent<Loader>();
        if (const Image* bar = loader ? loader->loadingFiller.Get() : nullptr)
            drawn.push_back(bar->fillAmount);
    }
};

struct LoaderWorld : test::FrontendWorld {
    explicit LoaderWorld(const std::string& target) {
        LoadText(ScreenScene(Comp("Loader", {{"loadingFiller", "@filler"}, {"sceneToLoad", target}})));
        BarWatcher::drawn.clear();
        Get("screen").AddComponent<BarWatcher>();
    }
    Loader& Screen() { return Get<Loader>("screen"); }
    // Frames until the background read is done; the read runs on another thread.
    void UntilDataReady() {
        for (int i = 0; i < 2000 && Screen().operation()->progress() < Loader::kDataReady; ++i) {
            Frames(1, 0.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_GE(Screen().operation()->progress(), Loader::kDataReady) << "the scene data never arrived";
    }
};

TEST(LoaderTest, WaitsThreeQuartersOfASecondThenMirrorsTheLoadAndSwitches) {
    LoaderWorld w("MainMenu");
    Time::SetTimeScale(0.0f);  // coming from a paused game
    Image& bar = w.Get<Image>("filler");
    bar.fillAmount = 0.5f;
    // Quarter-second frames land exactly on both pauses.
    w.Frames(1, 0.25f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(bar.fillAmount, 0.0f);
    w.Frames(2, 0.25f);
    EXPECT_FALSE(w.Screen().operation()) << "the load begins only after 0.75 s";
    w.Frames(1, 0.25f);
    ASSERT_TRUE(w.Screen().operation());
    w.UntilDataReady();
    EXPECT_EQ(w.Scene(), "Test") << "ready data waits for the bar";
    w.Frames(1, 0.0f);
    EXPECT_EQ(w.Scene(), "MainMenu");
    ASSERT_FALSE(BarWatcher::drawn.empty());
    EXPECT_FLOAT_EQ(BarWatcher::drawn.back(), 1.0f)
        << "the last frame drawn before the switch shows a full bar";
}

TEST(LoaderTest, AMissingTargetLeavesTheScreenWithAnEmptyBar) {
    LoaderWorld w("NoSuchScene");
    Image& bar = w.Get<Image>("filler");
    w.Frames(4, 0.25f);
    ASSERT_TRUE(w.Screen().operation());
    for (int i = 0; i < 2000 && !w.Screen().operation()->isDone(); ++i) {
        w.Frames(1, 0.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    w.Frames(1, 0.0f);
    EXPECT_FALSE(w.Screen().operation()->error().empty());
    EXPECT_EQ(w.Scene(), "Test");
    EXPECT_FLOAT_EQ(bar.fillAmount, 0.0f);
}

}  // namespace
}  // namespace mf
