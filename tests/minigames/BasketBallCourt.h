/*
 * Builds a basketball scene as Json and wraps it in a rig that plays it through the same button a
 * player taps. Court() lists the objects, which refer to each other by id as "@id" or
 * "@id#Component", so an id changed in one place must change in all of them, the tests included.
 * The set starts inactive and the checkpoint opens it. A test calls Begin() to walk in and wait
 * for the throw button, then Throw(), and reads the outcome from the pictures and the score text.
 */
#pragma once
// A small basketball court for the basketball tests: the checkpoint, the set with its ball, aim
// object, aim line, hoop and miss volumes, cameras and pictures, on a floor; the item rig around it.
#include <string>

#include "../tasks/ItemTaskRig.h"
#include "minigames/BasketBallManager.h"
#include "minigames/BasketBallThrow.h"
#include "minigames/WinOrLose.h"

namespace mf::test {

// The hoop hangs kHoopZ metres in front of the ball's spot, kHoopY up.
constexpr float kHoopZ = 5.0f;
// The win volume hangs a little lower: centred at 2.7 and 0.3 high, it spans 2.55 to 2.85, so the
// ball is counted below the rim's height.
constexpr float kHoopY = 3.0f;
// Impulses that drop the ball through the hoop volume from the ball's spot.
constexpr float kGoalForce = 7.0f;
// The miss tests pass other pairs: 6 with 2 up falls short of the hoop, and -6 with 2 up sends the
// ball away from it.
constexpr float kGoalUp = 4.5f;

// One judging volume, centred at x, y, z with full sizes sx, sy, sz. Both volumes share these
// pictures, score and sound, and each knows the hoop and the miss volume alike; the caller's
// fields tell whether this one wins or loses.
inline Json Volume(const std::string& id, Json fields, float x, float y, float z, float sx, float sy,
                   float sz) {
    fields["winImage"] = "@goalPicture";
    fields["loseImage"] = "@missPicture";
    fields["winTrigger"] = "@hoop";
    fields["loseTrigger"] = "@miss";
    fields["winCountText"] = "@score#Text";
    fields["goalSound"] = "goal";
    // A trigger reports the ball without stopping it, so a goal drops on through towards the
    // floor.
    return At(Obj(id, {Comp("BoxCollider", {{"size", {sx, sy, sz}}, {"isTrigger", true}}),
                       Comp("WinOrLose", fields)}),
              x, y, z);
}

// ballCameras is an array of object references and may be empty; force and up go straight to the
// ball's throw component.
inline Json Court(Json ballCameras, float force = kGoalForce, float up = kGoalUp) {
    // Kinematic and without gravity, the ball hangs at its spot until it is thrown. Its renderer
    // starts disabled, and the first test expects it enabled once the set has faded in.
    Json ball =
        At(Obj("ball", {Comp("SphereCollider", {{"radius", 0.12}}),
                        Comp("Rigidbody", {{"isKinematic", true}, {"useGravity", false}, {"mass", 0.6}}),
                        {{"type", "MeshRenderer"}, {"enabled", false}, {"fields", {{"mesh", "sphere"}}}},
                        Comp("BasketBallThrow", {{"target", "@aim"},
                                                 {"targetFix", "@aimFix"},
                                                 {"force", force},
                                                 {"upForce", up},
                                                 {"throwButton", "@throw#Button"},
                                                 {"Player_animation", "Throw"},
                                                 {"lookAt", true},
                                                 {"playerCamera", "@playCamera#Camera"},
                                                 {"ballCamera", ballCameras}})}),
           0, 1.5f, 0);
    ball["tag"] = "Ball";
    // Inactive in its own right, so switching the set on is not enough to bring the ball up.
    ball = Inactive(ball);
    // The miss volume is 8 by 8 m around the hoop and 0.6 m high from the floor, so it covers z
    // from 1 to 9. The ball's spot at z = 0 lies outside it, which is what lets a backward throw
    // miss both volumes.
    Json set = Obj("court",
                   {Comp("BasketBallManager", {{"line", "@aimLine#LineController"},
                                               {"points", {"@p0", "@p1", "@p2"}},
                                               {"ball", "@ball"},
                                               {"player", "@model"},
                                               {"animation", "IdleCheer"},
                                               {"winSound", "@victory"},
                                               {"enableStart", {"@scoreBoard"}},
                                               {"enableEnd", {"@confetti"}}})},
                   {ball,
                    {{"id", "aim"},
                     {"components",
                      {{{"type", "Animator"},
                        {"enabled", false},
                        {"fields", {{"controller", "animation/Door.controller.json"}}}}}}},
                    At(Obj("aimFix"), 0, kHoopY + 1.5f, kHoopZ),
                    Obj("aimLine", {{{"type", "LineRenderer"}}, Comp("LineController")}),
                    At(Obj("p0"), 0, 1.5f, 0),
                    At(Obj("p1"), 0, 3.5f, 2.5f),
                    At(Obj("p2"), 0, kHoopY, kHoopZ),
                    Volume("hoop", {{"win", true}}, 0, kHoopY - 0.3f, kHoopZ, 0.6f, 0.3f, 0.6f),
                    Volume("miss", {{"lose", true}}, 0, 0.3f, kHoopZ, 8, 0.6f, 8),
                    At(Obj("playCamera", {Comp("Camera")}), 0, 2, -3),
                    Inactive(Obj("ballCamera1", {Comp("Camera")})),
                    Inactive(Obj("ballCamera2", {Comp("Camera")})),
                    Inactive(Obj("victory")),
                    Inactive(Obj("confetti"))});
    // The canvas is not part of the set, so each hidden piece is inactive by itself. The score
    // text needs no flag of its own, as its parent board hides it.
    Json canvas = Obj("court ui", {Comp("Canvas")},
                      {Inactive(Obj("throw", {Comp("RectTransform"), Comp("Image"), Comp("Button")})),
                       Inactive(Obj("goalPicture", {Comp("RectTransform"), Comp("Image")})),
                       Inactive(Obj("missPicture", {Comp("RectTransform"), Comp("Image")})),
                       Inactive(Obj("scoreBoard", {Comp("RectTransform")},
                                    {Obj("score", {Comp("RectTransform"), Comp("Text")})}))});
    // One metre thick and centred at -0.5, so its top is at y = 0. It reaches from z = -10 to 20,
    // far enough back to catch a ball thrown behind the player.
    Json floor = At(Obj("floor", {Comp("BoxCollider", {{"size", {20, 1, 30}}})}), 0, -0.5f, 5);
    Json checkpoint = ItemCheckpointAt("bb", "BasketBallCheckpoint",
                                       {{"BBS", "@court"},
                                        {"positionSetter", "@spot"},
                                        {"playerControlsOff", true},
                                        {"mapOff", true},
                                        {"coinsOff", true}});
    return Json::array({Inactive(set), canvas, floor, checkpoint, At(Obj("spot"), 0.8f, 0, -0.5f)});
}

// The scene has to be complete before the base class is constructed, so the options are
// constructor arguments and not fields to set later.
struct CourtRig : ItemRig {
    explicit CourtRig(Json ballCameras = Json::array({"@ballCamera1", "@ballCamera2"}),
                      float force = kGoalForce, float up = kGoalUp)
        : ItemRig(Court(std::move(ballCameras), force, up)) {}
    BasketBallThrow& Ball() { return w.Get<BasketBallThrow>("ball"); }
    WinOrLose& Hoop() { return w.Get<WinOrLose>("hoop"); }
    std::string Score() { return w.Get<Text>("score").text; }
    bool ThrowShown() { return w.Shown("throw"); }
    // The player walks in and the set starts; true once the throw button is offered.
    bool Begin() {
        Enter();
        // Until gives the seconds it waited, or a negative number at the limit; 0 is a success,
        // hence >= and not >.
        return Until([&] { return ThrowShown(); }, 3.0f) >= 0.0f;
    }
    void Throw() { w.Tap("throw"); }
};

}  // namespace mf::test
