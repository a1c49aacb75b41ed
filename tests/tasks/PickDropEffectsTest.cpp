// The close-up actions of the pick-and-drop checkpoint: the liquid, the tyre, the salt, the
// tablets and the lizard scene, and the minimap coming back after each.
#include <gtest/gtest.h>

#include "ItemTaskRig.h"
#include "platform/render/RenderComponents.h"
#include "tasks/PickDrop.h"

namespace mf::test {
namespace {

// Length of one simulated step. Events are only noticed between frames, so the time tolerances are
// given as a number of these.
constexpr float kFrame = Clock::kFixedDeltaTime;

// Adds the settings shared by every close-up to the fields of one action, replacing any of the
// same name. The lamp in onItems shows when the item lists have run.
Json CloseUp(Json fields) {
    fields["pickOrDrop"] = true;
    fields["targetPoint"] = "@close";
    fields["cameraWait"] = 0.2;
    fields["nextCheckpoint"] = "@next";
    fields["actionButton"] = "@hud/ActionButton";
    fields["onItems"] = {"@lamp"};
    return fields;
}

// Starts switched off, so the object becoming active marks the moment an effect begins and its
// going inactive the moment it ends.
Json Particles(const std::string& id) { return Inactive(Obj(id, {Comp("ParticleSystem")})); }

// Holds the props of all the actions at once; a test's fields pick out the ones it uses by id. The
// actions move, parent or switch these objects, so each run needs a newly loaded scene.
Json Scene(Json fields) {
    return Json::array({ItemCheckpointAt("pd", "PickDrop", CloseUp(fields)),
                        Inactive(Obj("next")),
                        At(Obj("close"), 0, 3, -3),
                        Inactive(Obj("lamp")),
                        At(Obj("cup"), 3, 0.5f, 3),
                        At(Obj("shelf"), 5, 1, 0),
                        At(Obj("lizardObj"), 4, 0.2f, 0),
                        At(Obj("floor"), 8, 0, 0),
                        At(Obj("bookObj"), 6, 0.5f, 2),
                        At(Obj("desk"), 9, 1, 0),
                        Obj("book", {Comp("Animator", {{"controller", "animation/Door.controller.json"}})}),
                        Particles("stream"),
                        Inactive(Obj("milk")),
                        Particles("air"),
                        Particles("dust"),
                        At(Obj("valve"), 2, 0.6f, 0),
                        At(Obj("flat"), 2, 0.2f, 0),
                        Particles("salt"),
                        Inactive(Obj("tab0")),
                        Inactive(Obj("tab1"))});
}

// Enters, presses and waits until the checkpoint has seen the close-up arrive and started.
void Start(ItemRig& rig) {
    rig.Enter();
    rig.Press();
    // Until() gives -1 when the time runs out, so any value from zero up means the camera arrived.
    // A failed ASSERT leaves only this helper, and the calling test carries on.
    ASSERT_GE(rig.Until([&] { return rig.action->reach; }), 0.0f);
    // The times measured after Start() count from the end of this frame, not from the press.
    rig.w.Frames(1);
}

// Runs every kind of action in close-up and follows the minimap: hidden during the action, and
// shown again either by the hand-over or within three seconds of it.
TEST(PickDropEffectsTest, TheMapComesBackAfterEveryCloseUp) {
    struct Case {
        const char* name;
        Json fields;
        bool withTheControls;  // else a while after the item has landed
    };
    // Each row turns on a single action by its own flag, apart from the last, which only plays an
    // animation. The rows that carry an item into place are the ones whose map returns late.
    const Case cases[] = {
        {"pick",
         {{"item", "@cup"}, {"item_Pick", true}, {"itemPositionPick", "@hand"}, {"itemWait", 0.2}},
         false},
        {"put down",
         {{"item", "@cup"}, {"item_Drop", true}, {"itemPositionDrop", "@shelf"}, {"itemWait", 0.2}},
         false},
        {"lizard",
         {{"lizard", true},
          {"actionAnimation", "Grab"},
          {"lizardAnimation", "Crouch"},
          {"item", "@cup"},
          {"itemPositionPick", "@hand"},
          {"lizardObject", "@lizardObj"},
          {"lizardPositionDrop", "@floor"},
          {"bookObject", "@bookObj"},
          {"bookPositionDrop", "@desk"}},
         false},
        {"liquid", {{"liquid", true}, {"Liquid", "@stream#ParticleSystem"}, {"liquidMesh", "@milk"}}, true},
        {"tyre",
         {{"tire", true},
          {"air", "@air#ParticleSystem"},
          {"dust", "@dust#ParticleSystem"},
          {"tireObject", "@valve"},
          {"tireDestination", "@flat"}},
         true},
        {"salt", {{"salt", true}, {"Salt", "@salt#ParticleSystem"}, {"saltWait", 0.2}}, true},
        {"medicine", {{"medicine", true}, {"tablet", {"@tab0"}}, {"tabletWait", 0.2}}, true},
        {"plain", {{"actionAnimation", "Wave"}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ItemRig rig(Scene(c.fields));
        Start(rig);
        EXPECT_FALSE(rig.MapShown());
        // The checkpoint's object disappearing marks the end of the action, by which time the
        // lists have run and the controls are back.
        ASSERT_GE(rig.Until([&] { return rig.Gone("pd"); }), 0.0f);
        EXPECT_TRUE(rig.w.Active("lamp"));
        EXPECT_TRUE(rig.Controls());
        // Demands the map now only from the rows marked withTheControls. The others pass here
        // either way and are held to it after the three seconds below.
        EXPECT_TRUE(rig.MapShown() || !c.withTheControls);
        rig.w.Seconds(3);
        EXPECT_TRUE(rig.MapShown());
    }
}

// The stream runs for a second and is then replaced by the liquid's mesh. With a book set, the
// mesh is hidden again once the book has closed; without one it remains.
TEST(PickDropEffectsTest, TheLiquidStaysVisibleUnlessABookClosesOverIt) {
    for (bool withBook : {false, true}) {
        SCOPED_TRACE(withBook ? "book" : "no book");
        Json fields = {{"liquid", true},
                       {"Liquid", "@stream#ParticleSystem"},
                       {"liquidMesh", "@milk"},
                       {"liquidWait", 0.3}};
        if (withBook) fields["book"] = "@book";
        ItemRig rig(Scene(fields));
        Animator& book = *rig.w.Get("book").GetComponent<Animator>();
        // Switched off beforehand, so that finding it enabled after the start shows the checkpoint
        // turned it on, and finding it still off shows it left an unused book alone.
        book.SetEnabled(false);
        Start(rig);
        EXPECT_EQ(book.enabled(), withBook);
        // The stream waits for liquidWait, 0.3 s here, while the second until the mesh appears is
        // not set by any field of this scene.
        EXPECT_NEAR(rig.Until([&] { return rig.w.Active("stream"); }), 0.3f, 3 * kFrame);
        EXPECT_NEAR(rig.Until([&] { return rig.w.Active("milk"); }), 1.0f, 3 * kFrame);
        EXPECT_FALSE(rig.w.Active("stream"));
        rig.w.Seconds(0.8f);  // half a second, the book closes, a fifth of a second
        EXPECT_EQ(book.GetBool("close"), withBook);
        EXPECT_EQ(rig.w.Active("milk"), !withBook);
        ASSERT_GE(rig.Until([&] { return rig.Gone("pd"); }), 0.0f);
        // Asked again after the hand-over, since finishing the checkpoint must neither bring back
        // the hidden mesh nor remove the visible one.
        EXPECT_EQ(rig.w.Active("milk"), !withBook);
    }
}

// With an item and both places given, the cup goes to the hand before the pour and to the shelf
// after it.
TEST(PickDropEffectsTest, AHeldPourTakesTheItemIntoTheHandAndPutsItBackInTheSameTime) {
    ItemRig rig(Scene({{"liquid", true},
                       {"Liquid", "@stream#ParticleSystem"},
                       {"liquidMesh", "@milk"},
                       {"liquidWait", 0.4},
                       {"item", "@cup"},
                       {"itemPositionPick", "@hand"},
                       {"itemPositionDrop", "@shelf"}}));
    GameObject& cup = rig.w.Get("cup");
    GameObject& hand = rig.w.Get("hand");
    GameObject& shelf = rig.w.Get("shelf");
    Start(rig);
    // Taking the cup fits inside liquidWait: the stream still starts after 0.4 s, just as it would
    // without an item.
    EXPECT_NEAR(rig.Until([&] { return rig.w.Active("stream"); }), 0.4f, 3 * kFrame);
    EXPECT_EQ(cup.transform().parent(), &hand.transform()) << "it pours from the hand";
    EXPECT_TRUE(rig.PlayerAnimator().GetBool("watering")) << "holding it out";
    EXPECT_LT(glm::distance(cup.transform().position(), hand.transform().position()), 1e-3f);
    EXPECT_NEAR(rig.Until([&] { return rig.w.Active("milk"); }), 1.0f, 3 * kFrame);
    // The pose ends in the same step that shows the mesh, before the cup starts on its way back.
    EXPECT_FALSE(rig.PlayerAnimator().GetBool("watering"));
    // The putting back has its own fixed length, and two spare frames let the cup be placed on the
    // shelf exactly.
    rig.w.Seconds(PickDrop::kPutBackSeconds + 2 * kFrame);
    EXPECT_EQ(cup.transform().parent(), &shelf.transform());
    EXPECT_LT(glm::distance(cup.transform().position(), shelf.transform().position()), 1e-3f);
    EXPECT_GE(rig.Until([&] { return rig.Gone("pd"); }), 0.0f);
}

// The effects start after tireWait, the valve sinks for two seconds, and the hiss and particles go
// on for one more second before they stop.
TEST(PickDropEffectsTest, TheTyreSinksForTwoSecondsWhileTheHissLoops) {
    ItemRig rig(Scene({{"tire", true},
                       {"air", "@air#ParticleSystem"},
                       {"dust", "@dust#ParticleSystem"},
                       {"tireObject", "@valve"},
                       {"tireDestination", "@flat"},
                       {"tireWait", 0.4},
                       {"itemWait", 5.0},
                       {"airLeak", "air_hiss"},
                       {"actionAnimation", "Crouch"}}));
    Start(rig);
    GameObject& valve = rig.w.Get("valve");
    // The valve starts at height 0.6 and its destination lies at 0.2, so a full glide lowers it by
    // 0.4.
    const float startY = valve.transform().position().y;
    EXPECT_NEAR(rig.Until([&] { return rig.w.Active("air") && rig.w.Active("dust"); }), 0.4f, 3 * kFrame);
    EXPECT_EQ(rig.LoopSource().clip.name, "air_hiss");
    EXPECT_TRUE(rig.LoopSource().loop);
    rig.w.Seconds(2.0f);
    const float sunk = valve.transform().position().y;
    // The margin separates the two possible lengths: a steady glide over the 5 s of itemWait would
    // have sunk only 0.4 * 2 / 5 = 0.16 by now, short of the 0.2 asked for.
    EXPECT_LT(sunk, startY - 0.2f);
    EXPECT_TRUE(rig.LoopSource().loop) << "the hiss runs through the pause after the glide";
    rig.w.Seconds(0.5f);
    EXPECT_FLOAT_EQ(valve.transform().position().y, sunk) << "the glide lasts two seconds, not itemWait";
    // Half of the one-second pause was spent in the wait above, which leaves 0.5 s until the
    // particles go off.
    EXPECT_NEAR(rig.Until([&] { return !rig.w.Active("air"); }), 0.5f, 3 * kFrame);
    EXPECT_FALSE(rig.w.Active("dust"));
    // The sound source is read a frame after the particles stop, when both its clip and its loop
    // flag must be cleared.
    rig.w.Frames(1);
    EXPECT_TRUE(rig.LoopSource().clip.name.empty());
    EXPECT_FALSE(rig.LoopSource().loop);
}

// The grab begins with the action, the salt follows a second later and runs for saltWait, and both
// end together.
TEST(PickDropEffectsTest, TheSaltRunsWhileThePlayerGrabs) {
    ItemRig rig(Scene({{"salt", true}, {"Salt", "@salt#ParticleSystem"}, {"saltWait", 0.6}}));
    Start(rig);
    EXPECT_TRUE(rig.PlayerAnimator().GetBool("grab"));
    EXPECT_NEAR(rig.Until([&] { return rig.w.Active("salt"); }), 1.0f, 3 * kFrame);
    EXPECT_NEAR(rig.Until([&] { return !rig.w.Active("salt"); }), 0.6f, 3 * kFrame);
    EXPECT_FALSE(rig.PlayerAnimator().GetBool("grab"));
    // Half a second to the end of the action, the lists a second after that.
    EXPECT_NEAR(rig.Until([&] { return rig.w.Active("lamp"); }), 1.5f, 3 * kFrame);
}

// A second of grabbing comes first, then each tablet is shown for tabletWait. Two tablets at 0.3 s
// give 1.0 + 2 * 0.3 = 1.6 s of grabbing, and an empty row gives just the 1.0 s.
TEST(PickDropEffectsTest, TabletsShowOneAtATimeAndAnEmptyRowOnlyGrabs) {
    struct Case {
        Json tablets;
        float grabSeconds;
    };
    for (const Case& c : {Case{Json::array(), 1.0f}, Case{{"@tab0", "@tab1"}, 1.6f}}) {
        SCOPED_TRACE(c.tablets.dump());
        ItemRig rig(Scene({{"medicine", true}, {"tablet", c.tablets}, {"tabletWait", 0.3}}));
        Start(rig);
        EXPECT_TRUE(rig.PlayerAnimator().GetBool("grab"));
        // Adds up the waits to give the time since the start. Each wait may end a frame late, so
        // the tolerance grows with the number of waits added.
        float t = 0;
        if (!c.tablets.empty()) {
            t += rig.Until([&] { return rig.w.Active("tab0"); });
            EXPECT_NEAR(t, 1.0f, 3 * kFrame);
            EXPECT_FALSE(rig.w.Active("tab1"));
            t += rig.Until([&] { return rig.w.Active("tab1"); });
            EXPECT_NEAR(t, 1.3f, 4 * kFrame);
            // The first tablet must be gone in the very frame the second appears, so the two are
            // never seen together.
            EXPECT_FALSE(rig.w.Active("tab0"));
        }
        t += rig.Until([&] { return !rig.PlayerAnimator().GetBool("grab"); });
        EXPECT_NEAR(t, c.grabSeconds, 5 * kFrame);
        EXPECT_FALSE(rig.w.Active("tab0"));
        EXPECT_FALSE(rig.w.Active("tab1"));
        // Half a second ends the action and the lists follow a second later: at 2.5 s for the
        // empty row and 3.1 s for two tablets.
        t += rig.Until([&] { return rig.w.Active("lamp"); });
        EXPECT_NEAR(t, c.grabSeconds + 1.5f, 6 * kFrame);
    }
}

// The cup, the lizard and the book are moved one after another, with half a second set for each.
// Any time carried over from one glide to the next would shorten the later ones.
TEST(PickDropEffectsTest, EachGlideOfTheLizardSceneStartsFromZero) {
    ItemRig rig(Scene({{"lizard", true},
                       {"actionAnimation", "Grab"},
                       {"lizardAnimation", "Crouch"},
                       {"animWait", 0.2},
                       {"item", "@cup"},
                       {"itemPositionPick", "@hand"},
                       {"itemWait", 0.5},
                       {"lizardObject", "@lizardObj"},
                       {"lizardPositionDrop", "@floor"},
                       {"lizardWait", 0.5},
                       {"bookObject", "@bookObj"},
                       {"bookPositionDrop", "@desk"},
                       {"bookWait", 0.5}}));
    struct Glide {
        const char* object;
        const char* place;
        glm::vec3 start;
    };
    Glide glides[] = {{"cup", "hand", {}}, {"lizardObj", "floor", {}}, {"bookObj", "desk", {}}};
    // Taken before the action starts, because the objects are parented to their places and moved
    // during it.
    for (Glide& g : glides) g.start = rig.w.Get(g.object).transform().position();
    Start(rig);
    ASSERT_GE(rig.Until([&] { return rig.Gone("pd"); }), 0.0f);
    for (const Glide& g : glides) {
        SCOPED_TRACE(g.object);
        GameObject& o = rig.w.Get(g.object);
        GameObject& place = rig.w.Get(g.place);
        // Reaching the right parent is not enough, since an object can be reparented without
        // moving; the distances below check the movement itself.
        EXPECT_EQ(o.transform().parent(), &place.transform());
        // Half a second of glide covers about half of the way; a glide left at elapsed 0.5 would not move.
        const float before = glm::distance(g.start, place.transform().position());
        // Both distances are measured to where the place is now, so a hand moved by the animation
        // does not distort the comparison.
        const float after = glm::distance(o.transform().position(), place.transform().position());
        // The lizard starts about 4 away from the floor point and must end closer than about 3,
        // while half a glide would bring it to about 2.
        EXPECT_LT(after, before * 0.75f);
    }
}

}  // namespace
}  // namespace mf::test
