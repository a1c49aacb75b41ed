// The same command line, seed and timeline give the same game, byte for byte: the headless game
// walks the front end with its ads (splash, daily reward, selector, an interstitial closed, the
// first level) twice and the two dumps are compared whole.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "RunGame.h"

namespace mf {
namespace {

namespace fs = std::filesystem;
using test::ReadAll;
using test::RunGame;

// With 0.02 s frames: the splash hands over to the menu at about 3.5 s, the reward is collected,
// the menu's loading bar brings up the selector, the first level's button shows an interstitial
// over the loading screen, and its close button lets the play scene come up.
const char* const kFrontEndFlow = R"({ "events": [
  {"t": 4.0, "tap": "Day0"},
  {"t": 5.0, "tap": "SuccessOK"},
  {"t": 6.0, "tap": "PlayButton"},
  {"t": 8.0, "tap": "Level00"},
  {"t": 9.0, "tap": "AdCloseButton"}
] })";
constexpr int kInterstitialUpFrame = 440;  // 8.8 s
constexpr int kEndFrame = 600;             // 12 s

const nlohmann::json* FindNamed(const nlohmann::json& objects, const std::string& name) {
    if (!objects.is_array()) return nullptr;
    for (const nlohmann::json& o : objects) {
        if (o.value("name", "") == name) return &o;
        if (auto children = o.find("children"); children != o.end())
            if (const nlohmann::json* found = FindNamed(*children, name)) return found;
    }
    return nullptr;
}

const nlohmann::json* FieldsOf(const nlohmann::json* object, const std::string& type) {
    if (!object || !object->contains("components")) return nullptr;
    for (const nlohmann::json& c : (*object)["components"])
        if (c.value("type", "") == type && c.contains("fields")) return &c["fields"];
    return nullptr;
}

class ReproducibleRun : public ::testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() / ("marrowfen-repro-" + std::to_string(getpid()));
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(dir / "flow.json") << kFrontEndFlow;
    }
    void TearDown() override { fs::remove_all(dir); }

    // One fresh install (its own data folder) played for frames on the simulated ad network (or
    // with ads as given); returns the dump's text.
    std::string Play(const std::string& name, int frames, const std::string& ads = "simulated",
                     const std::string& flow = "flow.json") {
        const fs::path dump = dir / (name + ".json"), err = dir / (name + ".err");
        const std::vector<std::string> args = {"--headless",
                                               "--frames",
                                               std::to_string(frames),
                                               "--fixed-dt",
                                               "0.02",
                                               "--seed",
                                               "7",
                                               "--ads",
                                               ads,
                                               "--input",
                                               (dir / flow).string(),
                                               "--data-dir",
                                               (dir / (name + "-data")).string(),
                                               "--dump",
                                               dump.string()};
        EXPECT_EQ(RunGame(args, err), 0) << ReadAll(err);
        const std::string log = ReadAll(err);
        // A tap on something not on screen warns: every step of the flow found its button.
        EXPECT_EQ(log.find("[warning]"), std::string::npos) << name << ": " << log;
        EXPECT_EQ(log.find("[error]"), std::string::npos) << name << ": " << log;
        return ReadAll(dump);
    }
};

TEST_F(ReproducibleRun, TheFrontEndFlowWithAdsGivesTheSameDumpTwice) {
    const nlohmann::json midway = nlohmann::json::parse(Play("midway", kInterstitialUpFrame));
    EXPECT_EQ(midway.value("scene", ""), "Loading");
    const nlohmann::json* ad = FindNamed(midway["objects"], "AdFullScreen");
    ASSERT_NE(ad, nullptr) << "no interstitial was shown";
    EXPECT_TRUE(ad->value("activeInHierarchy", false));

    const std::string first = Play("first", kEndFrame);
    const std::string second = Play("second", kEndFrame);
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(first == second) << "the two runs' dumps differ";

    const nlohmann::json end = nlohmann::json::parse(first);
    EXPECT_EQ(end.value("scene", ""), "MainScene");
    const nlohmann::json* closed = FindNamed(end["objects"], "AdFullScreen");
    EXPECT_TRUE(!closed || !closed->value("activeInHierarchy", true)) << "the interstitial is still up";
    const nlohmann::json* game = FieldsOf(FindNamed(end["objects"], "GameManager"), "GameManager");
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->value("LevelID", -1), 0);
    EXPECT_EQ(game->value("totalCoins", 0), 200) << "the first day's reward";
    const nlohmann::json* ads = FieldsOf(FindNamed(end["objects"], "Ad_Manager"), "Ad_Manager");
    ASSERT_NE(ads, nullptr);
    EXPECT_TRUE(ads->value("isAdsInitialized", false));
    EXPECT_TRUE(ads->value("smallBannerOnceLoaded", false));
}

TEST_F(ReproducibleRun, WithoutTheSimulatedNetworkNoAdPageEverCoversTheGame) {
    // The same flow without the close tap: nothing is there to close.
    std::ofstream(dir / "no-ads.json") << R"({ "events": [
      {"t": 4.0, "tap": "Day0"}, {"t": 5.0, "tap": "SuccessOK"}, {"t": 6.0, "tap": "PlayButton"},
      {"t": 8.0, "tap": "Level00"}
    ] })";
    for (const int frames : {kInterstitialUpFrame, kEndFrame}) {
        SCOPED_TRACE(frames);
        const nlohmann::json dump =
            nlohmann::json::parse(Play("none-" + std::to_string(frames), frames, "none", "no-ads.json"));
        const nlohmann::json* page = FindNamed(dump["objects"], "AdFullScreen");
        EXPECT_TRUE(!page || !page->value("activeInHierarchy", true)) << "an ad page is up";
        if (frames == kEndFrame) {
            EXPECT_EQ(dump.value("scene", ""), "MainScene") << "the level came up unhindered";
        }
    }
}

}  // namespace
}  // namespace mf
