// Included files with their own id namespaces and list entries, prefab instances that add
// components and children, and "@/id" references to the scene's own objects.
#include <gtest/gtest.h>

#include "Fixtures.h"

namespace mf::test {
namespace {

const std::filesystem::path kScenes = std::filesystem::path(MARROWFEN_SOURCE_DIR) / "tests/fixtures/scenes";

// Only Slots is registered by name; the schema of this record is reached through the element type
// of Slots::switches, so it needs a Describe but no Register call.
struct SlotSwitches {
    std::vector<Ref<GameObject>> on;
    static void Describe(Schema<SlotSwitches>& s) { s.Field("on", &SlotSwitches::on); }
};

// A controller with per-file lists, as the play scene's level controller keeps them.
class Slots : public Component {
public:
    std::vector<std::string> names;
    std::vector<Ref<GameObject>> spots;
    std::vector<SlotSwitches> switches;
    // A plain int among the lists, so that the table below can aim an entry at a field that is not
    // a list and get a refusal.
    int single = 0;
    static void Describe(Schema<Slots>& s) {
        s.Field("names", &Slots::names)
            .Field("spots", &Slots::spots)
            .Field("switches", &Slots::switches)
            .Field("single", &Slots::single);
    }
};

// Each test calls this itself, so that it can also run alone. When tests share a process the same
// names are registered again, so registering has to stand being repeated.
void RegisterTypes() {
    RegisterFixtureTypes();
    TypeRegistry::Global().Register<Slots>("Slots");
}

// The scene around the included files: a controller whose lists have three entries each, the
// middle ones holding placeholders that the files replace.
std::string Shell(const std::string& includes) {
    // The text passed in is pasted into the children of "levels", so it must be one or more JSON
    // objects separated by commas. "levels" is the third root, which is why faults in the first
    // include are reported under /objects/2/children/0. Moving a root here shifts those paths and
    // the roots[] indices used by the tests.
    return R"({"objects": [
        {"id": "a"},
        {"id": "ctl", "components": [{"type": "Slots", "fields": {
            "names": ["zero", "placeholder", ""], "spots": ["@a", "@a", null],
            "switches": [{"on": ["@a"]}, {"on": ["@a", "@a"]}, {}]}}]},
        {"id": "levels", "children": [)" +
           includes + "]}]}";
}

// Searches below the object passed in, not the whole scene, and gives null when the id is not
// found; hence the null checks before a result is used.
GameObject* ById(GameObject& object, std::string_view id) { return FindBySceneId(object, id); }

TEST(SceneInclude, FilesFillTheirEntriesAndKeepTheirIdsApart) {
    RegisterTypes();
    SceneLoader loader(kScenes);
    // No engine takes part: the loader hands back staged roots owned by this variable, so it must
    // outlive every reference taken below. The second argument is the name that messages give to
    // the text.
    StagedScene staged = loader.LoadText(
        Shell(R"({"include": "levels/One", "id": "L1"}, {"include": "levels/Two", "id": "L2"})"),
        "shell.json");
    ASSERT_TRUE(staged.ok()) << staged.error;
    GameObject& a = *staged.roots[0];
    GameObject& ctl = *staged.roots[1];
    GameObject& levels = *staged.roots[2];
    // Both files call an object "spot"; each is reached through its include's id.
    GameObject* one = ById(levels, "L1/spot");
    GameObject* two = ById(levels, "L2/spot");
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    EXPECT_NE(one, two);
    EXPECT_EQ(ById(levels, "L1"), &levels.Child(0)) << "the include's id names the file's root";

    const Slots& slots = *ctl.GetComponent<Slots>();
    // Entry 0 keeps the shell's "zero", levels/One puts "one" over "placeholder" at entry 1, and
    // entry 2 goes from "" to "two". The list still has three entries, so filling replaces and
    // does not append.
    EXPECT_EQ(slots.names, (std::vector<std::string>{"zero", "one", "two"}));
    ASSERT_EQ(slots.spots.size(), 3u);
    EXPECT_EQ(slots.spots[0].Get(), &a) << "an entry no file fills keeps the scene's value";
    EXPECT_EQ(slots.spots[1].Get(), one);
    EXPECT_EQ(slots.spots[2].Get(), two);
    // The entry replaced the placeholder record whole, with references into its own file and
    // into the scene.
    ASSERT_EQ(slots.switches.size(), 3u);
    // The size alone proves little, since the placeholder also held two references, both "@a". The
    // next two checks tell the file's record from it.
    ASSERT_EQ(slots.switches[1].on.size(), 2u);
    EXPECT_EQ(slots.switches[1].on[0].Get(), one);
    EXPECT_EQ(slots.switches[1].on[1].Get(), &ctl);
    EXPECT_EQ(slots.switches[0].on[0].Get(), &a);
    // "@/ctl" inside the included file names the scene's controller.
    EXPECT_EQ(one->GetComponent<Recorder>()->target.Get(), &ctl);
}

TEST(SceneInclude, APrefabInstanceAddsComponentsAndChildrenThatNameTheOuterFile) {
    RegisterTypes();
    SceneLoader loader(kScenes);
    // "@post/bulb" goes through the instance's id because the bulb belongs to the prefab, while
    // "@flag" needs no prefix: that child is written in this text, although it ends up under the
    // instance.
    StagedScene staged = loader.LoadText(R"({"objects": [
        {"id": "ctl"},
        {"id": "post", "prefab": "prefabs/Lamp", "position": [1, 0, 0],
         "components": [{"type": "Idle", "fields": {"value": 4}},
                        {"type": "Recorder", "fields": {"label": "added", "target": "@ctl",
                                                        "targets": ["@post/bulb", "@flag"]}}],
         "children": [{"id": "flag"}],
         "overrides": {"bulb": {"children": [{"prefab": "prefabs/Marker", "id": "glow"}],
                                "components": [{"type": "Idle"}]}}}]})",
                                         "scene.json");
    ASSERT_TRUE(staged.ok()) << staged.error;
    GameObject& ctl = *staged.roots[0];
    GameObject& post = *staged.roots[1];
    // The prefab's root keeps its own component first and gains the instance's.
    ASSERT_EQ(post.Components().size(), 3u);
    EXPECT_EQ(post.GetComponent<Recorder>()->label, "lamp");
    EXPECT_EQ(post.GetComponent<Idle>()->value, 4);
    // GetComponent<Recorder> gives the first match, the prefab's own "lamp" Recorder at index 0.
    // The added one can only be told apart by position: index 1 is the Idle and index 2 the
    // Recorder, in the order the instance lists them.
    const auto* addedPtr = dynamic_cast<const Recorder*>(post.Components()[2].get());
    ASSERT_NE(addedPtr, nullptr);
    const Recorder& added = *addedPtr;
    EXPECT_EQ(added.label, "added");
    EXPECT_EQ(added.target.Get(), &ctl);
    ASSERT_EQ(added.targets.size(), 2u);
    EXPECT_EQ(added.targets[0].Get(), ById(post, "post/bulb"));
    // The added child is the outer file's "flag", below the prefab's own bulb.
    ASSERT_EQ(post.ChildCount(), 2u);
    EXPECT_EQ(post.Child(1).sceneId, "flag");
    EXPECT_EQ(added.targets[1].Get(), &post.Child(1));
    // The override added a component and a prefab child to the bulb; that prefab reaches the
    // scene's controller through "@/ctl".
    GameObject& bulb = post.Child(0);
    EXPECT_NE(bulb.GetComponent<Idle>(), nullptr);
    ASSERT_EQ(bulb.ChildCount(), 1u);
    EXPECT_EQ(bulb.Child(0).sceneId, "glow");
    EXPECT_EQ(bulb.Child(0).GetComponent<Recorder>()->target.Get(), &ctl);
}

