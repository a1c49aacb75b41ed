// Every name a data file gives (sound clips, pictures, fonts, scenes) resolves inside the assets
// folder or is refused with a message; nothing outside it is ever read, through ".." , an absolute
// path or a symbolic link.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "physics/PhysicsFixtures.h"
#include "platform/AssetPath.h"
#include "platform/Engine.h"
#include "platform/SceneManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/device/Assets.h"
#include "platform/ui/TextRenderer.h"
#include "ui/UiTestSupport.h"

namespace mf {
namespace {
namespace fs = std::filesystem;

// A game folder in a fresh temporary place: game/assets/{scenes,audio}, with things to reach for
// beside it (outside.json, outside.wav) and links from inside to outside.
class MediaNamesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X characters in place, so the pattern has to be a writable
        // string; root_ takes the finished name only after the call succeeded.
        std::string pattern = (fs::temp_directory_path() / "marrowfen-names-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        assets_ = root_ / "game" / "assets";
        fs::create_directories(assets_ / "scenes");
        fs::create_directories(assets_ / "audio");
        Write(root_ / "outside.json", R"({ "objects": [ { "id": "evil" } ] })");
        Write(assets_ / "scenes" / "Home.json", R"({ "objects": [ { "id": "home" } ] })");
        // 960 samples at 48000 per second is a short clip, but enough to have a length above zero,
        // which is what the clip test looks at.
        std::vector<float> tone(960, 0.25f);
        ASSERT_TRUE(WriteWav(root_ / "outside.wav", 48000, tone));
        ASSERT_TRUE(WriteWav(assets_ / "audio" / "inside.wav", 48000, tone));
        fs::create_symlink(root_ / "outside.wav", assets_ / "audio" / "link.wav");
        // This link ends inside the folder and must keep working: a link is judged by where it
        // leads, not refused for being a link.
        fs::create_symlink(assets_ / "audio" / "inside.wav", assets_ / "audio" / "alias.wav");
        // With this folder link, up/outside.wav leaves the assets without any ".." in its name, so
        // checking the text of a name alone would not catch it.
        fs::create_directory_symlink(root_, assets_ / "up");
    }
    void TearDown() override {
        // The media root outlives the test, so it is reset before the folder it names is deleted.
        SetMediaRoot({});
        // The error_code overload keeps a failed cleanup from throwing out of TearDown.
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    static void Write(const fs::path& p, const std::string& text) { std::ofstream(p) << text; }

    fs::path root_, assets_;
};

TEST_F(MediaNamesTest, NamesResolveInsideTheFolderOrAreRefused) {
    struct Case {
        const char* name;
        bool inside;
    };
    // A name may step up as long as it ends inside: audio/../audio/inside.wav comes back to the
    // same file, while audio/../../outside.wav climbs one level above the assets.
    for (const Case& c : {Case{"audio/inside.wav", true}, Case{"audio/alias.wav", true},
                          Case{"audio/../audio/inside.wav", true}, Case{"audio/link.wav", false},
                          Case{"up/outside.wav", false}, Case{"../outside.wav", false},
                          Case{"/etc/passwd", false}, Case{"audio/../../outside.wav", false}}) {
        std::string error;
        const fs::path file = ResolveAsset(assets_, c.name, &error);
        // Exactly one of the two results is filled: a path with no message, or a message with an
        // empty path.
        EXPECT_EQ(!file.empty(), c.inside) << c.name << ": " << error;
        EXPECT_EQ(error.empty(), c.inside) << c.name;
    }
}

TEST_F(MediaNamesTest, ASceneNameLeavingTheScenesFolderLoadsNothing) {
    Engine engine{EngineConfig{assets_}};
    test::WarningLog log;
    // LoadNow returns an empty string on success and a message otherwise. Home is loaded first so
    // that a refused load can be seen to leave the active scene alone.
    ASSERT_EQ(engine.scenes().LoadNow("Home"), "");
    // Counted from assets/scenes, three steps up reach root_, where outside.json really exists, so
    // the first name would load a valid scene if it were followed.
    for (const char* name : {"../../../outside", "../../../../outside", "/etc/passwd"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(engine.scenes().LoadNow(name), "");
        EXPECT_EQ(engine.scenes().ActiveSceneName(), "Home");
        EXPECT_TRUE(log.Contains("scene name", "leave the assets folder") ||
                    log.Contains("scene name", "below the assets"));
    }
    EXPECT_EQ(ResolveScene(assets_ / "scenes", "Home"), assets_ / "scenes" / "Home.json");
}

TEST_F(MediaNamesTest, AClipNamedThroughALinkOutOfTheFolderPlaysAsSilenceWithOneMessage) {
    SetMediaRoot(assets_);
    test::WarningLog log;
    const AudioClip outside = AudioClip::Named("audio/link.wav");
    const AudioClip inside = AudioClip::Named("audio/alias.wav");
    EXPECT_EQ(outside.length(), 0.0f);
    EXPECT_GT(inside.length(), 0.0f);
    // One message for two clips: the refused link warns once, and neither the good alias nor
    // asking for the lengths adds another.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("symbolic link"), std::string::npos) << log.lines[0];
}

TEST_F(MediaNamesTest, AScenesClipOrPictureNameThatLeavesTheFolderFailsItsChecks) {
    struct Case {
        const char* component;
        const char* field;
        const char* name;
    };
    for (const Case& c :
         {Case{"AudioSource", "clip", "/etc/passwd"}, Case{"AudioSource", "clip", "../../outside.wav"},
          Case{"Image", "picture", "../secret.bmp"}, Case{"Image", "picture", "/tmp/x.bmp"}}) {
        SCOPED_TRACE(c.name);
        test::UiWorld world;
        // The case's component, field and name are spliced into a one-object scene, so the name is
        // met while loading the scene and not when a clip or picture is first used.
        const std::string error = world.Load(std::string(R"({ "objects": [ { "id": "o", "components": [
            { "type": "RectTransform" }, { "type": ")") +
                                             c.component + R"(", "fields": { ")" + c.field + R"(": ")" +
                                             c.name + R"(" } } ] } ] })");
        // The message has to quote the offending name as well as give the reason, so that whoever
        // edits the scene can find it.
        EXPECT_NE(error.find(c.name), std::string::npos) << error;
        EXPECT_NE(error.find("assets folder"), std::string::npos) << error;
    }
}

TEST_F(MediaNamesTest, AFontNameThatLeavesTheFontFolderFallsBackToTheDefault) {
    SetMediaRoot(assets_);
    test::WarningLog log;
    TextRenderer text;
    // The default's file is looked up first through the same call, which makes the comparison
    // independent of where fonts are installed.
    const std::string fallback = text.FontFile(TextRenderer::kDefaultFont);
    EXPECT_EQ(text.FontFile("../../../../../../usr/share/fonts/truetype/dejavu/DejaVuSans-Bold"), fallback);
    EXPECT_TRUE(log.Contains("font", "leave the assets folder"))
        << (log.lines.empty() ? "" : log.lines.front());
}

}  // namespace
}  // namespace mf
