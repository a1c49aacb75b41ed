// Chats: a line at each stop, the next button after the stop's time, the hand-over or the level
// end, and the conversations that must end however their stops are set up.
#include <gtest/gtest.h>

#include <string>

#include "ScriptedRig.h"
#include "scenes/Chat.h"
#include "scenes/myPath.h"

namespace mf::test {
namespace {

// A chat at the origin whose camera flies 4 points in 6 s; "after" is its successor (if wanted).
Json ChatScene(Json stops, bool successor = true, Json extra = Json::object()) {
    Json fields = {{"chatCamera", "@ccam#Camera"},
                   {"dialoguePanel", "@talk#Image"},
                   {"dialogueText", "@line#Text"},
                   {"dialogueNext", "@next#Button"},
                   {"pausePoint", std::move(stops)}};
    // Leaving the field out is what makes a chat end the level, so no empty reference is written
    // in that case.
    if (successor) fields["NextCheckPoint"] = "@after";
    // Extra fields are written last and replace defaults of the same name.
    for (auto& [k, v] : extra.items()) fields[k] = v;
    Json chat =
        Obj("chat", {Comp("BoxCollider", {{"size", {2, 2, 2}}, {"isTrigger", true}}), Comp("Chat", fields)},
            {Obj("chatMarker")});
    chat["position"] = {0, 1, 0};
    // Camera and successor start inactive, so finding them active later proves that the chat
    // switched them on.
    return Json::array({chat, Inactive(PathCamera("ccam", 4, 6.0f)), Inactive(Obj("after"))});
}

// The rig with one chat loaded. A scene the loader refuses throws from the base constructor, so
// the constructor's first frame runs only for a scene that loaded.
struct Talk : ScriptedRig {
    explicit Talk(Json stops, bool successor = true, Json extra = Json::object())
        : ScriptedRig(ChatScene(std::move(stops), successor, std::move(extra))) {
        Frames(1);
    }
    // Moves the body to (0, 1, 0), the centre of the chat's trigger box, and gives the trigger two
    // frames to take effect.
    void Enter(const std::string& body = "player") {
        Move(body, 0, 1, 0);
        Frames(2);
    }
    bool Gone() { return Find("chat") == nullptr; }
    // Calls the manager's handler directly instead of tapping, so it also works while the button
    // is hidden or the chat is gone.
    void Next() {
        manager->DialogueCheck();
        Frames(1);
    }
};

TEST(Chat, EntryTakesTheControlsAndFliesTheChatCamera) {
    Talk talk(Json::array({Stop(1, "Hey, are you new here?", 1)}));
    talk.Enter();
    EXPECT_FALSE(talk.Active("joystick"));
    EXPECT_FALSE(talk.Active("coins"));
    EXPECT_FALSE(talk.Active("follow"));
    EXPECT_FALSE(talk.Active("chatMarker"));
    EXPECT_TRUE(talk.Active("ccam"));
    EXPECT_EQ(talk.manager->TriggerParticle.Get(), talk.Find("chat"));
    // The camera is told to pause at point 1, the point of the first stop.
    EXPECT_EQ(talk.Get<myPath>("ccam").pauseIndex, 1);
}

TEST(Chat, TheNextButtonComesAfterTheStopsTimeAndMovesTheChatOn) {
    Talk talk(Json::array({Stop(1, "Hey, are you new here?", 1.5f), Stop(1, "I'm Misako. Room 3?", 1),
                           Stop(2, "See you at lunch!", 1)}));
    talk.Enter();
    // Waits for the first line but gives up after 200 frames, so a chat that never speaks fails
    // the test instead of hanging it.
    for (int frame = 0; frame < 200 && talk.Line().empty(); ++frame) talk.Frames(1);
    ASSERT_EQ(talk.Line(), "Hey, are you new here?");
    EXPECT_NEAR(talk.Get("ccam").transform().position().x, 10.0f, 0.1f);
    // 1.48 s and then 0.04 s more lie on either side of the stop's 1.5 s, which pins down when the
    // button appears.
    talk.Seconds(1.48f);
    EXPECT_FALSE(talk.Active("next"));
    talk.Seconds(0.04f);
    ASSERT_TRUE(talk.Active("next"));
    talk.Next();  // the same stop: the next line at once
    EXPECT_FALSE(talk.Active("next"));
    talk.Frames(1);
    EXPECT_EQ(talk.Line(), "I'm Misako. Room 3?");
    talk.Seconds(1.1f);
    talk.Next();  // the next stop is elsewhere: the camera moves on
    EXPECT_FALSE(talk.Active("talk"));
    EXPECT_FALSE(talk.Get<myPath>("ccam").IsPaused());
    // Four points in 6 s make three legs of 2 s, so 2.2 s is enough to reach point 2.
    talk.Seconds(2.2f);
    EXPECT_EQ(talk.Line(), "See you at lunch!");
    talk.Seconds(1.1f);
    talk.Next();
    talk.Seconds(1.1f);
    EXPECT_TRUE(talk.Gone());
    EXPECT_TRUE(talk.Active("after"));
    EXPECT_TRUE(talk.Active("follow"));
    EXPECT_TRUE(talk.Active("joystick"));
}

TEST(Chat, AStopWithoutALineWaitsItsTimeAndGoesOn) {
    Talk talk(Json::array({Stop(1, "", 1.0f), Stop(2, "Over here!", 0.5f)}));
    talk.Enter();
    // The camera arrives after 2 s and the silent stop lasts until 3 s. At 2.3 s it is still
    // waiting, at 3.3 s it has moved on, and the next leg ends at about 5 s, before the last check
    // at 5.5 s.
    talk.Seconds(2.3f);
    EXPECT_EQ(talk.Get<Chat>("chat").count, 0);
    talk.Seconds(1.0f);
    EXPECT_EQ(talk.Get<Chat>("chat").count, 1);
    talk.Seconds(2.2f);
    EXPECT_EQ(talk.Line(), "Over here!");
}

TEST(Chat, AChatWithoutStopsEndsWithItsPath) {
    Talk talk(Json::array());
    talk.Enter();
    talk.Seconds(7.5f);  // 6 s of flight, then the 1-s fade
    EXPECT_TRUE(talk.Gone());
    EXPECT_TRUE(talk.Active("after"));
    EXPECT_EQ(talk.engine.FaultCount(), 0u);
}

// Stops the camera would never reach are refused with the scene, where the validator finds them,
// instead of leaving a player without controls in the game.
TEST(Chat, TheLoaderRefusesStopsItsCameraCanNeverReach) {
    struct Case {
        const char* name;
        Json stops;
        const char* fault;  // "" : loads
    };
    // Four points are numbered 0 to 3, so 3 is the last one allowed. Two stops may share a point,
    // but a later stop may not go back.
    for (const Case& c :
         {Case{"in order", Json::array({Stop(1, "A", 1), Stop(1, "B", 1), Stop(3, "C", 1)}), ""},
          Case{"descending", Json::array({Stop(2, "A", 1), Stop(1, "B", 1)}),
               "Chat: stop 1 (point 1) comes before the stop ahead of it"},
          Case{"past the end", Json::array({Stop(7, "A", 1)}),
               "Chat: stop 0 (point 7) lies past the path's last point 3"},
          Case{"negative", Json::array({Stop(-1, "A", 1)}),
               "Chat: stop 0 (point -1) lies past the path's last point 3"}}) {
        std::string error;
        try {
            Talk talk(c.stops);
        } catch (const std::runtime_error& e) {
            error = e.what();
        }
        // Searching for an empty fault would match any message, so the case that loads is compared
        // for equality instead.
        if (*c.fault == 0)
            EXPECT_EQ(error, "") << c.name;
        else
            EXPECT_NE(error.find(c.fault), std::string::npos) << c.name << ": " << error;
    }
}

TEST(Chat, ALevelEndingChatKeepsTheInterfaceHiddenThroughTheSuccessFlight) {
    Talk talk(Json::array({Stop(1, "Congratulations, everyone!", 0.5f)}), false);
    talk.Enter();
    // 2 s of flight and the 0.5 s of the stop are over by 2.8 s, so the button can be used.
    talk.Seconds(2.8f);
    talk.Next();
    talk.Seconds(3.0f);
    EXPECT_TRUE(talk.Gone());
    // The level must be finished exactly once, even though the rig keeps running after the chat is
    // gone.
    EXPECT_EQ(talk.finisher->calls, 1);
    EXPECT_FALSE(talk.Active("joystick"));
    EXPECT_FALSE(talk.Active("coins"));
    EXPECT_FALSE(talk.Active("follow"));
}

TEST(Chat, ATalkersChatLeavesThePlayerWithoutControlsUntilItEnds) {
    Talk talk(Json::array({Stop(1, "Did you see the lizard?", 0.5f)}));
    talk.Enter("talker");
    EXPECT_FALSE(talk.Active("joystick"));
    EXPECT_FALSE(talk.Active("pauseButton"));
    talk.Seconds(2.8f);
    // The line's time is up, yet the chat waits for the button, so the controls must stay away
    // until it is pressed and the 1-s fade has passed.
    EXPECT_FALSE(talk.Active("joystick"));
    talk.Next();
    talk.Seconds(1.2f);
    EXPECT_TRUE(talk.Active("joystick"));
    EXPECT_TRUE(talk.Active("pauseButton")) << "the level goes on and can be paused again";
}

TEST(Chat, TheNextButtonReachesNobodyOnceTheChatIsGone) {
    Talk talk(Json::array({Stop(1, "Bye!", 0.2f)}));
    talk.Enter();
    talk.Seconds(2.5f);
    talk.Next();
    talk.Seconds(1.5f);
    ASSERT_TRUE(talk.Gone());
    // The manager still holds its reference to the chat that has gone, so the handler has to cope
    // with a target that no longer exists.
    talk.Next();
    talk.manager->TriggerParticle = talk.Get("after");  // an object that is no chat
    talk.Next();
    EXPECT_EQ(talk.engine.FaultCount(), 0u);
}

}  // namespace
}  // namespace mf::test
