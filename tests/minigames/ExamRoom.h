/*
 * Builds the scene for the cheating tests and the rig that plays it. ExamRoom takes the task's own
 * fields, adds the links to the objects around it and returns the scene's roots; ExamRig loads
 * them, adds a finisher that counts level ends and offers the player's actions and the state to
 * check. A test calls SitDown before Hold, since the player starts outside the checkpoint. Actions
 * run frames themselves, so their effects can be read straight after the call.
 */
#pragma once
// A small exam room for the cheating tests: a walkable floor, the player from its prefab, the
// checkpoint over the seat, the target desk four metres away, a watcher switched off, and the
// cheating interface.
#include <functional>
#include <string>

#include "../platform/physics/PhysicsFixtures.h"
#include "../support/TestWorld.h"
#include "../tasks/FinisherProbe.h"
#include "minigames/Cheating.h"
#include "platform/animation/Animator.h"
#include "platform/navigation/NavMeshAgent.h"

namespace mf::test {

// Shared by the desk, the watcher and AtDesk, so the three stay at the same place.
constexpr float kDeskX = 4.0f;

// The centre is raised by half the height so that the box stands on its object's origin: with sy =
// 2 it reaches from 0 to 2.
inline Json Trigger(float sx, float sy, float sz) {
    return Comp("BoxCollider", {{"size", {sx, sy, sz}}, {"isTrigger", true}, {"center", {0, sy / 2, 0}}});
}

// The links set here replace fields of the same name from the caller.
inline Json ExamRoom(Json cheating) {
    cheating["playerTarger"] = "@seat";
    cheating["cheatTarget"] = "@desk";
    cheating["cheatingPanel"] = "@panel#Image";
    cheating["cheatingButton"] = "@cheat#Button";
    cheating["cheatingText"] = "@hint";
    cheating["cheatingStatus"] = "@status#Image";
    cheating["cheatFillingText"] = "@statement#Text";
    cheating["trueSound"] = "success";
    // The one default a caller can override: a test that passes false gets a checkpoint without
    // the cheat.
    if (!cheating.contains("cheat")) cheating["cheat"] = true;
    // Six metres from the seat, outside the trigger volumes, so nothing starts until a test moves
    // the player.
    Json player = {{"prefab", "prefabs/Player"}, {"id", "player"}, {"position", {0, 0, -6}}};
    Json controller = Obj("controller", {Comp("GameManager", {{"sprint", "@sprint"},
                                                              {"joystick", "@joystick"},
                                                              {"Player", "@player"},
                                                              {"PauseBox", "@pauseBox#Image"}})});
    // Seat and desk differ only in the role passed in fields; the link to the task and the done
    // animation are the same for both.
    auto point = [](const std::string& id, float x, Json fields) {
        fields["cheating"] = "@exam#Cheating";
        fields["doneAnimation"] = "IdleCheer";
        return At(Obj(id, {Trigger(1, 2, 1), Comp("CheatTarget", fields)}), x, 0, 0);
    };
    // The floor is 1 m thick and centred at -0.5, which puts its top at height 0. The interface
    // parts start switched off, so one that is shown was switched on during the test.
    return Json::array({
        controller,
        Obj("sprint"),
        Obj("joystick"),
        At(Obj("floor", {Comp("BoxCollider", {{"size", {30, 1, 30}}, {"walkable", true}})}), 0, -0.5f, 0),
        player,
        At(Obj("exam", {Trigger(1.2f, 2, 1.2f), Comp("Cheating", cheating)}, {Obj("examMarker")}), 0, 0, 0),
        point("seat", 0, {{"player", true}}),
        point("desk", kDeskX, {{"target", true}}),
        Inactive(At(Obj("watcher",
                        {Trigger(1.5f, 2, 1.5f),
                         Comp("Caught", {{"cheating", "@exam#Cheating"}, {"target", "@desk#CheatTarget"}})}),
                    kDeskX, 0, 0)),
        Inactive(Obj("next")),
        Obj("ui", {Comp("Canvas")},
            {Inactive(Obj("panel", {Comp("RectTransform"), Comp("Image")})),
             Inactive(Obj("cheat", {Comp("RectTransform"), Comp("Image"), Comp("Button")})),
             Inactive(Obj("hint", {Comp("RectTransform"), Comp("Text")})),
             Inactive(Obj("status", {Comp("RectTransform"), Comp("Image")},
                          {Obj("statement", {Comp("RectTransform"), Comp("Text")})})),
             Inactive(Obj("pauseBox", {Comp("RectTransform"), Comp("Image")}))}),
        {{"prefab", "prefabs/SoundManager"}, {"id", "sounds"}},
    });
}

// Holds one loaded exam room. Objects are looked up by id on each call, because the checkpoint
// goes away during a test.
struct ExamRig {
    TestWorld w;
    // Belongs to the controller object; the rig only reads its count.
    FinisherProbe* finisher = nullptr;

    explicit ExamRig(Json cheating) {
        w.Load(ExamRoom(std::move(cheating)));
        finisher = static_cast<FinisherProbe*>(&w.Get("controller").AddComponent(FinisherProbe::Info()));
        w.Frames(2);
    }
    GameObject* Find(const std::string& id) { return w.Live(id); }
    // Null once the checkpoint's object is gone. Ask again after running frames instead of keeping
    // the pointer.
    Cheating* Task() {
        GameObject* o = Find("exam");
        return o ? o->GetComponent<Cheating>() : nullptr;
    }
    Animator& Model() { return *w.Get("player").GetComponentInChildren<Animator>(true); }
    glm::vec3 PlayerAt() { return w.Get("player").transform().position(); }
    bool ButtonShown() { return w.Active("cheat"); }
    std::string Statement() { return w.Get<Text>("statement").text; }
    // Walks the player onto the seat: the task starts and the seat takes the player.
    void SitDown() {
        w.Move("player", 0, 0, 0);
        w.Frames(3);
    }
    // Invokes the listeners without a pointer or hit test, and the button counts as held until
    // Release.
    void Hold() {
        w.Get<Button>("cheat").onPointerDown.Invoke();
        w.Frames(1);
    }
    void Release() {
        w.Get<Button>("cheat").onPointerUp.Invoke();
        w.Frames(1);
    }
    bool AtDesk() { return std::abs(PlayerAt().x - kDeskX) < 0.05f; }
    // Measures on the floor plane only, so the player's height on the seat doesn't matter.
    bool OnSeat() { return glm::length(glm::vec2(PlayerAt().x, PlayerAt().z)) < 0.05f; }
    // Tests done before the first frame, so a state that already holds gives 0. Gives -1 when the
    // limit passes, which is why callers check for at least 0.
    float Until(const std::function<bool()>& done, float limit = 15.0f) {
        for (int frame = 0; frame * Clock::kFixedDeltaTime <= limit; ++frame) {
            if (done()) return frame * Clock::kFixedDeltaTime;
            w.Frames(1);
        }
        return -1.0f;
    }
    template <class T>
    bool PlayerHas() {
        T* c = w.Get("player").GetComponent<T>();
        // A component that is switched off counts as missing, as the task may do either to the
        // player's parts.
        return c && c->enabled();
    }
};

}  // namespace mf::test
