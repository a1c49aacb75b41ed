/*
 * Checks the way from scene text to live objects: text is read into staged roots or refused with
 * one message, and staged roots then become the running scene. Tests of the first half call a
 * SceneLoader directly, without needing an engine; tests of the second go through engine.scenes(),
 * which swaps scenes at the end of a frame, at once or after a background read. Component types
 * must be in the global TypeRegistry before a text that names them is loaded. The journal of
 * component calls is shared between tests, so those that read it empty it first.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "Fixtures.h"
#include "platform/SceneDump.h"
#include "platform/SceneManager.h"

namespace mf::test {
namespace {

// The engine gets this folder as its assets directory, while a loader used directly gets the
// "scenes" folder below it. Passing one for the other makes every prefab name fail to resolve.
const std::filesystem::path kFixtures = std::filesystem::path(MARROWFEN_SOURCE_DIR) / "tests" / "fixtures";

EngineConfig FixtureConfig() {
    EngineConfig config;
    config.assetsDir = kFixtures;
    return config;
}

TEST(SceneLoader, PrefabInstancesWithOverridesAndReferencesAcrossThem) {
    RegisterFixtureTypes();
    Engine engine(FixtureConfig());
    // An empty string means success; anything else is the message. The fatal check prints it and
    // stops before the roots are indexed.
    ASSERT_EQ(engine.scenes().LoadNow("Street"), "");
    ASSERT_EQ(engine.Roots().size(), 3u);
    GameObject& left = *engine.Roots()[0];
    GameObject& right = *engine.Roots()[1];
    GameObject& sign = *engine.Roots()[2];
    EXPECT_EQ(left.name, "Lamp");
    EXPECT_EQ(left.tag, "Prop");
    EXPECT_EQ(left.transform().position(), glm::vec3(-3, 0, 0));
    EXPECT_EQ(right.Child(0).transform().position(), glm::vec3(3, 2, 0));
    EXPECT_FALSE(right.Child(0).activeSelf());
    EXPECT_TRUE(left.Child(0).activeSelf());

    Recorder& leftLamp = *left.GetComponent<Recorder>();
    Recorder& rightLamp = *right.GetComponent<Recorder>();
    EXPECT_EQ(leftLamp.target.Get(), &left.Child(0));  // each instance points into itself
    EXPECT_EQ(rightLamp.target.Get(), &right.Child(0));
    EXPECT_EQ(rightLamp.label, "right lamp");
    ASSERT_EQ(rightLamp.targets.size(), 2u);
    // A reference from one prefab instance into another: both instances have a bulb, and the id of
    // the left one decides which is meant.
    EXPECT_EQ(rightLamp.targets[0].Get(), &left.Child(0));
    EXPECT_EQ(rightLamp.targets[1].Get(), &sign);
    Recorder& signRec = *sign.GetComponent<Recorder>();
    // A disabled component still has its fields filled and its references resolved, as the next
    // two checks show.
    EXPECT_FALSE(signRec.enabled());
    EXPECT_EQ(signRec.target.Get(), &right);
    EXPECT_EQ(signRec.count, 3);
    EXPECT_NEAR(sign.transform().eulerAngles().y, 90, 1e-3);
    EXPECT_EQ(engine.SceneName(), "Street");
}

TEST(SceneLoader, DumpWritesEveryReflectedFieldWithReferencesById) {
    RegisterFixtureTypes();
    Engine engine(FixtureConfig());
    ASSERT_EQ(engine.scenes().LoadNow("Street"), "");
    Json dump = DumpScene(engine);
    EXPECT_EQ(dump["scene"], "Street");
    // "objects" follows the order of the scene's roots, so 1 is the right lamp and 2 the sign.
    // These names are references into dump, which must stay alive and unchanged while they are
    // used.
    const Json& sign = dump["objects"][2];
    EXPECT_EQ(sign["id"], "sign");
    const Json& fields = sign["components"][0]["fields"];
    EXPECT_EQ(sign["components"][0]["type"], "Recorder");
    EXPECT_EQ(sign["components"][0]["enabled"], false);
    EXPECT_EQ(fields["target"], "@right");
    EXPECT_EQ(fields["count"], 3);
    // References come out in the form a scene file takes them, the one into a prefab instance with
    // the instance's id in front.
    EXPECT_EQ(dump["objects"][1]["components"][0]["fields"]["targets"], Json::array({"@left/bulb", "@sign"}));
}

struct BadScene {
    const char* name;
    const char* text;
    const char* message;
};

class BadScenes : public ::testing::TestWithParam<BadScene> {};

TEST_P(BadScenes, AreRefusedWithOneMessageAndNothingGoesLive) {
    RegisterFixtureTypes();
    Journal().clear();
    Engine engine(FixtureConfig());
    // A running scene is set up first so the test can show that it survives. Its one object has no
    // components, so any journal entry found later must come from the bad scene.
    ASSERT_EQ(LoadSceneText(engine, R"({"objects": [{"id": "keep"}]})"), "");
    SceneLoader loader(kFixtures / "scenes");
    StagedScene staged = loader.LoadText(GetParam().text, "bad.json");
    std::string message = staged.error;
    const std::string fixtures = (kFixtures / "scenes").string() + "/";
    // The folder of this checkout is cut out of the message wherever it occurs, so that the table
    // can hold "prefabs/LoopB.json: ..." whatever the machine.
    for (std::size_t at; (at = message.find(fixtures)) != std::string::npos;)
        message.erase(at, fixtures.size());
    EXPECT_EQ(message, GetParam().message);
    EXPECT_TRUE(staged.roots.empty());
    EXPECT_TRUE(Journal().empty()) << "a component of a bad scene was awoken";
    ASSERT_EQ(engine.Roots().size(), 1u);
    // The text gives the object an id and no name, so the name was taken from the id.
    EXPECT_EQ(engine.Roots()[0]->name, "keep");
}

// Paths count from 0 and point at the value at fault, or at the key when the key itself is
// unknown. A fault inside a prefab is reported under the prefab's file, as in
// NumberBeyondADoubleInAPrefab. The wording after "not valid JSON" comes from the JSON library, so
// a change of library can alter it. In NotJson the text is 13 characters long and the parser
// reports column 14, just past its end. 1e999 overflows because a double ends near 1.8e308.
const BadScene kBadScenes[] = {
    {"NotJson", R"({"objects": [)",
     "bad.json: /: not valid JSON: parse error at line 1, column 14: syntax error while parsing value - "
     "unexpected end of input; expected '[', '{', or "
     "a literal"},
    {"NumberBeyondADouble", R"({"objects": [{"position": [1e999, 0, 0]}]})",
     "bad.json: /: not valid JSON: number overflow parsing '1e999'"},
    {"NumberBeyondADoubleInAPrefab", R"({"objects": [{"prefab": "prefabs/FarAway"}]})",
     "prefabs/FarAway.json: /: not valid JSON: number overflow parsing '1e999'"},
    {"NoObjects", R"({"things": []})", "bad.json: /things: unknown key \"things\" in a scene file"},
    {"UnknownType", R"({"objects": [{"components": [{"type": "Teleporter"}]}]})",
     "bad.json: /objects/0/components/0/type: unknown component type \"Teleporter\""},
    {"UnknownField", R"({"objects": [{"components": [{"type": "Recorder", "fields": {"lable": "x"}}]}]})",
     "bad.json: /objects/0/components/0/fields/lable: unknown field \"lable\" of Recorder"},
    {"WrongType", R"({"objects": [{"components": [{"type": "Recorder", "fields": {"count": "three"}}]}]})",
     "bad.json: /objects/0/components/0/fields/count: expected a whole number, got a string"},
    {"Fraction", R"({"objects": [{"components": [{"type": "Recorder", "fields": {"count": 2.5}}]}]})",
     "bad.json: /objects/0/components/0/fields/count: expected a whole number, got a fraction"},
    {"WrongElement",
     R"({"objects": [{"id": "a"}, {"components": [{"type": "Recorder", "fields": {"targets": ["@a", 4]}}]}]})",
     "bad.json: /objects/1/components/0/fields/targets/1: expected a reference \"@id\", got a number"},
    {"Dangling",
     R"({"objects": [{"children": [{"components": [{"type": "Recorder", "fields": {"target": "@nobody"}}]}]}]})",
     "bad.json: /objects/0/children/0/components/0/fields/target: dangling reference \"@nobody\": no object "
     "has the "
     "id \"nobody\""},
    {"NotARef", R"({"objects": [{"components": [{"type": "Recorder", "fields": {"target": "nobody"}}]}]})",
     "bad.json: /objects/0/components/0/fields/target: expected a reference \"@id\" or \"@id#Type\", got "
     "\"nobody\""},
    {"ComponentOnObjectRef",
     R"({"objects": [{"id": "a", "components": [{"type": "Recorder", "fields": {"target": "@a#Recorder"}}]}]})",
     "bad.json: /objects/0/components/0/fields/target: reference \"@a#Recorder\": an object reference cannot "
     "name a "
     "component (\"#Recorder\")"},
    {"DuplicateId", R"({"objects": [{"id": "a"}, {"children": [{"id": "a"}]}]})",
     "bad.json: /objects/1/children/0/id: duplicate id \"a\""},
    {"BadPosition", R"({"objects": [{"position": [1, 2]}]})",
     "bad.json: /objects/0/position: expected an array of 3 numbers, got an array of 2"},
    {"BadActive", R"({"objects": [{"active": "yes"}]})",
     "bad.json: /objects/0/active: expected a boolean, got a string"},
    {"UnknownObjectKey", R"({"objects": [{"colour": "red"}]})",
     "bad.json: /objects/0/colour: unknown key \"colour\" in an object"},
    {"PrefabCycle", R"({"objects": [{"prefab": "prefabs/LoopA"}]})",
     "prefabs/LoopB.json: /object/children/0/prefab: prefab cycle: prefabs/LoopA -> prefabs/LoopB -> "
     "prefabs/LoopA"},
    {"MissingPrefab", R"({"objects": [{"prefab": "prefabs/Nothing"}]})",
     "bad.json: /objects/0/prefab: prefab \"prefabs/Nothing\" cannot be read: no such file or it cannot be "
     "opened"},
    {"PrefabOutside", R"({"objects": [{"prefab": "../../secrets"}]})",
     "bad.json: /objects/0/prefab: a prefab name must be a path inside the scenes folder"},
    {"OverrideUnknownId",
     R"({"objects": [{"prefab": "prefabs/Lamp", "overrides": {"wick": {"active": false}}}]})",
     "bad.json: /objects/0/overrides/wick: prefab \"prefabs/Lamp\" has no object with the id \"wick\""},
    {"OverrideFieldType",
     R"({"objects": [{"prefab": "prefabs/Lamp", "overrides": {"lamp": {"fields": {"Recorder": {"count": true}}}}}]})",
     "bad.json: /objects/0/overrides/lamp/fields/Recorder/count: expected a whole number, got a boolean"},
    {"OverrideMissingComponent",
     R"({"objects": [{"prefab": "prefabs/Lamp", "overrides": {"bulb": {"fields": {"Recorder": {}}}}}]})",
     "bad.json: /objects/0/overrides/bulb/fields/Recorder: the object has no Recorder component"},
};

// The case names become test names, so they must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Table, BadScenes, ::testing::ValuesIn(kBadScenes),
                         [](const auto& info) { return std::string(info.param.name); });

// Nesting is bounded before parsing, so a deep file is one message and not a stack overflow in
// the parser or in building the objects; brackets inside strings do not count.
TEST(SceneLoader, NestingDeeperThanTheLimitIsRefusedBeforeParsing) {
    RegisterFixtureTypes();
    Engine engine(FixtureConfig());
    SceneLoader loader(kFixtures / "scenes");
    // Each level opens "{" and "[" and closes both again, around an empty innermost list.
    // nested(100) is 2 + 2 * 100 = 202 deep, within the 256 allowed, and nested(30000) is 60002
    // deep.
    auto nested = [](int levels) {
        std::string text = R"({"objects": [)";
        for (int i = 0; i < levels; ++i) text += R"({"children": [)";
        for (int i = 0; i < levels; ++i) text += "]}";
        return text + "]}";
    };
    // Two brackets per child level, two more for the file's own object and list.
    EXPECT_EQ(loader.LoadText(nested(100), "ok.json").error, "");
    EXPECT_EQ(loader.LoadText(nested(30000), "deep.json").error,
              "deep.json: /: nested deeper than 256 levels");
    // If brackets inside the string were counted, these 5000 would go far over the limit; the load
    // succeeds, so they are not.
    const std::string brackets(5000, '[');
    EXPECT_EQ(loader.LoadText(R"({"objects": [{"name": ")" + brackets + R"("}]})", "name.json").error, "");
}

TEST(SceneLoader, AFileTooLargeOrNotAFileIsRefusedBeforeReading) {
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folder.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("marrowfen-loader-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string text;
    {
        // The inner block closes the stream, which writes out what is still buffered; file_size
        // below would otherwise see a shorter file.
        std::ofstream big(dir / "big.json", std::ios::binary);
        big << R"({"objects": [], "pad": ")";
        // The padding alone is as long as the limit, and the JSON around it adds 24 bytes in front
        // and 2 behind, so the file is 26 bytes too large.
        big << std::string(SceneLoader::kMaxFileBytes, ' ') << R"("})";
    }
    const std::uintmax_t size = std::filesystem::file_size(dir / "big.json");
    EXPECT_EQ(SceneLoader::ReadText(dir / "big.json", text),
              "the file is " + std::to_string(size) + " bytes, more than the " +
                  std::to_string(SceneLoader::kMaxFileBytes) + " a data file may have");
    // Opening a pipe for reading normally blocks until a writer comes, and none does here. The
    // kind of file must therefore be checked before it is opened; if that order were lost, this
    // test would hang and not fail.
    ASSERT_EQ(::mkfifo((dir / "pipe.json").c_str(), 0600), 0);
    EXPECT_EQ(SceneLoader::ReadText(dir / "pipe.json", text), "not a regular file");
    EXPECT_EQ(SceneLoader::ReadText(dir, text), "not a regular file");
    // The same string went into all three calls, so none of the refusals left any content in it.
    EXPECT_TRUE(text.empty());
    std::filesystem::remove_all(dir);
}

TEST(SceneManager, LoadTakesEffectAtTheEndOfTheFrameAndSurvivorsStay) {
    RegisterFixtureTypes();
    Journal().clear();
    Engine engine(FixtureConfig());
    ASSERT_EQ(LoadSceneText(engine, R"({"objects": [
        {"id": "music", "components": [{"type": "Recorder", "fields": {"label": "music", "recordFrames": false}}]},
        {"id": "level", "components": [{"type": "Recorder", "fields": {"label": "level", "recordFrames": false}}]}]})"),
              "");
    // Marks the "music" object to outlive scene changes; "level" is left unmarked and goes with
    // its scene.
    engine.DontDestroyOnLoad(*engine.Roots()[0]);
    engine.Frame(0.1f);
    // Drops what the first frame and the loading wrote, so that entries 0 and 1 below are the
    // first calls made after the change was asked for.
    Journal().clear();
    // Only asks for the change. The old scene, which LoadSceneText named "Test", stays in place
    // until the end of the next frame.
    engine.scenes().Load("Street");
    EXPECT_EQ(engine.SceneName(), "Test");
    engine.Frame(0.1f);
    EXPECT_EQ(engine.SceneName(), "Street");
    // The surviving "music" plus the three roots of Street, with the survivor in front.
    ASSERT_EQ(engine.Roots().size(), 4u);
    EXPECT_EQ(engine.Roots()[0]->name, "music");
    // The old scene is taken down before anything else enters the journal, OnDisable before
    // OnDestroy, and "music" gets neither call ahead of them.
    EXPECT_EQ(Journal()[0], "level:OnDisable");
    EXPECT_EQ(Journal()[1], "level:OnDestroy");
}

TEST(SceneManager, ABadSceneLeavesTheRunningSceneAlone) {
    RegisterFixtureTypes();
    Engine engine(FixtureConfig());
    ASSERT_EQ(engine.scenes().LoadNow("Street"), "");
    // The failing load is expected, so its log lines are swallowed. SetLogSink hands back the sink
    // it replaces, which is put back before the checks so that the rest of the run logs as usual.
    LogSink previous = SetLogSink([](LogLevel, std::string_view) {});
    std::string error = engine.scenes().LoadNow("Nowhere");
    SetLogSink(previous);
    // Only part of the message is compared, because the path in front of the file name depends on
    // the machine.
    EXPECT_NE(error.find("Nowhere.json: no such file"), std::string::npos);
    EXPECT_EQ(engine.SceneName(), "Street");
    EXPECT_EQ(engine.Roots().size(), 3u);
}

TEST(SceneManager, BackgroundLoadReportsProgressAndWaitsForActivation) {
    RegisterFixtureTypes();
    Engine engine(FixtureConfig());
    auto op = engine.scenes().LoadAsync("Street");
    // Has to be set before the first frame runs, or a file that is read quickly could go live
    // before the checks for the waiting state.
    op->allowSceneActivation = false;
    // The file is read on another thread: give it up to five seconds of real time.
    for (int i = 0; i < 5000 && op->progress() < 0.9f; ++i) {
        engine.Frame(0.01f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    // A further frame without permission must not activate the scene: the engine began empty and
    // still has no roots.
    engine.Frame(0.01f);
    EXPECT_EQ(engine.Roots().size(), 0u);
    op->allowSceneActivation = true;
    engine.Frame(0.01f);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(engine.SceneName(), "Street");
}

// The first copy to awake records itself and is kept across scene changes; a later one finds the
// handle filled and destroys its own object.
class Singleton : public Component {
public:
    // Static, so it is shared by the whole process and outlives any one engine.
    static inline Ref<Singleton> Instance;
    void Awake() override {
        if (Instance) {
            gameObject().OwnerEngine()->Destroy(gameObject());
            // Without this return the second copy would go on to overwrite Instance with itself,
            // although its object is about to be destroyed.
            return;
        }
        Instance = this;
        gameObject().OwnerEngine()->DontDestroyOnLoad(gameObject());
    }
};

TEST(SceneManager, SecondCopyOfASingletonRemovesItselfAtCreation) {
    Engine engine(FixtureConfig());
    GameObject& first = engine.CreateObject("first");
    first.AddComponent<Singleton>();
    engine.Frame(0.1f);
    engine.CreateObject("second").AddComponent<Singleton>();
    engine.Frame(0.1f);
    ASSERT_EQ(engine.Roots().size(), 1u);
    EXPECT_EQ(Singleton::Instance.Get(), first.GetComponent<Singleton>());
    // The engine is destroyed when the test ends but the static handle is not; clearing it keeps a
    // repeated run from starting with a handle to this one.
    Singleton::Instance.Reset();
}

}  // namespace
}  // namespace mf::test

namespace mf::test {
namespace {

// A per-level record with two object lists, as level controllers keep them.
struct Switches {
    std::vector<Ref<GameObject>> on;
    std::vector<Ref<GameObject>> off;
    // Keeps 0 when a record leaves "delay" out, just as absent lists stay empty. The scene in the
    // Records test relies on both.
    float delay = 0;
    static void Describe(Schema<Switches>& s) {
        s.Field("on", &Switches::on).Field("off", &Switches::off).Field("delay", &Switches::delay);
    }
};

// Holds the same record in a list and on its own, so that loading and copying are checked for both
// shapes.
class LevelSwitches : public Component {
public:
    std::vector<Switches> levels;
    Switches extra;
    static void Describe(Schema<LevelSwitches>& s) {
        s.Field("levels", &LevelSwitches::levels).Field("extra", &LevelSwitches::extra);
    }
};

class Door : public Component {
public:
    Ref<GameObject> hinge;
    Ref<GameObject> sign;
    static void Describe(Schema<Door>& s) {
        // Required takes the member and not a name; the message still says "hinge", the name given
        // by the Field call before it. "sign" is not required and may be null.
        s.Field("hinge", &Door::hinge).Required(&Door::hinge).Field("sign", &Door::sign);
    }
};

TEST(SceneLoader, RequiredReferencesMustBeFilled) {
    TypeRegistry::Global().Register<Door>("Door");
    // The folder can be a made-up one because these texts name no prefab or include, so nothing is
    // read from it.
    SceneLoader loader("unused");
    EXPECT_EQ(
        loader
            .LoadText(
                R"({"objects": [{"id": "h", "components": [{"type": "Door", "fields": {"hinge": "@h"}}]}]})",
                "door.json")
            .error,
        "");
    // The null "sign" is accepted; the fault is the absent "hinge". As that field does not occur
    // in the text, the path stops at the component.
    EXPECT_EQ(
        loader
            .LoadText(
                R"({"objects": [{"children": [{"components": [{"type": "Door", "fields": {"sign": null}}]}]}]})",
                "door.json")
            .error,
        "door.json: /objects/0/children/0/components/0: Door needs \"hinge\": the reference is required and "
        "empty");
}

// A type's own check of its values: it runs after the whole scene is read (a list an included
// file fills counts), also on a component whose references point outside a file checked alone,
// and a derived type inherits its base's check.
class Fuse : public Component {
public:
    // The default passes the check, so a case that sets only "steps" gets past the first test in
    // Sane and is judged by the second.
    float seconds = 1;
    std::vector<int> steps;
    Ref<GameObject> bomb;
    static void Describe(Schema<Fuse>& s) {
        s.Field("seconds", &Fuse::seconds)
            .Field("steps", &Fuse::steps)
            .Field("bomb", &Fuse::bomb)
            .Check(&Fuse::Sane);
    }
    // Returns the first fault found, or an empty string when the values are fine. The loader puts
    // the file, the path and the type's name in front, so the text here starts with the field.
    std::string Sane() const {
        // The cast makes the message read "got -3" and not "got -3.000000".
        if (seconds <= 0)
            return "\"seconds\" must be above 0, got " + std::to_string(static_cast<int>(seconds));
        if (steps.size() > 3) return "at most 3 \"steps\"";
        return "";
    }
};
class LongFuse : public Fuse {
public:
    // Base<Fuse> brings in the fields as well as the check, and the message names the derived
    // type: "LongFuse: at most 3 ...".
    static void Describe(Schema<LongFuse>& s) { s.Base<Fuse>(); }
};

TEST(SceneLoader, ATypesOwnCheckRejectsValuesThatMakeNoSense) {
    TypeRegistry::Global().Register<Fuse>("Fuse");
    TypeRegistry::Global().Register<LongFuse>("LongFuse");
    SceneLoader loader("unused");
    // Wraps the fields in a scene with one object, "f", so "@f" in a case refers to the object
    // that holds the component itself.
    auto load = [&](const std::string& type, const std::string& fields) {
        return loader
            .LoadText(R"({"objects": [{"id": "f", "components": [{"type": ")" + type + R"(", "fields": )" +
                          fields + "}]}]}",
                      "fuse.json")
            .error;
    };
    const struct {
        const char* type;
        const char* fields;
        const char* error;  // "" when the scene loads
    } cases[] = {
        {"Fuse", R"({"seconds": 2, "steps": [1, 2], "bomb": "@f"})", ""},
        {"Fuse", R"({"seconds": 0})",
         R"(fuse.json: /objects/0/components/0: Fuse: "seconds" must be above 0, got 0)"},
        {"Fuse", R"({"seconds": -3, "bomb": "@f"})",
         R"(fuse.json: /objects/0/components/0: Fuse: "seconds" must be above 0, got -3)"},
        {"LongFuse", R"({"steps": [1, 2, 3, 4]})",
         R"(fuse.json: /objects/0/components/0: LongFuse: at most 3 "steps")"},
    };
    for (const auto& c : cases) EXPECT_EQ(load(c.type, c.fields), c.error) << c.fields;
    // A file checked on its own, its play-scene references left open, is still checked.
    SceneLoader alone("unused");
    // Without this the reference "@/Elsewhere" would be refused as dangling and the check on
    // "seconds" would not be what the test sees.
    alone.LeaveOuterScene();
    EXPECT_EQ(
        alone
            .LoadText(
                R"({"objects": [{"id": "f", "components": [{"type": "Fuse", "fields": {"seconds": 0, "bomb": "@/Elsewhere"}}]}]})",
                "fuse.json")
            .error,
        R"(fuse.json: /objects/0/components/0: Fuse: "seconds" must be above 0, got 0)");
}

TEST(Records, NestedRecordsLoadCopyAndReportTheirFaults) {
    TypeRegistry::Global().Register<LevelSwitches>("LevelSwitches");
    Engine engine;
    // "ctl/inner" is here simply the id written on the child, slash included; no prefab or include
    // puts the first part in front.
    const char* scene = R"({"objects": [
        {"id": "a"}, {"id": "b"},
        {"id": "ctl", "components": [{"type": "LevelSwitches", "fields": {
            "levels": [{"on": ["@a"], "off": ["@b", "@ctl/inner"]}, {"delay": 2.5}],
            "extra": {"on": ["@ctl/inner"]}}}],
         "children": [{"id": "ctl/inner"}]}
    ]})";
    ASSERT_EQ(LoadSceneText(engine, scene), "");
    GameObject& ctl = *engine.Roots()[2];
    auto& sw = *ctl.GetComponent<LevelSwitches>();
    ASSERT_EQ(sw.levels.size(), 2u);
    EXPECT_EQ(sw.levels[0].on[0].Get(), engine.Roots()[0].get());
    EXPECT_EQ(sw.levels[0].off[1].Get(), &ctl.Child(0));
    EXPECT_FLOAT_EQ(sw.levels[1].delay, 2.5f);
    // A copy's records point at the copy's own child, and outside objects stay as they were.
    GameObject& copy = engine.Instantiate(ctl);
    auto& copied = *copy.GetComponent<LevelSwitches>();
    EXPECT_EQ(copied.extra.on[0].Get(), &copy.Child(0));
    EXPECT_EQ(copied.levels[0].on[0].Get(), engine.Roots()[0].get());

    SceneLoader loader("unused");
    // The empty record at index 0 is valid, so the path must name index 1. The message calls the
    // record "Switches" although no Register call gives it that name.
    StagedScene bad = loader.LoadText(
        R"({"objects": [{"components": [{"type": "LevelSwitches", "fields": {"levels": [{}, {"of": []}]}}]}]})",
        "bad.json");
    EXPECT_EQ(bad.error,
              "bad.json: /objects/0/components/0/fields/levels/1/of: unknown field \"of\" of Switches");
}

}  // namespace
}  // namespace mf::test