TEST(SceneInclude, AFileCheckedOnItsOwnLeavesTheOuterSceneToItsScenes) {
    RegisterTypes();
    // levels/MissingOuter refers to "@/nobody", an id the surrounding scene does not have. The
    // strict loader refuses that; after LeaveOuterScene such a reference is left open and the same
    // text loads.
    const char* alone = R"({"objects": [{"include": "levels/MissingOuter", "id": "checked"}]})";
    SceneLoader strict(kScenes);
    EXPECT_NE(strict.LoadText(alone, "alone.json").error, "");
    SceneLoader lenient(kScenes);
    lenient.LeaveOuterScene();
    EXPECT_EQ(lenient.LoadText(alone, "alone.json").error, "");
    // Its own faults still count.
    EXPECT_NE(
        lenient.LoadText(R"({"objects": [{"include": "levels/Nothing", "id": "checked"}]})", "alone.json")
            .error,
        "");
}

// The text is a std::string because most cases build it with Shell when the program starts. The
// message must match in full, so a change in wording has to be made here too.
struct BadCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores, as GoogleTest demands.
    const char* name;
    std::string text;
    const char* message;
};

class BadIncludes : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadIncludes, AreRefusedWithOneMessage) {
    RegisterTypes();
    SceneLoader loader(kScenes);
    StagedScene staged = loader.LoadText(GetParam().text, "bad.json");
    std::string message = staged.error;
    const std::string fixtures = kScenes.string() + "/";
    // Cuts the absolute scenes folder out wherever it occurs, so that the expected texts hold on
    // any machine: "<folder>/levels/Far.json: ..." becomes "levels/Far.json: ...". Each pass
    // shortens the message by a piece that is never empty, so the loop ends.
    for (std::size_t at; (at = message.find(fixtures)) != std::string::npos;)
        message.erase(at, fixtures.size());
    EXPECT_EQ(message, GetParam().message);
    EXPECT_TRUE(staged.roots.empty());
}

