// The book scene's ink splash and the teacher call's students, step by step on the game clock.
#include <gtest/gtest.h>

#include "../support/TestWorld.h"
#include "minigames/BookOpen.h"
#include "platform/animation/Animator.h"

namespace mf::test {
namespace {

// Loads the scene object inactive and switches it on once everything it refers to exists. The two
// flags leave a reference out of the fields altogether, while the object itself stays in the world
// for the test to look at.
struct BookWorld : TestWorld {
    explicit BookWorld(bool withInk, bool withBook) {
        Json fields = {{"inkMesh", "@stain"}, {"playerInkMesh", {"@playerInk", "@playerShirtInk"}}};
        if (withInk) fields["ink"] = "@ink#ParticleSystem";
        if (withBook) fields["book"] = "@book";
        Json book = Obj("book", {{{"type", "Animator"}, {"enabled", false}}});
        Load(Json::array({Inactive(Obj("scene", {Comp("BookOpen", fields)})), book,
                          Inactive(Obj("ink", {Comp("ParticleSystem")})), Inactive(Obj("stain")),
                          Inactive(Obj("playerInk")), Inactive(Obj("playerShirtInk"))}));
        Get("scene").SetActive(true);
        // This frame already counts towards the scene's time, which is why the tests start their
        // own clock at 0.02.
        Frames(1);
    }
};

TEST(BookOpen, TheInkLandsOnThePageThenOnThePlayer) {
    struct Step {
        float until;  // seconds since the scene came on
        bool stain, splash, playerInk;
    };
    BookWorld world(true, true);
    EXPECT_TRUE(world.Get<Animator>("book").enabled());
    float now = 0.02f;
    // Each change is caught between two steps: the stain appears between 0.1 and 0.3 s, the splash
    // between 0.3 and 1.05, the player's ink between 1.05 and 1.2, and the splash is gone by 1.9.
    // The last step shows that the rest stays.
    for (Step s :
         {Step{0.1f, false, false, false}, Step{0.3f, true, false, false}, Step{1.05f, true, true, false},
          Step{1.2f, true, true, true}, Step{1.9f, true, false, true}, Step{4.0f, true, false, true}}) {
        // The steps hold times since the start, so the clock advances by the difference: from 0.1
        // to 0.3 is 0.2 s.
        world.Seconds(s.until - now);
        now = s.until;
        EXPECT_EQ(world.Active("stain"), s.stain) << s.until;
        EXPECT_EQ(world.Active("ink"), s.splash) << s.until;
        EXPECT_EQ(world.Active("playerInk"), s.playerInk) << s.until;
        EXPECT_EQ(world.Active("playerShirtInk"), s.playerInk) << s.until;
    }
}

TEST(BookOpen, WithoutInkItOnlyOpensTheBookAndWithoutABookItStillSplashes) {
    BookWorld plain(false, true);
    // Past the last change of the full sequence, so ink that came at all would be visible.
    plain.Seconds(3.0f);
    EXPECT_TRUE(plain.Get<Animator>("book").enabled());
    EXPECT_FALSE(plain.Active("stain"));
    EXPECT_FALSE(plain.Active("playerInk"));

    BookWorld bookless(true, false);
    bookless.Seconds(3.0f);
    // The book is in the world but not referred to, so its animator must stay as it was loaded.
    EXPECT_FALSE(bookless.Get<Animator>("book").enabled());
    EXPECT_TRUE(bookless.Active("playerInk"));
    // The missing reference has to be passed over without a fault, not merely survived.
    EXPECT_EQ(bookless.engine.FaultCount(), 0u);
}

TEST(TeacherCalling, CallsTheThirdStudentThenSendsEveryoneAndEndsWithTheDestinationsOff) {
    TestWorld world;
    // Two students are present from the start; the third and all the destinations begin inactive.
    world.Load(
        Json::array({Inactive(Obj("call", {Comp("TeacherCalling", {{"asahi", "@asahi"},
                                                                   {"asahi_Destination", "@asahiSeat"},
                                                                   {"fumiko", "@fumiko"},
                                                                   {"fumiko_Destination", "@fumikoSeat"},
                                                                   {"misako", "@misako"},
                                                                   {"misako_Destination", "@misakoSeat"}})})),
                     Obj("asahi"), Obj("fumiko"), Inactive(Obj("misako")), Inactive(Obj("asahiSeat")),
                     Inactive(Obj("fumikoSeat")), Inactive(Obj("misakoSeat"))}));
    world.Get("call").SetActive(true);
    world.Frames(1);
    struct Step {
        float until;
        bool misako, misakoSeat, othersSeats;
    };
    float now = 0.02f;
    // The third student and her destination come on between 2.9 and 3.1 s, the other destinations
    // between 3.1 and 8.1, and by 9.1 every destination is off again while the student stays.
    for (Step s : {Step{2.9f, false, false, false}, Step{3.1f, true, true, false},
                   Step{8.1f, true, true, true}, Step{9.1f, true, false, false}}) {
        world.Seconds(s.until - now);
        now = s.until;
        EXPECT_EQ(world.Active("misako"), s.misako) << s.until;
        EXPECT_EQ(world.Active("misakoSeat"), s.misakoSeat) << s.until;
        EXPECT_EQ(world.Active("asahiSeat"), s.othersSeats) << s.until;
        EXPECT_EQ(world.Active("fumikoSeat"), s.othersSeats) << s.until;
    }
    EXPECT_TRUE(world.Active("asahi"));
    EXPECT_TRUE(world.Active("fumiko"));
}

}  // namespace
}  // namespace mf::test
