// Walk-in scene switches and the switches released by confirming the level's info box.
#include <gtest/gtest.h>

#include "TriggerBody.h"
#include "platform/render/RenderComponents.h"

namespace mf::test {
namespace {

// A walk-in volume at the origin with a marker child and a minimap dot; "c" is on both lists, so
// it shows whether the off list comes second. The empty entry must be stepped over.
Json SwitchScene(const std::string& bodyTag, bool onStart) {
    Json fields = {{"onStart", onStart}, {"OnItems", {"@a", nullptr, "@b", "@c"}}, {"OffItems", {"@c"}}};
    return Json::array({
        Obj("switch",
            {Comp("BoxCollider", {{"isTrigger", true}, {"size", {2, 2, 2}}}), Comp("EnableDisable", fields),
             Comp("MinimapMarker")},
            {Obj("arrow"), Obj("ring")}),
        Inactive(Obj("a")),
        Inactive(Obj("b")),
        Obj("c"),
        Body("body", bodyTag),
    });
}

struct SwitchState {
    bool a, b, c;
    friend bool operator==(const SwitchState&, const SwitchState&) = default;
};
constexpr SwitchState kUntouched{false, false, true};
constexpr SwitchState kSwitched{true, true, false};

SwitchState Lists(TestWorld& w) { return {w.Active("a"), w.Active("b"), w.Active("c")}; }
bool MarkerShown(TestWorld& w) {
    return w.Active("arrow") && w.Active("ring") && w.Get("switch").GetComponent<MinimapMarker>()->active;
}
bool MarkerHidden(TestWorld& w) {
    return !w.Active("arrow") && !w.Active("ring") && !w.Get("switch").GetComponent<MinimapMarker>()->active;
}

TEST(EnableDisableTest, AnyBodyHidesTheMarkerButOnlyThePlayerAndBotsSwitchTheLists) {
    struct Case {
        const char* tag;
        bool switches;
    };
    for (const Case& c : {Case{"Player", true}, Case{"AI_Bot", true}, Case{"AI_Bot_Player", false},
                          Case{"Walker", false}, Case{"CutsceneCamera", false}, Case{"Untagged", false}}) {
        SCOPED_TRACE(c.tag);
        TestWorld w;
        w.Load(SwitchScene(c.tag, false));
        w.Frames(2);
        EXPECT_EQ(Lists(w), kUntouched) << "nothing switches before an entry without onStart";
        EXPECT_TRUE(MarkerShown(w));

        w.Move("body", 0, 0, 0);
        w.Frames(1);
        EXPECT_TRUE(MarkerHidden(w));
        EXPECT_EQ(Lists(w), c.switches ? kSwitched : kUntouched);
        EXPECT_TRUE(w.Active("switch")) << "the volume itself stays to act again";
    }
}

TEST(EnableDisableTest, OnStartSwitchesBeforeTheFirstFrameAndAgainAtEveryEntry) {
    TestWorld w;
    w.Load(SwitchScene("AI_Bot", true));
    w.Frames(1);
    EXPECT_EQ(Lists(w), kSwitched);
    EXPECT_TRUE(MarkerShown(w)) << "the start switch is not an entry";

    for (int entry = 0; entry < 2; ++entry) {
        SCOPED_TRACE(entry);
        w.Get("a").SetActive(false);
        w.Get("b").SetActive(false);
        w.Get("c").SetActive(true);
        w.Move("body", 0, 0, 0);
        w.Frames(2);
        EXPECT_EQ(Lists(w), kSwitched);
        w.Move("body", 0, 1, -30);
        w.Frames(2);
    }
}

// Two waiting switches; each lists its own pair of objects. Times in the level data: wait 1 s,
// "on" 0.5 s and "off" 2 s after the wait.
Json DelayScene(Json extraFirst = Json::object()) {
    auto delay = [](const std::string& n) {
        return Comp("OnOffDelay", {{"waitTime", 1.0},
                                   {"enableObject", true},
                                   {"onObjects", {"@on" + n, nullptr}},
                                   {"onTime", 0.5},
                                   {"disableObject", true},
                                   {"offObjects", {"@off" + n}},
                                   {"offTime", 2.0}});
    };
    Json first = delay("1");
    for (auto& [k, v] : extraFirst.items()) first["fields"][k] = v;
    return Json::array({Obj("delay1", {first}), Obj("delay2", {delay("2")}), Inactive(Obj("on1")),
                        Obj("off1"), Inactive(Obj("on2")), Obj("off2")});
}

// How many of the two pairs have had their "on" and their "off".
struct Fired {
    int on = 0, off = 0;
    friend bool operator==(const Fired&, const Fired&) = default;
};
Fired Count(TestWorld& w) {
    return {int(w.Active("on1")) + int(w.Active("on2")), int(!w.Active("off1")) + int(!w.Active("off2"))};
}

// From the frame the key is taken: "on" at 1.5 s, "off" at 3 s.
void ExpectOneRelease(TestWorld& w, Fired before) {
    w.Frames(1);
    EXPECT_EQ(Store::GetInt("InfoBox"), 1) << "the release is taken at once";
    w.Seconds(1.4f);
    EXPECT_EQ(Count(w), before);
    w.Seconds(0.2f);
    EXPECT_EQ(Count(w), (Fired{before.on + 1, before.off}));
    w.Seconds(1.3f);
    EXPECT_EQ(Count(w), (Fired{before.on + 1, before.off}));
    w.Seconds(0.2f);
    EXPECT_EQ(Count(w), (Fired{before.on + 1, before.off + 1}));
}

void ResetPairs(TestWorld& w) {
    for (const char* id : {"on1", "on2"}) w.Get(id).SetActive(false);
    for (const char* id : {"off1", "off2"}) w.Get(id).SetActive(true);
}

TEST(OnOffDelayTest, EachConfirmationReleasesOneWaitingSwitchAndNoneWithout) {
    TestWorld w;
    Store::SetInt("InfoBox", 1);  // an info box is showing
    w.Load(DelayScene());
    w.Seconds(5.0f);
    EXPECT_EQ(Count(w), (Fired{0, 0}));

    // Both stay in the scene, so every later confirmation is taken again.
    for (int confirmation = 0; confirmation < 3; ++confirmation) {
        SCOPED_TRACE(confirmation);
        ResetPairs(w);
        Store::SetInt("InfoBox", 0);  // as the level controller stores a confirmation
        ExpectOneRelease(w, {0, 0});
        EXPECT_EQ(w.Active("on1"), !w.Active("off1")) << "one switch does both of its calls";
        w.Seconds(5.0f);
        EXPECT_EQ(Count(w), (Fired{1, 1})) << "no confirmation, no release";
    }
}

TEST(OnOffDelayTest, WithNothingStoredYetTheFirstFrameTakesTheRelease) {
    TestWorld w;
    w.Load(DelayScene());
    ExpectOneRelease(w, {0, 0});
    w.Seconds(5.0f);
    EXPECT_EQ(Count(w), (Fired{1, 1}));
}

TEST(OnOffDelayTest, EachCallActsOnlyWhenItsFlagIsSetAndTimesDefaultToOneSecond) {
    struct Case {
        bool enable, disable;
        bool onShown, offHidden;
    };
    for (const Case& c : {Case{true, false, true, false}, Case{false, true, false, true}}) {
        SCOPED_TRACE(c.enable);
        TestWorld w;
        Store::SetInt("InfoBox", 1);
        Json fields = {{"waitTime", 0.5},
                       {"enableObject", c.enable},
                       {"onObjects", {"@on"}},
                       {"disableObject", c.disable},
                       {"offObjects", {"@off"}}};
        w.Load(Json::array({Obj("delay", {Comp("OnOffDelay", fields)}), Inactive(Obj("on")), Obj("off")}));
        w.Frames(1);
        Store::SetInt("InfoBox", 0);
        w.Frames(1);
        w.Seconds(1.4f);
        EXPECT_FALSE(w.Active("on"));
        EXPECT_TRUE(w.Active("off"));
        w.Seconds(0.2f);
        EXPECT_EQ(w.Active("on"), c.onShown);
        EXPECT_EQ(!w.Active("off"), c.offHidden);
    }
}

}  // namespace
}  // namespace mf::test
