// The character walked by a held button: it walks only while the button is held, stands and
// shows the hint again when it is let go, and stops when the button goes away under the finger.
#include "WalkerWorld.h"
#include "characters/AI_Bot_Manual.h"

namespace mf::test {
namespace {

// The button's press and release go to the friend's component by id, so the scene needs an object
// called friend carrying AI_Bot_Manual.
Json Hud() {
    Json button = Obj(
        "Hold",
        {Comp("RectTransform", {{"anchorMin", {0.8, 0.8}}, {"anchorMax", {0.9, 0.9}}, {"sizeDelta", {0, 0}}}),
         Comp("Image"),
         Comp("Button", {{"onPointerDown",
                          {{{"target", "@friend#AI_Bot_Manual"}, {"operation", "OnPointerDownDelegate"}}}},
                         {"onPointerUp",
                          {{{"target", "@friend#AI_Bot_Manual"}, {"operation", "OnPointerUpDelegate"}}}}})},
        {Obj("Hint", {Comp("RectTransform")})});
    // It starts hidden, so finding it shown later means it was switched on during play.
    button["active"] = false;
    return Obj("hud", {Comp("RectTransform"), Comp("Canvas")}, {button});
}

struct Manual : TestWorld {
    Manual() {
        Load({Floor(), Hud(), Marker("bed", 8, 0),
              WalkerAt(
                  "friend", -4, 0,
                  {Comp("AI_Bot_Manual",
                        {{"actionButton", "@Hold"}, {"actionButtonText", "@Hint"}, {"destination", "@bed"}})},
                  {{"stoppingDistance", 0.3}})});
        // One frame lets the component start before a test looks at the button or presses it.
        Frames(1);
    }
    // Inside this struct the name hides the scene helper At that places objects.
    glm::vec3 At() { return Get("friend").transform().position(); }
    // Only schedules the press, from the next frame on; the finger goes down and up as the caller
    // steps the world afterwards.
    void Hold(float seconds) {
        Play(R"({"events": [{"frame": )" + std::to_string(engine.clock().frameCount + 1) +
             R"(, "hold": "Hold", "for": )" + std::to_string(seconds) + "}]}");
    }
};

TEST(AI_Bot_Manual, WalksOnlyWhileTheButtonIsHeld) {
    Manual w;
    ASSERT_TRUE(w.Shown("Hold")) << "the button is offered";
    w.Seconds(1.0f);
    EXPECT_LT(Flat(w.At(), {-4, 0, 0}), 0.05f) << "nobody holds it yet";
    w.Hold(1.5f);
    w.Seconds(1.0f);
    EXPECT_FALSE(w.Shown("Hint"));
    EXPECT_TRUE(AnimatorOn(w, "friend").GetBool("walk"));
    EXPECT_EQ(AnimatorOn(w, "friend").currentStateName(), "Walk");
    // 1.0 s and 0.7 s make 1.7 s, past the end of the 1.5 s hold.
    w.Seconds(0.7f);  // let go
    const glm::vec3 stopped = w.At();
    EXPECT_GT(stopped.x, -2.5f);
    EXPECT_TRUE(w.Shown("Hint"));
    EXPECT_FALSE(AnimatorOn(w, "friend").GetBool("walk"));
    w.Seconds(2.0f);
    EXPECT_LT(Flat(w.At(), stopped), 0.05f) << "it stands where it was let go";
    // Held long enough it arrives and stands there although the finger stays down.
    w.Hold(12.0f);
    // Nine of the twelve seconds held, so the finger is still down when the arrival is checked.
    w.Seconds(9.0f);
    EXPECT_LE(Flat(w.At(), {8, 0, 0}), 0.3f + walkers::kArrivalSlack);
    EXPECT_FALSE(AnimatorOn(w, "friend").GetBool("walk")) << "no walking on the spot";
}

TEST(AI_Bot_Manual, StopsWhenItsButtonGoesAwayUnderTheFinger) {
    Manual w;
    // The hold outlasts the whole test, about 3.5 s, so no release comes from the finger and the
    // stop can only follow from the button being switched off.
    w.Hold(10.0f);
    w.Seconds(1.0f);
    ASSERT_TRUE(w.Get<AI_Bot_Manual>("friend").Held());
    w.Get("Hold").SetActive(false);
    w.Frames(2);
    EXPECT_FALSE(w.Get<AI_Bot_Manual>("friend").Held());
    EXPECT_FALSE(AnimatorOn(w, "friend").GetBool("walk"));
    // Time to come to rest before the place is taken as the reference.
    w.Seconds(0.5f);
    const glm::vec3 stopped = w.At();
    EXPECT_LT(stopped.x, 0.0f) << "it stopped on its way";
    w.Seconds(2.0f);
    EXPECT_LT(Flat(w.At(), stopped), 0.1f);
}

}  // namespace
}  // namespace mf::test
