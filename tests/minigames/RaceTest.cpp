// The race: the countdown caption and the start of both racers 4 s after the race comes on, and
// the course's finish and fall volumes acting on their own racer.
#include <gtest/gtest.h>

#include "../tasks/TriggerBody.h"
#include "MinigameRig.h"
#include "minigames/RaceManager.h"
#include "minigames/RaceWinFall.h"

namespace mf::test {
namespace {

constexpr float kFrame = Clock::kFixedDeltaTime;

// Stands in for the walking characters' brain: the race only switches it on and off. Kept out
// of the type registry so it never clashes with the real one.
class BotProbe : public Component {
public:
    // The description is built once, on first use, and the same object is returned from then on.
    // It carries what is needed to create the component and to cast it back to its own type.
    static const TypeInfo& Info() {
        static const TypeInfo info = [] {
            TypeInfo i;
            i.name = "AI_Bot";
            i.cppType = typeid(BotProbe);
            i.create = []() -> std::unique_ptr<Component> { return std::make_unique<BotProbe>(); };
            i.self = [](Component* c) -> void* { return static_cast<BotProbe*>(c); };
            return i;
        }();
        return info;
    }
};

// The volume acts on the racer named in its player field, whichever body enters it; win and fall
// choose what happens to that racer.
Json Volume(const std::string& id, float x, bool win, bool fall, const std::string& racer) {
    return At(Obj(id, {Comp("BoxCollider", {{"size", {2, 2, 2}}, {"isTrigger", true}}),
                       Comp("RaceWinFall", {{"win", win}, {"fall", fall}, {"player", "@" + racer}})}),
              x, 0, 0);
}

Json Track(bool raceOn) {
    Json race = Obj(
        "race", {Comp("RaceManager", {{"win", "@finish"}, {"fall", "@trip"}, {"raceAction", "@caption"}})});
    // With raceOn false the race object loads inactive, so a test can choose the moment the
    // countdown begins. The volumes stand 10 apart and are 2 wide, so a body at one centre is
    // clear of the other volume.
    return Json::array(
        {raceOn ? race : Inactive(race), Character("fumiko"), Character("misako"),
         Volume("finish", 10, true, false, "fumiko"), Volume("trip", 20, false, true, "misako"),
         Body("runner", "AI_Bot"), Body("walker", "Player"),
         Obj("hud", {Comp("Canvas")}, {Inactive(Obj("caption", {Comp("RectTransform"), Comp("Text")}))})});
}

struct RaceRig : MinigameRig {
    explicit RaceRig(bool raceOn = true) : MinigameRig(Track(raceOn)) {
        // The probes are added after loading because their type is not registered and a scene
        // could not name it. They start disabled, so an enabled one shows that the race switched
        // it on.
        for (const char* racer : {"fumiko", "misako"}) {
            Component& bot = w.Get(racer).AddComponent(BotProbe::Info());
            bot.SetEnabled(false);
        }
    }
    Component& Bot(const std::string& racer) { return *w.Get(racer).GetComponent<BotProbe>(); }
    bool Flag(const std::string& racer, const char* name) { return AnimatorOf(racer).GetBool(name); }
    std::string Caption() { return w.Get<Text>("caption").text; }
    // Two fixed steps follow the move so that the physics can notice the body entering or leaving
    // a volume.
    void Run(const std::string& body, float x) {
        w.Move(body, x, 0, 0);
        w.Frames(2, kFrame);
    }
};

TEST(RaceTest, TheCountdownShowsItsFourTextsAndBothRacersStartAtFourSeconds) {
    RaceRig r(false);
    r.w.Get("race").SetActive(true);
    r.w.Frames(1, kFrame);
    float t = 0;
    float expected = 0;
    for (const char* text : {"3", "2", "1", "GO!!"}) {
        SCOPED_TRACE(text);
        // Each wait starts where the last one ended, so t adds up to the time since the race came
        // on, while expected grows by one step per text, starting at 0 for "3".
        t += r.Until([&] { return r.Caption() == text; });
        EXPECT_NEAR(t, expected, 2 * kFrame);
        EXPECT_TRUE(r.Active("caption"));
        EXPECT_FALSE(r.Flag("fumiko", "walk"));
        expected += RaceManager::kCountStep;
    }
    t += r.Until([&] { return !r.Active("caption"); });
    EXPECT_NEAR(t, 4.0f, 2 * kFrame);
    for (const char* racer : {"fumiko", "misako"}) {
        SCOPED_TRACE(racer);
        EXPECT_TRUE(r.Flag(racer, "walk"));
        EXPECT_TRUE(r.Bot(racer).enabled());
    }
    EXPECT_EQ(r.warnings.lines, std::vector<std::string>{});
}

TEST(RaceTest, TheFinishEndsItsRacersRunOnceAndTheFallVolumeTripsItsOwnRacer) {
    RaceRig r;
    // The race has to be under way first, or the checks on the brains would only see their
    // disabled start state.
    r.Until([&] { return r.Bot("fumiko").enabled(); });
    r.Run("walker", 10);
    EXPECT_FALSE(r.Flag("fumiko", "runend")) << "only racers set the volumes off";
    r.Run("runner", 10);
    EXPECT_TRUE(r.Flag("fumiko", "runend"));
    EXPECT_TRUE(r.Flag("fumiko", "win"));
    EXPECT_FALSE(r.Bot("fumiko").enabled());
    EXPECT_TRUE(r.Bot("misako").enabled());
    // A second entry sets the same again and nothing more.
    r.Run("runner", 0);
    r.Run("runner", 10);
    EXPECT_TRUE(r.Flag("fumiko", "win"));
    EXPECT_FALSE(r.Bot("fumiko").enabled());
    EXPECT_FALSE(r.Flag("misako", "win"));
    // The same body enters, yet misako falls: the volume names her.
    r.Run("runner", 20);
    EXPECT_TRUE(r.Flag("misako", "fall"));
    EXPECT_FALSE(r.Flag("fumiko", "fall"));
    EXPECT_TRUE(r.Bot("misako").enabled()) << "a fall leaves the racer's brain on";
    EXPECT_EQ(r.warnings.lines, std::vector<std::string>{});
}

}  // namespace
}  // namespace mf::test