// A message starts with the file at fault and a JSON Pointer into it. A bad include line is
// reported in bad.json, a bad entry in the included file that holds it. In a pointer "~1" stands
// for "/", so "/entries/@~1ctl#Slots/names" is the key "@/ctl#Slots" under "entries". In
// EntryIndexClash the two ids differ, L1 and L1b, so that the clash over entry 1 is the fault that
// shows and not a duplicate id.
const BadCase kBadIncludes[] = {
    {"UnknownInclude", Shell(R"({"include": "levels/Nothing", "id": "L9"})"),
     "bad.json: /objects/2/children/0/include: include \"levels/Nothing\" cannot be read: no such file or it "
     "cannot be opened"},
    {"IncludeOutside", Shell(R"({"include": "../secrets", "id": "L9"})"),
     "bad.json: /objects/2/children/0/include: an include name must be a path inside the scenes folder"},
    {"IncludeWithoutId", Shell(R"({"include": "levels/One"})"),
     "bad.json: /objects/2/children/0: an include needs an \"id\": the ids of its file are reached as "
     "\"id/…\""},
    {"IdClashAcrossLevels",
     Shell(R"({"include": "levels/One", "id": "L1"}, {"include": "levels/Two", "id": "L1"})"),
     "bad.json: /objects/2/children/1/id: duplicate id \"L1\""},
    {"EntryIndexClash",
     Shell(R"({"include": "levels/One", "id": "L1"}, {"include": "levels/AlsoOne", "id": "L1b"})"),
     "levels/AlsoOne.json: /entries/@~1ctl#Slots/names: entry 1 of \"names\" is already filled by "
     "levels/One.json"},
    {"EntryOutOfRange", Shell(R"({"include": "levels/Far", "id": "L7"})"),
     "levels/Far.json: /entries/@~1ctl#Slots/names: entry 7 is out of range: \"names\" of Slots holds 3"},
    {"EntryForANonListField", Shell(R"({"include": "levels/NotAList", "id": "L0"})"),
     "levels/NotAList.json: /entries/@~1ctl#Slots/single: \"single\" of Slots is not a list"},
    {"EntryForAnUnknownField", Shell(R"({"include": "levels/UnknownField", "id": "L0"})"),
     "levels/UnknownField.json: /entries/@~1ctl#Slots/nmes: unknown field \"nmes\" of Slots"},
    {"OuterObjectMissing", Shell(R"({"include": "levels/MissingOuter", "id": "L0"})"),
     "levels/MissingOuter.json: /object/components/0/fields/target: dangling reference \"@/nobody\": the "
     "scene "
     "has no object with the id \"nobody\""},
    {"OverrideOfAnUnknownField",
     R"({"objects": [{"prefab": "prefabs/Lamp", "overrides": {"lamp": {"fields": {"Recorder": {"lable": "x"}}}}}]})",
     "bad.json: /objects/0/overrides/lamp/fields/Recorder/lable: unknown field \"lable\" of Recorder"},
    {"AddedComponentOfUnknownType",
     R"({"objects": [{"prefab": "prefabs/Lamp", "components": [{"type": "Teleporter"}]}]})",
     "bad.json: /objects/0/components/0/type: unknown component type \"Teleporter\""},
    {"AddedChildNamesAnInnerIdWithoutItsInstance",
     R"({"objects": [{"prefab": "prefabs/Lamp", "id": "p", "children": [
        {"components": [{"type": "Recorder", "fields": {"target": "@bulb"}}]}]}]})",
     "bad.json: /objects/0/children/0/components/0/fields/target: dangling reference \"@bulb\": no object "
     "has "
     "the id \"bulb\""},
    {"GeneratedNoteNotAString", R"({"generated": true, "objects": []})",
     "bad.json: /generated: expected a string, got a boolean"},
};

// Names each test after its case instead of its index, so a failure reads ".../UnknownInclude" and
// stays the same when cases are added or moved.
INSTANTIATE_TEST_SUITE_P(Table, BadIncludes, ::testing::ValuesIn(kBadIncludes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mf::test
