// The race to a finish: the player first places the walker at its pose; the walker first marks
// the finish and the player's later arrival moves nobody; a goal that is gone is no arrival.
#include "../tasks/TriggerBody.h"
#include "WalkerWorld.h"
#include "characters/WalkerCheckpoint.h"
#include "tasks/CheckpointManager.h"

namespace mf::test {
namespace {

// The scenarios; failure messages print them as numbers, 0 for Player, 1 for Walker and 2 for
// GoalGone.
enum class First { Player, Walker, GoalGone };

// Each scenario gets a fresh world with the goal at x = 10, the finish at x = -10 and the pose at
// (3, 0, 3), away from both, so that being placed at the pose cannot be mistaken for an arrival.
TEST(WalkerCheckpoint, WhoeverArrivesFirstDecides) {
    for (First first : {First::Player, First::Walker, First::GoalGone}) {
        TestWorld w;
        Json pose = At(Obj("pose"), 3, 0, 3);
        pose["rotation"] = {0, 180, 0};
        w.Load({Floor(), Point("goal", 10, 0, Comp("CheckpointManager"), 2.0f),
                Point("finish", -10, 0,
                      Comp("WalkerCheckpoint", {{"opponent_Destination", "@goal"},
                                                {"walker", "@runner"},
                                                {"Position", "@pose"},
                                                {"positionset", true},
                                                {"rotationset", true}}),
                      2.0f),
                pose, Body("player", "Player"), Body("runner", "Walker")});
        w.Frames(1);
        const int c = static_cast<int>(first);
        if (first == First::Walker) {
            w.Move("runner", -10, 1, 0);
            w.Frames(2);
            ASSERT_EQ(w.Find("finish"), nullptr) << c << ": the walker's arrival takes the finish";
        }
        if (first == First::GoalGone) {
            // Destroyed without the player having been there: a goal that no longer exists must
            // not be taken for one that was reached.
            Destroy(w.Get("goal"));
            w.Frames(2);
        } else {
            // In the Walker scenario the finish is already gone by now, so this arrival must leave
            // the runner where it is, about 13 from the pose.
            w.Move("player", 10, 1, 0);
            w.Frames(2);
        }
        const glm::vec3 at = w.Get("runner").transform().position();
        if (first == First::Player) {
            EXPECT_EQ(w.Find("finish"), nullptr) << c;
            EXPECT_LT(glm::length(at - glm::vec3(3, 0, 3)), 1e-4f) << c;
            EXPECT_NEAR(w.Get("runner").transform().eulerAngles().y, 180.0f, 0.01f) << c;
        } else {
            EXPECT_GT(glm::length(at - glm::vec3(3, 0, 3)), 5.0f) << c << ": nobody is moved";
        }
        if (first == First::GoalGone) {
            // With neither arrival having happened, the finish must still exist.
            EXPECT_NE(w.Find("finish"), nullptr) << "still waiting for either";
        }
    }
}

}  // namespace
}  // namespace mf::test
