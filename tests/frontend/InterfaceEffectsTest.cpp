// The interface effects: the info text typing itself in, the shine sweeping over a button while
// the game is paused, and the stand switch of a character.
#include <gtest/gtest.h>

#include <algorithm>

#include "FrontendWorld.h"
#include "core/GameManager.h"
#include "frontend/AnimationControl.h"
#include "frontend/T_Text.h"
#include "frontend/UIMaskEffect.h"
#include "platform/animation/Animator.h"

namespace mf {
namespace {

using test::Comp;
using test::Obj;

// Takes the object by value, so a temporary can be passed and the caller's copy stays as it was.
Json Inactive(Json object) {
    object["active"] = false;
    return object;
}

// ---------------------------------------------------------------------------------------------
// T_Text
// ---------------------------------------------------------------------------------------------

const std::string kInfo = "Café ok";  // the é is two bytes

// A level controller whose level 0 text goes into "info", and a typer that comes on later.
struct TypeWorld : test::FrontendWorld {
    // The frame at the end lets the controller fill "info" while the typer is still off; the typer
    // takes its text from there when it comes on.
    TypeWorld() {
        Store::SetInt("Tutorial", 1);
        LoadText(test::SceneText(
            {Obj("controller", {Comp("GameManager", {{"levelInfo", {kInfo}}, {"InfoText", "@info#Text"}})}),
             Obj("canvas", {Comp("Canvas")},
                 {Obj("info", {Comp("RectTransform"), Comp("Text")}),
                  Inactive(
                      Obj("typer", {Comp("RectTransform"), Comp("Text"), Comp("AudioSource"),
                                    Comp("T_Text", {{"MyText", "@typer#Text"}, {"clip", "click"}})}))})}));
        Frames(1);
    }
    std::string Typed() { return Get<Text>("typer").text; }
    // Counts only starts of "click" from the typer, in order. Muted clicks stay in the list with
    // volume 0, which lets a test tell silence from no click at all.
    std::vector<float> ClickVolumes() {
        std::vector<float> volumes;
        for (const auto& e : runtime.audio().Events())
            if (e.kind == AudioSystem::Event::Kind::Start && e.clip == "click" && e.source == "typer")
                volumes.push_back(e.volume);
        return volumes;
    }
};

// The texts the label shows one after another: whole characters only.
const std::vector<std::string> kSteps = {"C", "Ca", "Caf", "Café", "Café ", "Café o", "Café ok"};

// A character is due after 0.04 s, but text changes only on a frame: one frame of 0.05 s is
// enough, while 0.03 s needs two. Spare time is not carried over; otherwise the 0.02 s left after
// two short frames would bring the next character after just one more. The text has 8 bytes but 7
// steps, so cutting by bytes would show half an é.
TEST(T_TextTest, TypesTheInfoTextTakenWhenItCameOnACharacterEveryFourHundredthsOfASecond) {
    struct Case {
        float frame;
        int framesPerCharacter;
    };
    for (const Case c : {Case{0.05f, 1}, Case{0.03f, 2}}) {
        SCOPED_TRACE(c.frame);
        TypeWorld w;
        ASSERT_EQ(w.Get<Text>("info").text, kInfo) << "the level controller filled its info text";
        w.Get("typer").SetActive(true);
        // This frame already types the first character, so the record below starts with "C".
        w.Frames(1, c.frame);
        EXPECT_EQ(w.Get<Text>("info").text, "") << "the info label is emptied";
        EXPECT_EQ(w.Get<T_Text>("typer").Statement, kInfo);
        w.Get<Text>("info").text = "Changed later";  // not typed
        std::vector<std::string> shown = {w.Typed()};
        // Six more rounds finish the text; the rest check that it stays complete and does not
        // start again.
        for (int i = 0; i < 20; ++i) {
            w.Frames(c.framesPerCharacter, c.frame);
            if (w.Typed() != shown.back()) shown.push_back(w.Typed());
            // The index is held at the last step, so a surplus change cannot read past the table;
            // the comparison after the loop reports it.
            EXPECT_EQ(w.Typed(), kSteps[std::min<std::size_t>(shown.size() - 1, kSteps.size() - 1)]);
        }
        EXPECT_EQ(shown, kSteps);
    }
}

// The stored setting reads opposite to its name: 0 leaves the click at its usual volume and 1
// mutes it.
TEST(T_TextTest, EachCharacterClicksAndTheSoundSettingOnlyMutesIt) {
    struct Case {
        int soundOff;
        float volume;
    };
    for (const Case c : {Case{0, T_Text::kClickVolume}, Case{1, 0.0f}}) {
        SCOPED_TRACE(c.soundOff);
        TypeWorld w;
        Store::SetInt("SoundOnPref", c.soundOff);
        w.Get("typer").SetActive(true);
        w.Frames(1, 0.05f);
        w.Frames(3, 0.05f);
        EXPECT_EQ(w.Typed(), kSteps[3]) << "muted or not, the typing keeps its pace";
        // One frame and then three type "Café", so four clicks are due, one per character and not
        // one per byte.
        EXPECT_EQ(w.ClickVolumes(), std::vector<float>(4, c.volume));
    }
}

// With no controller to supply a text, the scene's own Statement is typed. Three frames of 0.05 s
// are more than its two characters need.
TEST(T_TextTest, ATyperWithoutALevelControllerTypesItsOwnStatement) {
    test::FrontendWorld w;
    w.LoadText(
        test::SceneText({Obj("typer", {Comp("RectTransform"), Comp("Text"),
                                       Comp("T_Text", {{"MyText", "@typer#Text"}, {"Statement", "Hi"}})})}));
    w.Frames(3, 0.05f);
    EXPECT_EQ(w.Get<Text>("typer").text, "Hi");
    EXPECT_FALSE(w.log.empty()) << "the missing controller is reported";
}

// ---------------------------------------------------------------------------------------------
// UIMaskEffect
// ---------------------------------------------------------------------------------------------

constexpr float kFrame = 0.1f;  // 20 units a frame at the default speed

// A button with the effect and, as its child, the shine that the effect moves. The given fields
// are laid over the defaults, and the first frame runs before the pause, so an effect with
// playOnEnable has already made one step when the constructor returns.
struct SweepWorld : test::FrontendWorld {
    explicit SweepWorld(const Json& fields = Json::object(), float startX = -300.0f) {
        Json effect = {{"maskedSprite", "@shine#RectTransform"}};
        effect.update(fields);
        LoadText(test::SceneText({Obj(
            "canvas", {Comp("Canvas")},
            {Obj("button",
                 {Comp("RectTransform"), Comp("Image"), Comp("RectMask2D"), Comp("UIMaskEffect", effect)},
                 {Obj("shine",
                      {Comp("RectTransform", {{"anchoredPosition", {startX, 0}}}), Comp("Image")})})})}));
        Frames(1, kFrame);
        Time::SetTimeScale(0.0f);  // the game is paused; the shine goes on
    }
    // The time scale is set through a static call and outlives this world, so it must go back to 1
    // or later tests would run paused.
    ~SweepWorld() { Time::SetTimeScale(1.0f); }
    UIMaskEffect& Effect() { return Get<UIMaskEffect>("button"); }
    float X() { return Get<RectTransform>("shine").anchoredPosition.x; }
    // The shine's x after each of n frames.
    std::vector<float> Track(int n) {
        std::vector<float> xs;
        for (int i = 0; i < n; ++i) {
            Frames(1, kFrame);
            xs.push_back(X());
        }
        return xs;
    }
};

// Positions are sums of float steps, so they are matched within 0.01 instead of exactly.
int FramesAt(const std::vector<float>& xs, float x) {
    return static_cast<int>(
        std::count_if(xs.begin(), xs.end(), [x](float v) { return std::abs(v - x) < 0.01f; }));
}

// The axis may be given by name or by index, 1 being Y. The start lies at plus positionDelta and
// the end at minus it, so 120 on X gives (120, 0, 0) and (-120, 0, 0).
TEST(UIMaskEffectTest, TheEndsLieOnTheChosenAxis) {
    struct Case {
        Json axis;
        glm::vec3 start;
    };
    const Case cases[] = {{"X", {120, 0, 0}}, {1, {0, 120, 0}}, {"Z", {0, 0, 120}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.axis.dump());
        SweepWorld w(Json::object({{"Axis", c.axis}, {"positionDelta", 120}}));
        EXPECT_EQ(w.Effect().StartPosition(), c.start);
        EXPECT_EQ(w.Effect().EndPosition(), -c.start);
    }
}

TEST(UIMaskEffectTest, WithTheDefaultsAHalfCarriesTheShine600UnitsInThreeSecondsWhilePaused) {
    // The sweep starts as the scene comes on; the world's first frame is its first 0.1 s step.
    SweepWorld w(Json::object({{"playOnEnable", true}}));
    // One step of 20 units from the -300 where the scene puts the shine.
    ASSERT_NEAR(w.X(), -280.0f, 0.01f);
    // Toward the start end: 20 units a frame of real time, although the time scale is 0.
    const std::vector<float> xs = w.Track(70);
    // Index 0 is the second step, at -260, so index 28 is the thirtieth, at -260 + 560 = 300.
    for (int i = 0; i <= 28; ++i)
        EXPECT_NEAR(xs[static_cast<std::size_t>(i)], -260.0f + 20.0f * static_cast<float>(i), 0.01f) << i;
    EXPECT_NEAR(xs[28], 300.0f, 0.01f) << "600 units in 30 frames of 0.1 s";
    // Back toward the other end once the half's 3 s are over, through the middle 1.5 s later.
    const auto halfOver =
        std::find_if(xs.begin() + 28, xs.end(), [](float x) { return x < 299.99f; }) - xs.begin();
    // Adding up 0.1 s steps can pass 3 s a frame early or late, hence the tolerance of one frame.
    // The checks below count from the turn that was found, so they can stay exact.
    EXPECT_NEAR(static_cast<float>(halfOver), 29.0f, 1.0f);
    // The first frame after the turn is at 280; 14 more steps of 20 bring it to 0, and 29 bring it
    // to -300.
    EXPECT_NEAR(xs[static_cast<std::size_t>(halfOver) + 14], 0.0f, 0.01f);
    EXPECT_NEAR(xs[static_cast<std::size_t>(halfOver) + 29], -300.0f, 0.01f);
}

// The speed stays the same whatever the loop time, so a short half turns before the end and a long
// one waits there. In 1 s the shine goes from -300 to -100.
TEST(UIMaskEffectTest, TheLoopTimeDecidesWhereTheSweepTurns) {
    struct Case {
        float loopTime;
        float farthest;  // the shine's largest x before it turns back
        // In the 5 s case 30 of the half's 50 frames are travel; the arrival and the 20 frames
        // after it make 21.
        int framesAtTheEnd;
    };
    // 1 s: 200 units, then back; 3 s: just reaches the end; 5 s: waits 2 s there.
    for (const Case c : {Case{1.0f, -100.0f, 0}, Case{3.0f, 300.0f, 1}, Case{5.0f, 300.0f, 21}}) {
        SCOPED_TRACE(c.loopTime);
        SweepWorld w(Json::object({{"playOnEnable", true}, {"loopTime", c.loopTime}}));
        // Five frames beyond the half, so that the turn is inside the track even if it comes a
        // frame late.
        const std::vector<float> xs = w.Track(static_cast<int>(c.loopTime / kFrame) + 5);
        EXPECT_NEAR(*std::max_element(xs.begin(), xs.end()), c.farthest, 0.01f);
        EXPECT_NEAR(static_cast<float>(FramesAt(xs, 300.0f)), static_cast<float>(c.framesAtTheEnd), 1.0f);
        EXPECT_LT(xs.back(), *std::max_element(xs.begin(), xs.end())) << "it has turned";
    }
}

// Both ways end the sweep where it is: the shine is not sent back to its starting place, and no
// sweep is left running.
TEST(UIMaskEffectTest, StopEffectAndSwitchingTheEffectOffFreezeTheShine) {
    for (bool disable : {false, true}) {
        SCOPED_TRACE(disable ? "disabled" : "StopEffect");
        SweepWorld w;
        w.Effect().PlayEffect();
        w.Track(5);
        if (disable)
            w.Effect().SetEnabled(false);
        else
            w.Effect().StopEffect();
        const float at = w.X();
        // Ten frames at the same x, counted with the time scale still at 0, which by itself does
        // not stop a sweep.
        EXPECT_EQ(FramesAt(w.Track(10), at), 10);
        EXPECT_EQ(w.Effect().RunningSweeps(), 0u);
    }
}

// A second call adds a sweep instead of replacing the first. Each moves the shine 20 units a
// frame, so together they make 40, or 120 over the three frames.
TEST(UIMaskEffectTest, PlayingTwiceRunsTwoSweepsOnTheSamePicture) {
    SweepWorld w;
    w.Effect().PlayEffect();
    w.Effect().PlayEffect();
    EXPECT_EQ(w.Effect().RunningSweeps(), 2u);
    const float before = w.X();
    w.Track(3);
    EXPECT_NEAR(w.X() - before, 3 * 40.0f, 0.01f);
}

// ---------------------------------------------------------------------------------------------
// AnimationControl
// ---------------------------------------------------------------------------------------------

TEST(AnimationControlTest, StandSetsTheCharactersStandFlagBeforeItsFirstFrame) {
    // Both values are tried, so a flag that is stuck at either one fails.
    for (bool stand : {false, true}) {
        SCOPED_TRACE(stand);
        test::FrontendWorld w;
        w.LoadText(test::SceneText(
            {Obj("figure", {Comp("Animator", {{"controller", "animation/Humanoid.controller.json"}})}),
             Obj("control", {Comp("AnimationControl", {{"player", "@figure"}, {"stand", stand}})})}));
        // A single frame must be enough, so the figure does not begin in the wrong pose.
        w.Frames(1);
        EXPECT_EQ(w.Get<Animator>("figure").GetBool("stand"), stand);
    }
}

// The figure exists but has no components, so the reference resolves and only the animator is
// absent; the scene still runs its frame and the message names the control object, not the figure.
TEST(AnimationControlTest, AFigureWithoutAnAnimatorIsReported) {
    test::FrontendWorld w;
    w.LoadText(test::SceneText(
        {Obj("figure"),
         Obj("control", {Comp("AnimationControl", {{"player", "@figure"}, {"stand", true}})})}));
    w.Frames(1);
    EXPECT_TRUE(w.Logged("AnimationControl on \"control\": no animator to stand"));
}

}  // namespace
}  // namespace mf
